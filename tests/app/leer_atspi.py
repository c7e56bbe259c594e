"""Reads the running program through the desktop's accessibility bus, as a
screen reader does: every control a user can reach with the keyboard in the
main window (and in a message box met on the way, answered with its default
button) must have a name. Prints what it read; status 1 when something has
no name or the window never showed up."""
import sys
import time

import pyatspi

NOMBRE_PROGRAMA = sys.argv[1]
PLAZO = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0


def aplicacion():
    escritorio = pyatspi.Registry.getDesktop(0)
    for i in range(escritorio.childCount):
        app = escritorio.getChildAtIndex(i)
        if app is not None and app.name == NOMBRE_PROGRAMA:
            return app
    return None


def recorrer(nodo, hallados, profundidad=0):
    if nodo is None or profundidad > 40:
        return
    estados = nodo.getState()
    if not estados.contains(pyatspi.STATE_SHOWING):
        return
    if estados.contains(pyatspi.STATE_FOCUSABLE):
        hallados.append(nodo)
    # The cells of a long table are not separate stops of the keyboard.
    if nodo.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE):
        return
    for i in range(nodo.childCount):
        recorrer(nodo.getChildAtIndex(i), hallados, profundidad + 1)


def describir(nodo):
    return "%s «%s»" % (nodo.getRoleName(), nodo.name)


def pulsar_por_defecto(dialogo):
    botones = []

    def buscar(n, prof=0):
        if n is None or prof > 20:
            return
        if n.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            botones.append(n)
        for i in range(n.childCount):
            buscar(n.getChildAtIndex(i), prof + 1)

    buscar(dialogo)
    for b in botones:
        if b.getState().contains(pyatspi.STATE_DEFAULT) or len(botones) == 1:
            accion = b.queryAction()
            accion.doAction(0)
            return True
    return False


def main():
    limite = time.monotonic() + PLAZO
    leidas = set()
    sin_nombre = []
    while time.monotonic() < limite:
        app = aplicacion()
        if app is None:
            time.sleep(0.3)
            continue
        ventanas = [app.getChildAtIndex(i) for i in range(app.childCount)]
        ventanas = [v for v in ventanas if v is not None and v.getState().contains(pyatspi.STATE_SHOWING)]
        principal = None
        for v in ventanas:
            if v.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
                hallados = []
                recorrer(v, hallados)
                clave = (v.name, len(hallados))
                if clave not in leidas:
                    leidas.add(clave)
                    print("Cuadro «%s»: %d controles" % (v.name, len(hallados)))
                    sin_nombre += [describir(n) for n in hallados if not n.name.strip()]
                pulsar_por_defecto(v)
            elif v.getRole() == pyatspi.ROLE_FRAME:
                principal = v
        if principal is not None:
            hallados = []
            recorrer(principal, hallados)
            # The sheet is built before the window shows: wait for it to be whole.
            if len(hallados) >= 40:
                print("Ventana «%s»: %d controles" % (principal.name, len(hallados)))
                for n in hallados:
                    print("  " + describir(n))
                sin_nombre += [describir(n) for n in hallados if not n.name.strip()]
                if sin_nombre:
                    print("Sin nombre: %d" % len(sin_nombre))
                    for s in sin_nombre:
                        print("  " + s)
                    return 1
                print("Sin nombre: 0")
                return 0
        time.sleep(0.3)
    print("La ventana principal no ha aparecido en el bus de accesibilidad")
    return 1


sys.exit(main())

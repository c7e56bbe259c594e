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


def rotulo(nodo):
    """The label a screen reader reads for the node: on this desktop a combo
    box's own name is the value it holds, what it is for comes from the
    label it is labelled by."""
    for relacion in nodo.getRelationSet():
        if relacion.getRelationType() == pyatspi.RELATION_LABELLED_BY and relacion.getNTargets() > 0:
            return relacion.getTarget(0).name
    return ""


def sin_nombre(nodos):
    faltan = []
    for n in nodos:
        if not n.name.strip():
            faltan.append(describir(n))
        elif n.getRole() == pyatspi.ROLE_COMBO_BOX and not rotulo(n).strip():
            faltan.append(describir(n) + " sin rótulo")
    return faltan


def barras(nodo, halladas, profundidad=0):
    if nodo is None or profundidad > 6:
        return
    if nodo.getRole() == pyatspi.ROLE_TOOL_BAR:
        halladas.append(nodo.name)
    for i in range(nodo.childCount):
        barras(nodo.getChildAtIndex(i), halladas, profundidad + 1)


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
        if b.getState().contains(pyatspi.STATE_IS_DEFAULT) or len(botones) == 1:
            accion = b.queryAction()
            accion.doAction(0)
            return True
    return False


def main():
    limite = time.monotonic() + PLAZO
    leidas = set()
    faltan = []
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
                # The splash has nothing to reach; a box still being built, nothing yet.
                if hallados and clave not in leidas:
                    leidas.add(clave)
                    print("Cuadro «%s»: %d controles" % (v.name, len(hallados)))
                    faltan += sin_nombre(hallados)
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
                    print("  " + describir(n) + ("  (rótulo «%s»)" % rotulo(n) if rotulo(n) else ""))
                faltan += sin_nombre(hallados)
                nombres_barras = []
                barras(principal, nombres_barras)
                print("Barras: %s" % ", ".join("«%s»" % b for b in nombres_barras))
                faltan += ["barra «%s»" % b for b in nombres_barras if not b.strip() or b.startswith("tlb")]
                if faltan:
                    print("Sin nombre: %d" % len(faltan))
                    for f in faltan:
                        print("  " + f)
                    return 1
                print("Sin nombre: 0")
                return 0
        time.sleep(0.3)
    print("La ventana principal no ha aparecido en el bus de accesibilidad")
    return 1


sys.exit(main())

/*
 * Turns each store command into the dialogue the user goes through: every public command first
 * hands any journal left by an interrupted save to atenderDiario, then asks its questions, calls
 * the AlmacenDeclaraciones held in m_almacen, and maps each ResultadoAlmacen failure to a message,
 * returning 0, false or an empty value when nothing was done. The text builders are static and
 * need only the store, placing each file in the folder of the declarations file. Saving runs its
 * checks in a fixed order: print marks, journal, required fields, duplicates for a new
 * declaration, then the write, with a retry as a new declaration when its own record is damaged.
 */
#include "OperacionesAlmacen.h"

#include "base/ErroresSistema.h"
#include "base/Mensajes.h"
#include "base/Programa.h"
#include "sheet/CampoFijo.h"
#include "store/AvisoIncidencia.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

using Icono = Mensajes::Icono;
using Botones = Mensajes::Botones;
using Respuesta = Mensajes::Respuesta;
using Fallo = AlmacenDeclaraciones::Fallo;

// Line breaks of the message texts: kCr separates paragraphs, kCrLf lines of the print-mark
// warning, kTab aligns the delete summary.
const QString kCrLf = QStringLiteral("\r\n");
const QString kCr = QStringLiteral("\r");
const QString kTab = QStringLiteral("\t");

// A yes/no question with No as default; true only on an answer of Si.
bool preguntar(const QString &texto, const QString &titulo = Programa::TituloAplicacion())
{
    return Mensajes::mostrar(Mensajes::Mensaje{texto, titulo, Icono::Pregunta, Botones::SiNo, Respuesta::No})
        == Respuesta::Si;
}

void error(const QString &texto)
{
    Mensajes::mostrar(texto, Icono::Error);
}

// The exercise as a number the way the earlier program read it: the leading
// digits, 0 when there are none.
int valorEjercicio(const QString &texto)
{
    // Reads the leading digits after trimming: " 2023T" gives 2023, "T2023" gives 0. Accumulation
    // stops once the value passes 100000, so it never exceeds 1000009 and cannot overflow;
    // "99999999" gives 999999.
    int valor = 0;
    for (QChar c : texto.trimmed()) {
        if (!c.isDigit() || valor > 100000)
            break;
        valor = valor * 10 + c.digitValue();
    }
    return valor;
}

} // namespace

OperacionesAlmacen::OperacionesAlmacen(AlmacenDeclaraciones almacen)
    : m_almacen(std::move(almacen))
{
}

bool OperacionesAlmacen::confirmarImpresa(DeclarationHeader &cabecera, bool registroModificado,
                                          bool bPreguntar) const
{
    // Nothing to confirm without a print date, without changes, or when the caller asks for no
    // questions: the marks are then kept.
    if (cabecera.FechaImpresion.trimmed().isEmpty() || !registroModificado || !bPreguntar)
        return true;
    // Only a declaration with a justificante is asked about; one with a date but no justificante
    // loses its date without a question. A No leaves both marks in place and stops the save.
    if (!cabecera.NumeroJustificante.trimmed().isEmpty()) {
        const QString texto = QStringLiteral("Esta declaración ya había sido impresa y/o generada con los siguientes datos: ")
            + kCrLf + kCrLf + QStringLiteral("                     Fecha de Impresion - ") + cabecera.FechaImpresion
            + kCrLf + QStringLiteral("               Número de Justificante - ") + cabecera.NumeroJustificante
            + kCrLf + kCrLf + QStringLiteral(" En caso de continuar con la operación, estos datos serán borrados")
            + kCrLf + kCrLf + QStringLiteral("                ¿Desea continuar con la operación? ");
        if (!preguntar(texto, QStringLiteral("Aviso")))
            return false;
    }
    // Cleared on the caller's header before anything is written, so they stay cleared even if a
    // later step refuses the save.
    cabecera.NumeroJustificante.clear();
    cabecera.FechaImpresion.clear();
    return true;
}

bool OperacionesAlmacen::confirmarDuplicado(const DeclarationHeader &cabecera) const
{
    bool existe = false;
    // A failed lookup is reported as a failed save and stops it.
    const auto r = m_almacen.buscarDuplicado(cabecera, &existe);
    if (!r.ok()) {
        avisarFalloGuardado(r);
        return false;
    }
    if (!existe)
        return true;
    QString texto;
    // Sustitutiva is tested before Complementaria, so a header marked both gets the substitute
    // text.
    if (cabecera.Sustitutiva.trimmed() == QLatin1String("1"))
        texto = QStringLiteral("Ya existe una declaración sustitutiva para el mismo N.I.F., Ejercicio y Periodo.");
    else if (cabecera.Complementaria.trimmed() == QLatin1String("1"))
        texto = QStringLiteral("Ya existe una declaración complementaria para el mismo N.I.F., Ejercicio y Periodo.");
    else
        texto = QStringLiteral("Ya existe una declaración para el mismo N.I.F. y Ejercicio");
    return preguntar(texto + kCr + QStringLiteral("¿Desea continuar guardando la declaración?"));
}

QString OperacionesAlmacen::textoSinRecuperar(const AlmacenDeclaraciones &almacen, int codigo)
{
    // The folder named to the user is the one holding the declarations file.
    const QString carpeta = QFileInfo(almacen.ruta(AlmacenDeclaraciones::kDeclaraciones)).absolutePath();
    return QStringLiteral("No se pueden abrir ni grabar declaraciones: una grabación anterior de los archivos de "
                          "declaraciones quedó interrumpida y no se ha podido terminar de deshacer (%1).")
        .arg(ErroresSistema::texto(codigo))
        + kCr + kCr
        + QStringLiteral("Compruebe que se puede escribir en la carpeta %1 (que no es de solo lectura ni está llena) "
                         "y vuelva a intentarlo. No borre ni mueva ningún archivo de esa carpeta: los que terminan en "
                         ".anterior, .nuevo, .diario, _112.txt o _211.txt contienen las declaraciones que se están recuperando.")
              .arg(QDir::toNativeSeparators(carpeta));
}

QString OperacionesAlmacen::textoDiarioApartado(const AlmacenDeclaraciones &almacen, const QString &apartado)
{
    const QString carpeta = QFileInfo(almacen.ruta(AlmacenDeclaraciones::kDeclaraciones)).absolutePath();
    return QStringLiteral("Se encontró el archivo \"%1\", que una grabación interrumpida dejó para poder "
                          "deshacerla, pero no corresponde a los archivos de declaraciones que hay ahora en la "
                          "carpeta %2: puede que se hayan sustituido después, por ejemplo por una copia de seguridad. "
                          "No se ha aplicado, y las declaraciones se usan tal como están.")
               .arg(AlmacenDeclaraciones::kDiario, QDir::toNativeSeparators(carpeta))
        + kCr + kCr
        + QStringLiteral("No se ha borrado nada: el diario se conserva en esa carpeta con el nombre \"%1\".")
              .arg(apartado);
}

QString OperacionesAlmacen::textoDiarioSinFichero(const AlmacenDeclaraciones &almacen, const QString &fichero)
{
    const QString carpeta = QFileInfo(almacen.ruta(AlmacenDeclaraciones::kDeclaraciones)).absolutePath();
    return QStringLiteral("Se encontró el archivo \"%1\", que una grabación interrumpida dejó para poder "
                          "deshacerla, pero en la carpeta %2 falta el archivo \"%3\", que es uno de los que debe "
                          "reparar.")
               .arg(AlmacenDeclaraciones::kDiario, QDir::toNativeSeparators(carpeta), fichero)
        + kCr + kCr
        + QStringLiteral("Si lo ha movido o le ha cambiado el nombre, vuelva a ponerlo en su sitio y responda «No». "
                         "Si responde «Sí», el programa continuará sin aplicar el diario y lo conservará en la misma "
                         "carpeta con otro nombre.")
        + kCr + kCr + QStringLiteral("¿Desea continuar sin el diario?");
}

QString OperacionesAlmacen::textoSinConfirmar(bool eliminada, int codigo)
{
    return (eliminada ? QStringLiteral("La declaración se eliminó, pero el disco no confirmó que el cambio haya "
                                       "quedado asegurado (%1).")
                      : QStringLiteral("La declaración se guardó, pero el disco no confirmó que la grabación haya "
                                       "quedado asegurada (%1)."))
               .arg(ErroresSistema::texto(codigo))
        + kCr + kCr
        + QStringLiteral("Si el equipo se apagara o se cortara la corriente en los próximos momentos, podría volver "
                         "a quedar como estaba. Compruebe el disco y, si puede, vuelva a hacerlo.");
}

QString OperacionesAlmacen::textoNombreOcupado(const AlmacenDeclaraciones &almacen)
{
    // A regular file there is a journal, played or set aside before any
    // change; anything else is left for the user to look at.
    const QString nombre = AlmacenDeclaraciones::kDiario;
    const QFileInfo info(almacen.ruta(nombre));
    QString que;
    // The link test comes first because QFileInfo follows links, so a link to a folder would
    // otherwise be reported as a folder.
    if (info.isSymLink())
        que = QStringLiteral("un enlace llamado");
    else if (info.isDir())
        que = QStringLiteral("una carpeta llamada");
    else if (info.exists() && !info.isFile())
        que = QStringLiteral("algo que no es un archivo, llamado");
    // A regular file or nothing at that name gives an empty text, which callers take as no
    // obstacle.
    if (que.isEmpty())
        return {};
    return QStringLiteral("No se pueden grabar cambios en las declaraciones porque en la carpeta %1 hay %2 "
                          "\"%3\", y el programa necesita ese nombre para grabar sin riesgo de perder "
                          "nada. Quítelo o cámbiele el nombre y vuelva a intentarlo.")
        .arg(QDir::toNativeSeparators(info.absolutePath()), que, nombre);
}

bool OperacionesAlmacen::atenderDiario(const AlmacenDeclaraciones &almacen)
{
    const ResultadoAlmacen r = almacen.recuperar();
    // Any outcome but the two journal mismatches, success or another failure, lets the caller go
    // on to its own store call.
    if (r.fallo != Fallo::DiarioNoEncaja && r.fallo != Fallo::DiarioSinFichero)
        return true;
    // With a file missing the user chooses: No returns false and leaves the journal where it is,
    // Yes sets it aside.
    if (r.fallo == Fallo::DiarioSinFichero && !preguntar(textoDiarioSinFichero(almacen, r.detalle)))
        return false;
    int codigo = 0;
    const QString apartado = almacen.apartarDiario(&codigo);
    // An empty name means the journal could not be moved; codigo then carries the system error
    // shown.
    if (apartado.isEmpty()) {
        const QString carpeta = QFileInfo(almacen.ruta(AlmacenDeclaraciones::kDeclaraciones)).absolutePath();
        error(QStringLiteral("No se pueden abrir ni grabar declaraciones: el archivo \"%1\", que dejó una grabación "
                             "interrumpida, no se puede aplicar y tampoco se ha podido apartar (%2). Compruebe que se "
                             "puede escribir en la carpeta %3 y vuelva a intentarlo.")
                  .arg(AlmacenDeclaraciones::kDiario, ErroresSistema::texto(codigo),
                       QDir::toNativeSeparators(carpeta)));
        return false;
    }
    // A mismatched journal is reported after the fact; for a missing file the user already agreed,
    // so only the new name is shown.
    if (r.fallo == Fallo::DiarioNoEncaja)
        Mensajes::mostrar(textoDiarioApartado(almacen, apartado), Icono::Exclamacion);
    else
        Mensajes::mostrar(QStringLiteral("El diario se conserva en la carpeta de datos con el nombre \"%1\".")
                              .arg(apartado),
                          Icono::Informacion);
    return true;
}

bool OperacionesAlmacen::avisarFallo(const ResultadoAlmacen &resultado, const QString &texto) const
{
    if (resultado.ok())
        return false;
    // SinRecuperar gets its own text with the system error; every other failure shows the caller's
    // generic text.
    error(resultado.fallo == Fallo::SinRecuperar ? textoSinRecuperar(m_almacen, resultado.codigo) : texto);
    return true;
}

void OperacionesAlmacen::avisarFalloGuardado(const ResultadoAlmacen &resultado) const
{
    // Each failure the user can act on gets its own text; the rest are reported as an incident.
    switch (resultado.fallo) {
    case Fallo::SinRecuperar:
        error(textoSinRecuperar(m_almacen, resultado.codigo));
        return;
    case Fallo::FicheroDanado:
        error(QStringLiteral("No se pueden grabar declaraciones nuevas porque el archivo %1 está dañado: su parte "
                             "ilegible ocupa los números que tendrían las declaraciones nuevas. Las declaraciones ya "
                             "grabadas se pueden seguir abriendo y grabando.")
                  .arg(AlmacenDeclaraciones::kDeclaraciones));
        return;
    case Fallo::Caracteres:
        error(QStringLiteral("No se puede grabar la declaración porque contiene caracteres no admitidos."));
        return;
    case Fallo::Limite:
        error(QStringLiteral("No se pueden grabar más declaraciones: se ha alcanzado el máximo de %1.")
                  .arg(AlmacenDeclaraciones::kMaximoDeclaraciones));
        return;
    default:
        // Nothing the portal's help could add: the user can clear the way.
        if (const QString ocupado = textoNombreOcupado(m_almacen); !ocupado.isEmpty()) {
            error(ocupado);
            return;
        }
        // With no code from the store the incident is reported as EIO.
        AvisoIncidencia::NotificarIncidencia(QString::number(resultado.codigo != 0 ? resultado.codigo : EIO),
                                             QStringLiteral("Error al intentar guardar la declaración"),
                                             QStringLiteral("/Datos/"), Programa::VersionPrograma());
    }
}

int OperacionesAlmacen::GuardarDeclaracion(DeclarationHeader &cabecera, const QList<ExemptDelivery> &filas,
                                           int idDeclaracion, bool registroModificado, bool bPreguntar,
                                           const std::function<void()> &antesDeConfirmar) const
{
    // Print marks are settled first, so a refusal there stops the save before the store is
    // touched.
    if (!confirmarImpresa(cabecera, registroModificado, bPreguntar))
        return 0;
    if (!atenderDiario(m_almacen))
        return 0;
    // Only Ejercicio, Nombre and NIF are checked, after trimming.
    if (cabecera.Ejercicio.trimmed().isEmpty() || cabecera.Nombre.trimmed().isEmpty()
        || cabecera.NIF.trimmed().isEmpty()) {
        error(QStringLiteral("Es obligatorio rellenar los campos Ejercicio, Periodo, N.I.F. y Nombre para poder grabar una declaración"));
        return 0;
    }
    // Only a declaration that has never been saved is checked for twins.
    if (idDeclaracion == 0 && !confirmarDuplicado(cabecera))
        return 0;
    int numero = 0;
    auto r = m_almacen.guardar(cabecera, filas, idDeclaracion, &numero, antesDeConfirmar);
    // Its own record cannot take it, but the declaration on the sheet is
    // whole: it can still be kept as a new one.
    if (r.fallo == Fallo::RegistroDanado && idDeclaracion != 0) {
        const QString texto = QStringLiteral("No se puede grabar la declaración en su lugar porque el registro %1 "
                                             "del archivo %2 está dañado o ya no existe. La declaración que tiene en "
                                             "pantalla no se ha perdido y se puede grabar como una declaración nueva.")
                                  .arg(idDeclaracion)
                                  .arg(AlmacenDeclaraciones::kDeclaraciones)
            + kCr + kCr + QStringLiteral("¿Desea grabarla como una declaración nueva?");
        if (!preguntar(texto) || !confirmarDuplicado(cabecera))
            return 0;
        r = m_almacen.guardar(cabecera, filas, 0, &numero, antesDeConfirmar);
    }
    if (!r.ok()) {
        avisarFalloGuardado(r);
        return 0;
    }
    // Written but not confirmed as flushed: the number is still returned, with a warning.
    if (r.sinConfirmar != 0)
        Mensajes::mostrar(textoSinConfirmar(false, r.sinConfirmar), Icono::Exclamacion);
    return numero;
}

std::optional<OperacionesAlmacen::Abierta>
OperacionesAlmacen::AbrirDeclaracion(int numRegistro, int idDeclaracion, int idHoja, bool registroModificado,
                                     const std::function<bool()> &confirmarGuardarCambios) const
{
    // Reopening the declaration the sheet holds, with unsaved changes, asks whether to revert; any
    // other open asks the sheet's own unsaved-changes question when one is given. A copy
    // (idDeclaracion 0) never takes the first branch.
    if (registroModificado && idDeclaracion == idHoja && idHoja != 0) {
        if (!preguntar(QStringLiteral("¿Desea volver a la versión guardada de la declaración actual?")))
            return std::nullopt;
    } else if (confirmarGuardarCambios && !confirmarGuardarCambios()) {
        return std::nullopt;
    }

    if (!atenderDiario(m_almacen))
        return std::nullopt;
    const QString errorAbrir = QStringLiteral("Error al intentar abrir la declaración seleccionada");
    const auto leida = m_almacen.leer(numRegistro);
    if (avisarFallo(leida.resultado, errorAbrir))
        return std::nullopt;
    // A deleted record has no saved version left to go back to.
    if (leida.cabecera.MarcaBorrado == QLatin1String("*")) {
        error(errorAbrir);
        return std::nullopt;
    }
    // Only the leading digits count, so an exercise without digits reads as 0 and is never refused
    // here.
    if (valorEjercicio(leida.cabecera.Ejercicio) > Programa::EjercicioVersion) {
        error(QStringLiteral("La declaración que intenta abrir es de un ejercicio posterior al ejercicio para el cual fue creada esta versión de programa (")
              + QString::number(Programa::EjercicioVersion) + QStringLiteral(")"));
        return std::nullopt;
    }
    const auto entregas = m_almacen.leerEntregas(numRegistro);
    if (avisarFallo(entregas.resultado, errorAbrir))
        return std::nullopt;
    // Damaged deliveries only warn: the open goes on with the rows that were read. incompletas
    // wins over primeraDudosa when both are set.
    if (entregas.incompletas)
        Mensajes::mostrar(QStringLiteral("Algunas entregas de esta declaración no se han podido leer porque el archivo %1 está dañado.")
                              .arg(AlmacenDeclaraciones::kEntregas),
                          Icono::Exclamacion);
    else if (entregas.primeraDudosa != 0)
        Mensajes::mostrar(QStringLiteral("El archivo %1 está dañado desde su registro %2 y no se puede saber a qué "
                                         "declaraciones pertenecen las entregas de la parte dañada: puede que falten "
                                         "entregas de esta declaración. Compruébelas antes de grabarla.")
                              .arg(AlmacenDeclaraciones::kEntregas)
                              .arg(entregas.primeraDudosa),
                          Icono::Exclamacion);

    Abierta abierta{leida.cabecera, entregas.filas, idDeclaracion, false};
    // Each delivery row's IdDeclaracion is cleared before it reaches the sheet.
    for (ExemptDelivery &fila : abierta.filas)
        fila.IdDeclaracion.clear();
    // Loading as a new declaration drops the print marks.
    if (idDeclaracion == 0) {
        abierta.cabecera.NumeroJustificante.clear();
        abierta.cabecera.FechaImpresion.clear();
    }
    return abierta;
}

std::optional<OperacionesAlmacen::Abierta>
OperacionesAlmacen::CopiarDeclaracion(int numRegistro, int idHoja, bool registroModificado,
                                      const std::function<bool()> &confirmarGuardarCambios) const
{
    // Same checks and reads as an open under identity 0; only the changed flag differs.
    auto abierta = AbrirDeclaracion(numRegistro, 0, idHoja, registroModificado, confirmarGuardarCambios);
    if (abierta)
        abierta->modificada = true;
    return abierta;
}

bool OperacionesAlmacen::EliminarDeclaracion(int idDeclaracion) const
{
    if (!atenderDiario(m_almacen))
        return false;
    const QString errorEliminar = QStringLiteral("Error al intentar eliminar la declaración seleccionada");
    const auto leida = m_almacen.leer(idDeclaracion);
    if (avisarFallo(leida.resultado, errorEliminar))
        return false;
    // Fields are taken from the stored record at their fixed positions and widths, not from the
    // trimmed header values.
    auto completo = [&](const char *nombre, int ancho) {
        return CampoFijo::tomar(leida.registro, DeclarationHeader::posicion(nombre), ancho);
    };
    // Any mark other than "1" shows as N.
    auto sn = [](const QString &marca) { return marca == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N"); };
    const QString texto = QStringLiteral("¿Confirmar eliminar el registro seleccionado?") + kCr + kCr
        + kTab + QStringLiteral("N.I.F.:") + kTab + completo("NIF", 9) + kCr
        + kTab + QStringLiteral("Nombre:") + kTab + completo("Nombre", 75) + kCr
        + kTab + QStringLiteral("Ejercicio:") + kTab + completo("Ejercicio", 4) + kCr
        + kTab + QStringLiteral("Complementaria:") + kTab + sn(leida.cabecera.Complementaria) + kCr + kCr
        + kTab + QStringLiteral("Sustitutiva:") + kTab + sn(leida.cabecera.Sustitutiva) + kCr;
    // A No is not a failure: the delete is not done and true returns.
    if (!preguntar(texto))
        return true;
    const auto eliminada = m_almacen.eliminar(idDeclaracion);
    // A file failure may come from something occupying the journal's name; that gets its own text
    // instead of the generic one.
    if (!eliminada.ok() && eliminada.fallo == Fallo::Archivo) {
        if (const QString ocupado = textoNombreOcupado(m_almacen); !ocupado.isEmpty()) {
            error(ocupado);
            return false;
        }
    }
    if (avisarFallo(eliminada, errorEliminar))
        return false;
    // Deleted but not confirmed as flushed: reported as a warning, still true.
    if (eliminada.sinConfirmar != 0)
        Mensajes::mostrar(textoSinConfirmar(true, eliminada.sinConfirmar), Icono::Exclamacion);
    return true;
}

QList<DeclaracionGuardada> OperacionesAlmacen::ListarDeclaraciones(bool *utilizable) const
{
    // A journal that stopped the store: the picker gets nothing and utilizable false.
    if (!atenderDiario(m_almacen)) {
        if (utilizable)
            *utilizable = false;
        return {};
    }
    const auto listado = m_almacen.listar();
    // Only SinRecuperar makes the store unusable; other failures still report true here, with an
    // empty list.
    if (utilizable)
        *utilizable = listado.resultado.fallo != Fallo::SinRecuperar;
    const QString errorTabla = QStringLiteral("Error al cargar la tabla de declaraciones guardadas");
    // A failed listing shows its error through avisarFallo; a listing that succeeded with damaged
    // parts shows the generic error once and still returns its readable records.
    if (!avisarFallo(listado.resultado, errorTabla) && listado.danado)
        error(errorTabla);
    return listado.resultado.ok() ? listado.declaraciones : QList<DeclaracionGuardada>{};
}

#include "ConversionAlmacen.h"

#include "app/CarpetaPrograma.h"
#include "app/Mensajes.h"
#include "app/Programa.h"
#include "sheet/CampoFijo.h"
#include "sheet/Cp1252.h"
#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/AlmacenDeclaraciones.h"
#include "store/EscrituraSegura.h"
#include "store/FicheroRegistros.h"
#include "store/OperacionesAlmacen.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

constexpr int kNueva = DeclarationHeader::kLongitud;
constexpr int kAntigua = ConversionAlmacen::kLongitudAntigua;

// Every header in good order, in a file made of whole records.
bool todoEnOrden(const QByteArray &contenido, int longitud)
{
    const FicheroRegistros fichero(longitud, contenido);
    for (int k = 1; k <= fichero.cantidad(); ++k) {
        if (fichero.estado(k) != FicheroRegistros::Estado::Valido)
            return false;
        const char marca = fichero.datos(k)[0];
        if (marca != ' ' && marca != '*')
            return false;
    }
    return true;
}

QByteArray registroNuevo(const char *antiguo)
{
    QByteArray nuevo(kNueva, ' ');
    nuevo[0] = antiguo[0];
    nuevo.replace(1, 3, antiguo + 1, 3);
    nuevo.replace(4, 8, CampoFijo::ajustar(Programa::VersionPrograma(), 8).toLatin1());
    nuevo.replace(12, 4, QByteArray::number(Programa::EjercicioVersion));
    // From the administration code to the print date the old fields keep
    // their order and widths; the three new fields before them push them 15
    // bytes on (old 16..234 to new 31..249).
    nuevo.replace(31, 219, antiguo + 16, 219);
    nuevo.replace(250, 2, "\r\n", 2);
    return nuevo;
}

} // namespace

ConversionAlmacen::ConversionAlmacen(QString carpeta)
    : m_carpeta(std::move(carpeta))
{
}

QString ConversionAlmacen::ruta(const QString &fichero) const
{
    return (m_carpeta.isEmpty() ? CarpetaPrograma::datos() : m_carpeta) + fichero;
}

bool ConversionAlmacen::sello(const QByteArray &contenido, QString *texto)
{
    qsizetype desde = 0;
    while (desde < contenido.size()) {
        qsizetype fin = contenido.indexOf('\n', desde);
        if (fin < 0)
            fin = contenido.size();
        QByteArray linea = contenido.mid(desde, fin - desde);
        if (linea.endsWith('\r'))
            linea.chop(1);
        desde = fin + 1;
        if (linea.left(1).trimmed() != "*") {
            *texto = QString::fromLatin1(linea.mid(4, 8)).trimmed();
            return true;
        }
    }
    return false;
}

bool ConversionAlmacen::leerVersion(const QString &texto, Version *version)
{
    // Releases stamp major.minor.revision; a stamp that says something else
    // is nothing this program wrote and is left alone.
    static const QRegularExpression patron(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})(?:\\.(\\d{1,3}))?"));
    const auto m = patron.match(texto);
    if (!m.hasMatch())
        return false;
    *version = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    return true;
}

ConversionAlmacen::Resultado ConversionAlmacen::ejecutar() const
{
    // Left-overs of a conversion (this release's or an earlier one's) and of
    // a save cut short are settled before the stamp is looked at. A store
    // that cannot be settled is neither converted nor used; the user is told
    // now, and each operation tries again.
    const AlmacenDeclaraciones almacen(m_carpeta);
    if (const auto r = almacen.recuperar(); !r.ok()) {
        Mensajes::mostrar(OperacionesAlmacen::textoSinRecuperar(almacen, r.codigo), Mensajes::Icono::Error);
        return Resultado::Continuar;
    }

    const QString declaraciones = ruta(AlmacenDeclaraciones::kDeclaraciones);
    if (!QFileInfo::exists(declaraciones))
        return Resultado::Continuar;
    FicheroRegistros fichero(kAntigua);
    // An unreadable store is reported by each operation that needs it.
    if (FicheroRegistros::leer(declaraciones, kAntigua, fichero) != 0)
        return Resultado::Continuar;

    QString texto;
    Version version;
    if (!sello(fichero.contenido(), &texto) || !leerVersion(texto, &version) || version >= Version{2, 1, 4})
        return Resultado::Continuar;

    const auto respuesta = Mensajes::mostrar(
        QStringLiteral("Para poder continuar con la ejecución del programa se va a proceder a convertir el archivo de datos existente actualmente a la nueva versión."),
        Mensajes::Icono::Informacion, Mensajes::Botones::AceptarCancelar, Mensajes::Respuesta::Aceptar);
    if (respuesta != Mensajes::Respuesta::Aceptar)
        return Resultado::Terminar;
    if (version > Version{2, 1, 1} || convertir(fichero.contenido()))
        return Resultado::Continuar;

    const QString motivo = QStringLiteral("No se ha podido convertir el archivo de datos a la nueva versión. "
                                          "Los archivos de declaraciones se han dejado como estaban");
    if (todoEnOrden(fichero.contenido(), kNueva)) {
        Mensajes::mostrar(motivo + QStringLiteral(" y el programa continuará con ellos."), Mensajes::Icono::Error);
        return Resultado::Continuar;
    }
    Mensajes::mostrar(motivo + QStringLiteral(", pero el programa no puede trabajar con ellos y se cerrará."),
                      Mensajes::Icono::Error);
    return Resultado::Terminar;
}

bool ConversionAlmacen::convertir(const QByteArray &antiguo) const
{
    // Anything but whole, well-formed old records would be converted into
    // nonsense: better leave the store for someone to look at.
    if (!todoEnOrden(antiguo, kAntigua))
        return false;
    const FicheroRegistros viejo(kAntigua, antiguo);
    QByteArray nuevo;
    QHash<QByteArray, QByteArray> numeros; // old record number -> new one
    for (int k = 1; k <= viejo.cantidad(); ++k) {
        if (viejo.datos(k)[0] != ' ')
            continue;
        nuevo += registroNuevo(viejo.datos(k));
        numeros.insert(QByteArray::number(k), QByteArray::number(numeros.size() + 1));
    }

    const QString declaraciones = ruta(AlmacenDeclaraciones::kDeclaraciones);
    const QString entregas = ruta(AlmacenDeclaraciones::kEntregas);
    QList<EscrituraSegura::Fichero> ficheros{{declaraciones, nuevo}};

    FicheroRegistros huecos(ExemptDelivery::kLongitud);
    if (FicheroRegistros::leer(entregas, ExemptDelivery::kLongitud, huecos) != 0)
        return false;
    if (QFileInfo::exists(entregas)) {
        const QByteArray libre = Cp1252::codificar(ExemptDelivery().texto());
        for (int k = 1; k <= huecos.cantidad(); ++k) {
            if (huecos.estado(k) != FicheroRegistros::Estado::Valido)
                continue;
            const QByteArray dueno = QByteArray(huecos.datos(k), ExemptDelivery::kAnchoId).trimmed();
            if (dueno.isEmpty())
                continue;
            // Rows of dropped declarations would otherwise fall to whichever
            // declaration now bears their old number.
            const auto it = numeros.constFind(dueno);
            if (it == numeros.constEnd()) {
                huecos.sustituir(k, libre);
                continue;
            }
            QByteArray slot = huecos.registro(k);
            slot.replace(0, ExemptDelivery::kAnchoId, it.value().leftJustified(ExemptDelivery::kAnchoId, ' '));
            huecos.sustituir(k, slot);
        }
        ficheros.append({entregas, huecos.contenido()});
    }
    return AlmacenDeclaraciones(m_carpeta).conversion().escribir(ficheros) == 0;
}

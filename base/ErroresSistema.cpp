/*
 * Turns a system error number into a short lower-case Spanish phrase through one switch, with no
 * state kept between calls.
 */
#include "ErroresSistema.h"

#include <cerrno>

QString ErroresSistema::texto(int codigo)
{
    // Related codes share one phrase. EACCES and EPERM both read as having no permission. ESTALE,
    // ENOTCONN, EHOSTDOWN and ETIMEDOUT all read as a network drive that does not answer.
    switch (codigo) {
    // Zero gets a phrase of its own, so a caller that passes the error number after a success
    // still has something to show.
    case 0:
        return QStringLiteral("sin error");
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EDQUOT:
        return QStringLiteral("se ha superado el espacio en disco permitido a este usuario");
    case EACCES:
    case EPERM:
        return QStringLiteral("no tiene permiso");
    case ENOENT:
        return QStringLiteral("no existe");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case EIO:
        return QStringLiteral("error de lectura o escritura en el disco");
    case EEXIST:
        return QStringLiteral("ya existe un archivo o una carpeta con ese nombre");
    case EISDIR:
        return QStringLiteral("es una carpeta, no un archivo");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("está en uso por otro programa");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case ENOMEM:
        return QStringLiteral("no queda memoria suficiente");
    case EFBIG:
        return QStringLiteral("el archivo es demasiado grande");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case ELOOP:
        return QStringLiteral("hay demasiados enlaces encadenados en la ruta");
    case EXDEV:
        return QStringLiteral("no se puede mover entre discos distintos");
    case EINVAL:
        return QStringLiteral("la operación no es válida en este disco");
    case ENOTEMPTY:
        return QStringLiteral("la carpeta no está vacía");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT:
        return QStringLiteral("la unidad de red no responde");
    case EINTR:
        return QStringLiteral("la operación se interrumpió");
    case EAGAIN:
        return QStringLiteral("el recurso no está disponible ahora");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("el dispositivo no está disponible");
    case ENOTSUP:
        return QStringLiteral("el disco no admite esta operación");
    // Any code without a case is named by its number. For example, 5000 gives "error del sistema
    // número 5000", so every code gets a text.
    default:
        return QStringLiteral("error del sistema número %1").arg(codigo);
    }
}

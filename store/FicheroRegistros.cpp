#include "FicheroRegistros.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

FicheroRegistros::FicheroRegistros(int longitud, QByteArray contenido)
    : m_longitud(longitud)
    , m_contenido(std::move(contenido))
    , m_longitudLeida(m_contenido.size())
    , m_desdeCola(m_longitudLeida)
{
}

int FicheroRegistros::leer(const QString &ruta, int longitud, FicheroRegistros &destino)
{
    destino = FicheroRegistros(longitud);
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink())
        return 0;
    if (info.isDir())
        return EISDIR;
    QFile f(ruta);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return errno != 0 ? errno : EACCES;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return errno != 0 ? errno : EIO;
    destino = FicheroRegistros(longitud, std::move(bytes));
    return 0;
}

int FicheroRegistros::cantidad() const
{
    return int((m_contenido.size() + m_longitud - 1) / m_longitud);
}

FicheroRegistros::Estado FicheroRegistros::estado(int numero) const
{
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    if (desde + m_longitud > m_contenido.size())
        return Estado::Incompleto;
    const char *p = m_contenido.constData() + desde;
    if (p[m_longitud - 2] != '\r' || p[m_longitud - 1] != '\n')
        return Estado::Danado;
    for (int i = 0; i < m_longitud - 2; ++i) {
        if (static_cast<unsigned char>(p[i]) < 0x20)
            return Estado::Danado;
    }
    return Estado::Valido;
}

QByteArray FicheroRegistros::registro(int numero) const
{
    return m_contenido.mid(qsizetype(numero - 1) * m_longitud, m_longitud);
}

const char *FicheroRegistros::datos(int numero) const
{
    return m_contenido.constData() + qsizetype(numero - 1) * m_longitud;
}

void FicheroRegistros::sustituir(int numero, const QByteArray &registro)
{
    Q_ASSERT(registro.size() == m_longitud && estado(numero) != Estado::Incompleto);
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    const QByteArrayView ahora(m_contenido.constData() + desde, m_longitud);
    if (ahora == registro)
        return;
    if (desde < m_desdeCola)
        m_anteriores.append({desde, ahora.toByteArray()});
    m_contenido.replace(desde, m_longitud, registro);
}

int FicheroRegistros::anadir(const QByteArray &registro)
{
    Q_ASSERT(registro.size() == m_longitud);
    const qsizetype resto = m_contenido.size() % m_longitud;
    const qsizetype cambiaDesde = m_contenido.size() - resto;
    if (cambiaDesde < m_desdeCola) {
        if (cambiaDesde < m_longitudLeida)
            m_anteriores.append({cambiaDesde, m_contenido.mid(cambiaDesde, m_longitudLeida - cambiaDesde)});
        m_desdeCola = cambiaDesde;
    }
    if (resto != 0) {
        const qsizetype inicio = cambiaDesde;
        // A tail cut within its own CR LF still ends as exactly one record.
        m_contenido.truncate(inicio + std::min<qsizetype>(resto, m_longitud - 2));
        m_contenido.append(QByteArray(inicio + m_longitud - 2 - m_contenido.size(), ' '));
        m_contenido.append("\r\n");
        // Only a tail that would now read as a record is marked; one that
        // still holds stray bytes stays damaged, byte for byte.
        if (estado(cantidad()) == Estado::Valido)
            m_contenido[inicio] = kMarcaRetirado;
    }
    m_contenido.append(registro);
    return cantidad();
}

QList<FicheroRegistros::Tramo> FicheroRegistros::actuales() const
{
    QList<Tramo> tramos;
    for (const Tramo &t : m_anteriores) {
        if (t.desde < m_desdeCola)
            tramos.append({t.desde, m_contenido.mid(t.desde, t.bytes.size())});
    }
    if (m_desdeCola < m_contenido.size())
        tramos.append({m_desdeCola, m_contenido.mid(m_desdeCola)});
    return tramos;
}

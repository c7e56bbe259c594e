#include "FicheroRegistros.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// The bytes read may be a mapping of the file that a write in place then
// changes: whatever is kept of them is a copy of its own, never a share.
QByteArray FicheroRegistros::copia(qsizetype desde, qsizetype hasta) const
{
    return QByteArray(m_contenido.constData() + desde, hasta - desde);
}

int FicheroRegistros::cantidad() const
{
    return int((tamano() + m_longitud - 1) / m_longitud);
}

FicheroRegistros::Estado FicheroRegistros::estado(int numero) const
{
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    if (desde + m_longitud > tamano())
        return Estado::Incompleto;
    const char *p = datos(numero);
    if (p[m_longitud - 2] != '\r' || p[m_longitud - 1] != '\n')
        return Estado::Danado;
    // Opening a declaration checks each of its slots whole: eight bytes at a
    // time, a word having a byte under 0x20 when that byte's top bit is set
    // by subtracting 0x20 from every byte while it was clear before.
    constexpr quint64 kUnos = 0x0101010101010101ull;
    constexpr quint64 kAltos = 0x8080808080808080ull;
    const int cuerpo = m_longitud - 2;
    int i = 0;
    for (; i + 8 <= cuerpo; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if ((w - kUnos * 0x20) & ~w & kAltos)
            return Estado::Danado;
    }
    for (; i < cuerpo; ++i) {
        if (static_cast<unsigned char>(p[i]) < 0x20)
            return Estado::Danado;
    }
    return Estado::Valido;
}

QByteArray FicheroRegistros::registro(int numero) const
{
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    if (desde < 0 || desde >= tamano())
        return {};
    return QByteArray(datos(numero), std::min<qsizetype>(m_longitud, tamano() - desde));
}

const char *FicheroRegistros::datos(int numero) const
{
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    if (desde >= m_desdeCola)
        return m_cola.constData() + (desde - m_desdeCola);
    if (const auto cambiado = m_cambiados.constFind(desde); cambiado != m_cambiados.constEnd())
        return cambiado->constData();
    return m_contenido.constData() + desde;
}

const char *FicheroRegistros::leidos(int numero) const
{
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    if (desde >= m_desdeCola)
        return m_cola.constData() + (desde - m_desdeCola);
    return m_contenido.constData() + desde;
}

const QByteArray &FicheroRegistros::contenido() const
{
    if (m_cambiados.isEmpty() && m_desdeCola == m_contenido.size() && m_cola.isEmpty())
        return m_contenido;
    if (!m_compuestoAlDia) {
        m_compuesto = copia(0, m_desdeCola);
        for (auto c = m_cambiados.cbegin(); c != m_cambiados.cend(); ++c)
            m_compuesto.replace(c.key(), m_longitud, c.value());
        m_compuesto.append(m_cola);
        m_compuestoAlDia = true;
    }
    return m_compuesto;
}

void FicheroRegistros::sustituir(int numero, const QByteArray &registro)
{
    Q_ASSERT(registro.size() == m_longitud && estado(numero) != Estado::Incompleto);
    const qsizetype desde = qsizetype(numero - 1) * m_longitud;
    const QByteArrayView ahora(datos(numero), m_longitud);
    if (ahora == registro)
        return;
    m_compuestoAlDia = false;
    if (desde >= m_desdeCola) {
        m_cola.replace(desde - m_desdeCola, m_longitud, registro);
        return;
    }
    m_anteriores.append({desde, ahora.toByteArray()});
    m_cambiados.insert(desde, registro);
}

int FicheroRegistros::anadir(const QByteArray &registro)
{
    Q_ASSERT(registro.size() == m_longitud);
    m_compuestoAlDia = false;
    const qsizetype resto = tamano() % m_longitud;
    const qsizetype cambiaDesde = tamano() - resto;
    if (cambiaDesde < m_desdeCola) {
        // Only the tail as read can lie there: nothing was appended yet.
        Q_ASSERT(m_cola.isEmpty());
        if (cambiaDesde < m_longitudLeida)
            m_anteriores.append({cambiaDesde, copia(cambiaDesde, m_longitudLeida)});
        m_cola = copia(cambiaDesde, m_desdeCola);
        m_desdeCola = cambiaDesde;
    }
    if (resto != 0) {
        const qsizetype inicio = cambiaDesde - m_desdeCola;
        // A tail cut within its own CR LF still ends as exactly one record.
        m_cola.truncate(inicio + std::min<qsizetype>(resto, m_longitud - 2));
        m_cola.append(QByteArray(inicio + m_longitud - 2 - m_cola.size(), ' '));
        m_cola.append("\r\n");
        // Only a tail that would now read as a record is marked; one that
        // still holds stray bytes stays damaged, byte for byte.
        if (estado(cantidad()) == Estado::Valido)
            m_cola[inicio] = kMarcaRetirado;
    }
    m_cola.append(registro);
    return cantidad();
}

QList<FicheroRegistros::Tramo> FicheroRegistros::actuales() const
{
    QList<Tramo> tramos;
    for (const Tramo &t : m_anteriores) {
        if (t.desde < m_desdeCola)
            tramos.append({t.desde, QByteArray(datos(int(t.desde / m_longitud) + 1), t.bytes.size())});
    }
    if (!m_cola.isEmpty())
        tramos.append({m_desdeCola, m_cola});
    return tramos;
}

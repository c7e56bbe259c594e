#include "TextosNube.h"

#include <QRandomGenerator>

namespace {

constexpr int kTrozo = 1165;
constexpr int kTrozosPagina = 14;

const char *const kNombres[] = {
    "DISTRIBUIDORA DE COMBUSTIBLES ATLANTICO SL", "TRANSPORTES MARITIMOS DEL NORTE SA",
    "PESQUERAS UNIDAS DE VELMORA SL", "GAS&#211;LEOS Y LUBRICANTES DEL SUR SA",
    "NAVIERA INSULAR CANARIA SA", "AGR&#205;COLA LOS LLANOS SCL", "MU&#209;OZ PE&#209;A JOSE ANTONIO",
    "CONSTRUCCIONES Y OBRAS PUERTO NUEVO SL", "AEROCLUB ISLAS VELMORA", "COOPERATIVA DEL PLATANO SCL",
};
const char *const kPosiciones[] = {"2710194300", "2710194600", "2710124500", "2710193100", "2711210000"};
const char kNifLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";

QByteArray nif(QRandomGenerator &azar)
{
    const quint32 numero = azar.bounded(10000000u, 99999999u);
    return QByteArray::number(numero) + kNifLetras[numero % 23];
}

} // namespace

QByteArray TextosNube::documento(unsigned semilla, int largoMinimo)
{
    QRandomGenerator azar(semilla);
    QByteArray texto = "<DEC ADM=\"35001\" NDE=\"7380212345674\" MOD=\"738\" ANY=\"2020\" PER=\"0A\" "
                       "FIM=\"15032020\" COM=\"\" SUS=\"\" VER=\"4.5.0\">"
                       " <OTP SEC=\"1\" TPE=\"SP\" NIF=\"B35123456\" NRS=\"COMBUSTIBLES DE VELMORA SL\" "
                       "SVP=\"CL\" NVP=\"LE&#211;N Y CASTILLO\" NPK=\"24\" ESC=\"\" PIS=\"3\" PUE=\"B\" "
                       "TEL=\"928123456\" POP=\"35\" CMU=\"3016\" CP=\"35001\" PAI= \"ES\"/>";
    while (texto.size() < largoMinimo) {
        const qint64 centimos = azar.bounded(1, 900000000);
        texto += " <INF NIF=\"" + nif(azar) + "\" NRS=\"" + kNombres[azar.bounded(10)] + "\" PE=\"" +
                 kPosiciones[azar.bounded(5)] + "\" IMP=\"" + QByteArray::number(centimos) + "\"/>";
    }
    return texto + "</DEC>";
}

QByteArray TextosNube::cabecera(int trozos, int trozo)
{
    const QByteArray recibo = "7380212345674";
    const QByteArray veces = QByteArray::number(trozos).rightJustified(2, '0');
    const QByteArray numero = QByteArray::number(trozo).rightJustified(2, '0');
    return "4000128738" + QByteArray("B35123456").leftJustified(10, ' ') +
           QByteArray("COMBUSTIBLES DE VELMORA SL").leftJustified(60, ' ') + recibo + "00" + veces +
           numero + recibo + "738" + "2020" + " " + "040500" + "00";
}

QList<QByteArray> TextosNube::pagina(unsigned semilla)
{
    const QByteArray doc = documento(semilla, kTrozo * kTrozosPagina);
    const int trozos = int((doc.size() + kTrozo - 1) / kTrozo);
    QList<QByteArray> textos;
    for (int k = 0; k < kTrozosPagina; ++k) {
        const QByteArray trozo = doc.mid(qsizetype(k) * kTrozo, kTrozo);
        const QByteArray largo = QByteArray::number(trozo.size() + 7).rightJustified(4, '0');
        textos.append(cabecera(trozos, k + 1) + "401" + largo + trozo);
    }
    return textos;
}

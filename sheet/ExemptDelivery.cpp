/*
 * Turns a delivery row into its fixed-width record and back, both as text through CampoFijo
 * (texto, desdeTexto) and as Windows-1252 bytes (codificar, decodificar). Both readings go through
 * enOrdenDeRegistro, so the field order and widths are set in one place.
 */
#include "ExemptDelivery.h"

#include "CampoFijo.h"
#include "Cp1252.h"

QString ExemptDelivery::texto() const
{
    return CampoFijo::ajustar(IdDeclaracion, kAnchoId) + CampoFijo::ajustar(NifAdquiriente, kAnchoNif)
        + CampoFijo::ajustar(NomAdquiriente, kAnchoNombre) + CampoFijo::ajustar(PosEst, kAnchoPosEst)
        + CampoFijo::ajustar(Importe, kAnchoImporte) + CampoFijo::kFinRegistro;
}

bool ExemptDelivery::codificar(const QString &propietario, QByteArray *bytes) const
{
    // The five widths add up to 118 (5+9+75+10+19), and the last two of the 120 bytes take CR LF
    // after the fields.
    bytes->resize(kLongitud);
    char *d = bytes->data();
    bool ok = Cp1252::codificarCampo(propietario, kAnchoId, d);
    d += kAnchoId;
    // Each later field is still encoded after an earlier one fails, and ok stays false once any
    // field has a character with no Windows-1252 byte.
    ok = Cp1252::codificarCampo(NifAdquiriente, kAnchoNif, d) && ok;
    d += kAnchoNif;
    ok = Cp1252::codificarCampo(NomAdquiriente, kAnchoNombre, d) && ok;
    d += kAnchoNombre;
    ok = Cp1252::codificarCampo(PosEst, kAnchoPosEst, d) && ok;
    d += kAnchoPosEst;
    ok = Cp1252::codificarCampo(Importe, kAnchoImporte, d) && ok;
    d += kAnchoImporte;
    d[0] = '\r';
    d[1] = '\n';
    return ok;
}

namespace {

// The fields in record order, each read by `tomar` at its width: the text
// record and the stored bytes differ only in how a field is read.
template <typename Tomar>
ExemptDelivery enOrdenDeRegistro(Tomar &&tomar)
{
    ExemptDelivery r;
    r.IdDeclaracion = tomar(ExemptDelivery::kAnchoId);
    r.NifAdquiriente = tomar(ExemptDelivery::kAnchoNif);
    r.NomAdquiriente = tomar(ExemptDelivery::kAnchoNombre);
    r.PosEst = tomar(ExemptDelivery::kAnchoPosEst);
    r.Importe = tomar(ExemptDelivery::kAnchoImporte);
    return r;
}

} // namespace

ExemptDelivery ExemptDelivery::desdeTexto(const QString &registro)
{
    int desde = 0;
    return enOrdenDeRegistro([&](int ancho) {
        const QString v = CampoFijo::tomar(registro, desde, ancho).trimmed();
        desde += ancho;
        return v;
    });
}

ExemptDelivery ExemptDelivery::decodificar(const char *registro, const QString *propietario)
{
    int desde = 0;
    return enOrdenDeRegistro([&](int ancho) {
        const char *p = registro + desde;
        // The owner is the first field, at offset 0, and desde is tested before it advances.
        const bool esPropietario = desde == 0;
        desde += ancho;
        if (esPropietario && propietario)
            return *propietario;
        // Blank fields are the common case and need no text of their own.
        int n = ancho;
        // Trailing blanks are cut on the bytes before decoding: a NIF of nine spaces gives n = 0
        // and an empty string without calling Cp1252.
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return n == 0 ? QString() : Cp1252::decodificar(QByteArrayView(p, n)).trimmed();
    });
}

bool ExemptDelivery::vacio() const
{
    // IdDeclaracion is not checked, so a row that holds only its declaration's id still counts as
    // empty.
    return NifAdquiriente.trimmed().isEmpty() && NomAdquiriente.trimmed().isEmpty()
        && PosEst.trimmed().isEmpty() && Importe.trimmed().isEmpty();
}

#include "ExemptDelivery.h"

#include "CampoFijo.h"

QString ExemptDelivery::texto() const
{
    return CampoFijo::ajustar(IdDeclaracion, kAnchoId) + CampoFijo::ajustar(NifAdquiriente, kAnchoNif)
        + CampoFijo::ajustar(NomAdquiriente, kAnchoNombre) + CampoFijo::ajustar(PosEst, kAnchoPosEst)
        + CampoFijo::ajustar(Importe, kAnchoImporte) + CampoFijo::kFinRegistro;
}

ExemptDelivery ExemptDelivery::desdeTexto(const QString &registro)
{
    ExemptDelivery r;
    int desde = 0;
    auto tomar = [&](int ancho) {
        const QString v = CampoFijo::tomar(registro, desde, ancho).trimmed();
        desde += ancho;
        return v;
    };
    r.IdDeclaracion = tomar(kAnchoId);
    r.NifAdquiriente = tomar(kAnchoNif);
    r.NomAdquiriente = tomar(kAnchoNombre);
    r.PosEst = tomar(kAnchoPosEst);
    r.Importe = tomar(kAnchoImporte);
    return r;
}

bool ExemptDelivery::vacio() const
{
    return NifAdquiriente.trimmed().isEmpty() && NomAdquiriente.trimmed().isEmpty()
        && PosEst.trimmed().isEmpty() && Importe.trimmed().isEmpty();
}

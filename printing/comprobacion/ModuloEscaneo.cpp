#include "EscaneoHoja.h"
#include "LectorHoja.h"

// The scan module's one entry point; everything else in it is local (escaneo.map).

namespace {

class Escaneo final : public EscaneoHoja
{
public:
    std::optional<ComprobacionHoja::Revision> comprobar(const QString &ruta,
                                                         const ComprobacionHoja::Esperado &esperado, QString *error,
                                                         const Avance &avance) override
    {
        return LectorHoja::comprobarFichero(ruta, esperado, error, avance);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT EscaneoHoja *zedidi738_crear_escaneo_2()
{
    return new Escaneo;
}

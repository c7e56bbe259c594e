#include "EscaneoHoja.h"
#include "ImagenHoja.h"
#include "LectorHoja.h"

// The scan module's one entry point; everything else in it is local (escaneo.map).

namespace {

class Escaneo final : public EscaneoHoja
{
public:
    std::optional<ComprobacionHoja::Resultado> comprobar(const QString &ruta,
                                                         const ComprobacionHoja::Esperado &esperado,
                                                         QString *error) override
    {
        const std::optional<QList<QImage>> paginas = ImagenHoja::cargar(ruta, error);
        if (!paginas)
            return std::nullopt;
        return LectorHoja::comprobar(*paginas, esperado);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT EscaneoHoja *zedidi738_crear_escaneo_1()
{
    return new Escaneo;
}

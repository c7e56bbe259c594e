// The portal settings: Config.txt (presentation address, "#1" and "#2") and
// Incidencia-Portal.txt (incident address, "#1", "#2", "#3"), read for their
// last line, the environment they name, and the addresses built from them
// with the placeholders replaced. Parts: the two files, then the texts put
// in place of the placeholders (error code, version, file name, one a line)
// and the answers to the questions.
//
// Nothing but an http or https address with a host may reach the browser.

#include "apoyo/ArranqueFuzz.h"
#include "apoyo/CarpetaFuzz.h"
#include "apoyo/EntradaFuzz.h"
#include "apoyo/PresentadorFuzz.h"

#include "sheet/Cp1252.h"
#include "submission/portal/PortalWeb.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

CarpetaFuzz *g_carpeta = nullptr;
PresentadorFuzz *g_presentador = nullptr;
bool g_navegadorResponde = true;

bool navegador(const QUrl &url)
{
    const QString esquema = url.scheme();
    FUZZ_COMPROBAR(url.isValid() && !url.host().isEmpty()
                       && (esquema == QLatin1String("http") || esquema == QLatin1String("https")),
                   QStringLiteral("al navegador: %1").arg(url.toString()));
    return g_navegadorResponde;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_presentador = &ArranqueFuzz::iniciar(ArranqueFuzz::Aplicacion::Nucleo);
    g_carpeta = new CarpetaFuzz;
    PortalWeb::fijarNavegador(navegador);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const EntradaFuzz entrada(datos, tamano);
    g_carpeta->vaciar();
    g_carpeta->escribirSiHay(QStringLiteral("Config.txt"), entrada.tiene(0), entrada.parte(0));
    g_carpeta->escribirSiHay(QStringLiteral("Incidencia-Portal.txt"), entrada.tiene(1), entrada.parte(1));
    const QStringList valores = Cp1252::decodificar(entrada.parte(2)).split(QLatin1Char('\n'));
    auto valor = [&valores](int i) { return i < valores.size() ? valores.at(i) : QString(); };
    const QByteArray respuestas = entrada.parte(3);
    g_presentador->fijarRespuestas(respuestas);
    g_navegadorResponde = respuestas.isEmpty() || (respuestas.back() & 1);

    const QString entorno = PortalWeb::EntornoPortal();
    FUZZ_COMPROBAR(entorno.isEmpty() || entorno == QStringLiteral("Producción") || entorno == QStringLiteral("Preproducción"),
                   entorno);

    // The presentation address, as the hand-off builds it.
    QString direccion;
    if (PortalWeb::UltimaLinea(g_carpeta->datos() + QStringLiteral("Config.txt"), &direccion)) {
        direccion.replace(QStringLiteral("#1"), QStringLiteral("738"));
        direccion.replace(QStringLiteral("#2"), PortalWeb::CodificarURL(valor(2)));
        PortalWeb::AbrirEnNavegador(direccion);
    }
    const QString codificado = PortalWeb::CodificarURL(valor(0) + valor(1) + valor(2));
    for (QChar c : codificado)
        FUZZ_COMPROBAR(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('%') || c == QLatin1Char('+')),
                       QStringLiteral("codificado: %1").arg(codificado));

    PortalWeb::NotificarIncidencia(valor(0), QStringLiteral("Error al intentar guardar la declaración"),
                                   QStringLiteral("/Datos/"), valor(1));
    PortalWeb::CoincideComodin(direccion, valor(3));
    return 0;
}

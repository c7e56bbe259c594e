#pragma once

#include "app/MontajePrograma.h"
#include "base/Reloj.h"
#include "app/frmPrincipal.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"
#include "store/ComandosAlmacen.h"
#include "tests/support/CarpetaDePrueba.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <memory>

// The whole program on a temporary program folder, its main window shown
// and active, as the user finds it after start-up.
class ProgramaDePrueba
{
public:
    ProgramaDePrueba()
    {
        // A day within the exercise the program is made for: no year warning.
        Reloj::fijar(QDateTime(QDate(2021, 1, 20), QTime(10, 0)));
        montaje = std::make_unique<MontajePrograma>();
    }
    ~ProgramaDePrueba()
    {
        montaje.reset();
        Reloj::soltar();
    }

    bool mostrar() { return Teclear::mostrarActiva(principal()); }
    frmPrincipal &principal() { return montaje->principal(); }
    frmHoja1 &hoja() { return *principal().hoja(); }

    // A declaration without errors: the declarant of `nif`, `filas` deliveries.
    void rellenarCorrecta(const QString &nif = QStringLiteral("12345678Z"), int filas = 3)
    {
        frmHoja1 &h = hoja();
        frmHoja1::SeleccionarPorCodigo(h.cmbAdministracion, QStringLiteral("53701"), false);
        h.edtNIF->setText(nif);
        h.edtNombre->setText(QStringLiteral("COMBUSTIBLES DEL SUR SA"));
        frmHoja1::SeleccionarPorCodigo(h.cmbSigla, QStringLiteral("CL"), true);
        h.edtViaPublica->setText(QStringLiteral("MAYOR"));
        h.edtNumero->setText(QStringLiteral("12"));
        frmHoja1::SeleccionarPorCodigo(h.cmbProvincia, QStringLiteral("53"), false);
        bool cancelar = false;
        h.servicios().ValidarCampos(QStringLiteral("cmbProvincia"), -1, cancelar);
        frmHoja1::SeleccionarPorCodigo(h.cmbMunicipio, QStringLiteral("53001"), false);
        h.edtCodigoPostal->setText(QStringLiteral("53010"));

        h.ResetearMemIdEntregaExenta();
        for (int i = 0; i < filas; ++i) {
            ExemptDelivery e;
            e.NifAdquiriente = nifPersonal(i + 1);
            e.NomAdquiriente = QStringLiteral("CLIENTE %1").arg(i + 1);
            e.PosEst = QStringLiteral("2710194300");
            e.Importe = QStringLiteral("1.234,%1").arg(i % 100, 2, 10, QLatin1Char('0'));
            h.registroEntrega() = e;
            h.MoverRegistroAMemoriaIdEntregaExenta();
        }
        h.MostrarglbVecRegistroIdEntregaExentas();
        h.RegistroModificado = true;
    }

    bool guardar() { return montaje->almacen().GuardarDeclaracion(false); }

    static QString nifPersonal(int numero)
    {
        static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
        return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) + letras.at(numero % 23);
    }

    // Acts on the first modal dialog of type T once it is up, from inside its
    // own event loop; later dialogs get the next action queued the same way.
    // With a `dueno`, an action whose dialog never came goes with it.
    template<typename T>
    static void enDialogo(std::function<void(T &)> accion, QObject *dueno = nullptr)
    {
        auto *reloj = new QTimer(dueno);
        reloj->setInterval(10);
        QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, accion] {
            auto *dialogo = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            reloj->stop();
            reloj->deleteLater();
            accion(*dialogo);
        });
        reloj->start();
    }

    CarpetaDePrueba carpeta;
    std::unique_ptr<MontajePrograma> montaje;
};

#pragma once

#include "base/Programa.h"
#include "base/Reloj.h"
#include "reftables/ListasHoja.h"
#include "sheet/ServiciosHoja.h"
#include "sheet/frmHoja1.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QtTest>

// A loaded sheet with its reference lists, shown and active on the offscreen
// platform. Its services do what the province and municipality checks do
// with the lists, and note every field validated.
class HojaConListas
{
public:
    class Servicios : public ServiciosHoja
    {
    public:
        explicit Servicios(frmHoja1 &hoja)
            : m_hoja(hoja)
        {
        }
        void ValidarCampos(const QString &campo, int index, bool &Cancel) override
        {
            (void)index;
            Cancel = false;
            validaciones << (campo.isEmpty() ? QStringLiteral("*") : campo);
            if (campo == QLatin1String("cmbProvincia")
                && m_hoja.cmbProvincia->currentIndex() != m_hoja.IndiceProvinciaAlEntrar)
                ListasHoja::RecargarMunicipios(m_hoja);
            if (campo.isEmpty() || campo == QLatin1String("cmbProvincia") || campo == QLatin1String("cmbMunicipio"))
                ListasHoja::DeducirAdministracion(m_hoja);
        }
        QStringList validaciones;

    private:
        frmHoja1 &m_hoja;
    };

    HojaConListas()
    {
        // Inside the version's year, so loading has no warning of its own.
        Reloj::fijar(QDateTime(QDate(Programa::EjercicioVersion + 1, 3, 15), QTime(10, 0)));
        auto servicios = std::make_unique<Servicios>(hoja);
        m_servicios = servicios.get();
        hoja.instalarServicios(std::move(servicios));
        ListasHoja::instalar(hoja);
        hoja.Cargar(QStringLiteral("Producción"));
    }
    ~HojaConListas() { Reloj::soltar(); }

    bool mostrar() { return Teclear::mostrarActiva(hoja); }

    // Enters the field and types, as the user would.
    void escribir(QComboBox *lista, const QString &teclas)
    {
        lista->setFocus(Qt::TabFocusReason);
        teclear(lista, teclas);
    }

    // Key presses with their text, accented letters included (Latin-1 keys
    // are named by their capital letter).
    static void teclear(QWidget *campo, const QString &teclas) { Teclear::teclas(campo, teclas); }

    // Leaves the field the way the validation does with a list.
    void validar(const QString &campo)
    {
        bool cancelar = false;
        hoja.servicios().ValidarCampos(campo, -1, cancelar);
    }

    Servicios &servicios() { return *m_servicios; }

    frmHoja1 hoja;

private:
    Servicios *m_servicios = nullptr;
};

#pragma once

#include "base/NombresControles.h"
#include "reftables/ListasHoja.h"
#include "sheet/frmHoja1.h"
#include "validation/ListaErrores.h"
#include "validation/ValidacionHoja.h"
#include "tests/support/Teclear.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

// The sheet with the real validation installed and its error list in a tree
// beside it, in one window shown and active so that focus changes arrive.
// The reference lists hold a few entries of the shipped tables.
class HojaValidada
{
public:
    static constexpr qint64 kCalle = 67 * 256 + 76;

    // With `listasDelPrograma` the lists are the program's own, filled from
    // the data folder (which the caller provides); otherwise a few entries.
    explicit HojaValidada(bool listasDelPrograma = false)
    {
        auto *disposicion = new QHBoxLayout(&ventana);
        hoja = new frmHoja1;
        arbol = new QTreeView;
        arbol->setObjectName(QStringLiteral("trvErrores"));
        arbol->setHeaderHidden(true);
        arbol->setMinimumWidth(420);
        disposicion->addWidget(hoja);
        disposicion->addWidget(arbol);
        auto servicios = std::make_unique<ValidacionHoja>(*hoja, arbol);
        validacion = servicios.get();
        hoja->instalarServicios(std::move(servicios));

        if (listasDelPrograma) {
            ListasHoja::instalar(*hoja);
            ListasHoja::CargarListas(*hoja);
            ListasHoja::CargarRelacionMunicipiosAdministraciones(*hoja);
            hoja->NuevaDeclaracion();
            return;
        }
        hoja->cmbAdministracion->addItem(QStringLiteral("PUERTO DE VELMORA"), 53701);
        hoja->cmbAdministracion->addItem(QStringLiteral("ARENALES DEL ESTE"), 53702);
        hoja->cmbSigla->addItem(QStringLiteral("AVENIDA"), 65 * 256 + 86);
        hoja->cmbSigla->addItem(QStringLiteral("CALLE"), kCalle);
        hoja->cmbProvincia->addItem(QStringLiteral("LAS PALMAS"), 35);
        hoja->cmbProvincia->addItem(QStringLiteral("MADRID"), 28);
        hoja->NuevaDeclaracion();
    }

    bool mostrar() { return Teclear::mostrarActiva(ventana); }

    ListaErrores &lista() { return validacion->listaErrores(); }

    void validarTodo()
    {
        bool cancelar = false;
        hoja->servicios().ValidarCampos(QString(), -1, cancelar);
    }

    // The province chosen and checked as on leaving it, then its municipality.
    void elegirProvincia(const QString &provincia, const QString &municipio, qint64 codigoMunicipio)
    {
        frmHoja1::SeleccionarPorCodigo(hoja->cmbProvincia, provincia, false);
        bool cancelar = false;
        hoja->servicios().ValidarCampos(NombresControles::cmbProvincia, -1, cancelar);
        if (hoja->cmbMunicipio->findData(codigoMunicipio) < 0)
            hoja->cmbMunicipio->addItem(municipio, codigoMunicipio);
        frmHoja1::SeleccionarPorCodigo(hoja->cmbMunicipio, QString::number(codigoMunicipio), false);
    }

    // Every header field filled as the rules want it.
    void rellenarCabecera()
    {
        frmHoja1::SeleccionarPorCodigo(hoja->cmbAdministracion, QStringLiteral("53701"), false);
        hoja->edtNIF->setText(QStringLiteral("12345678Z"));
        hoja->edtNombre->setText(QStringLiteral("COMBUSTIBLES DEL SUR SA"));
        frmHoja1::SeleccionarPorCodigo(hoja->cmbSigla, QStringLiteral("CL"), true);
        hoja->edtViaPublica->setText(QStringLiteral("MAYOR"));
        elegirProvincia(QStringLiteral("28"), QStringLiteral("MADRID"), 28079);
        hoja->edtCodigoPostal->setText(QStringLiteral("28013"));
    }

    // A personal N.I.F. with its right letter.
    static QString nif(int numero)
    {
        static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
        return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) + letras.at(numero % 23);
    }

    // Rows as the store hands them over, then shown from the first.
    void cargarFilas(const QList<ExemptDelivery> &filas)
    {
        hoja->ResetearMemIdEntregaExenta();
        for (const ExemptDelivery &f : filas) {
            hoja->registroEntrega() = f;
            hoja->MoverRegistroAMemoriaIdEntregaExenta();
        }
        hoja->MostrarglbVecRegistroIdEntregaExentas();
    }

    static ExemptDelivery fila(const QString &nifAdquiriente, const QString &posicion,
                               const QString &nombre = QStringLiteral("CLIENTE"),
                               const QString &importe = QStringLiteral("1.234,50"))
    {
        ExemptDelivery e;
        e.NifAdquiriente = nifAdquiriente;
        e.NomAdquiriente = nombre;
        e.PosEst = posicion;
        e.Importe = importe;
        return e;
    }

    // The entry filed under a key, or an empty text.
    QString texto(const QString &clave)
    {
        return lista().texto(clave);
    }

    QWidget ventana;
    frmHoja1 *hoja = nullptr;
    QTreeView *arbol = nullptr;
    ValidacionHoja *validacion = nullptr;
};

// A valid statistical position of the shipped table.
inline const QString kPosicionValida = QStringLiteral("2710194300");
inline const QString kOtraPosicionValida = QStringLiteral("2710124100");

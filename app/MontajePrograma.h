#pragma once

#include <memory>

class ComandoComprobarHoja;
class ComandoImprimir;
class ComandosEntregasCsv;
class ComandoPresentacion;
class ComandoVistaPreliminar;
class ComandosAlmacen;
class RecuperacionHoja;
class ValidacionHoja;
class QString;
class frmHoja1;
class frmPrincipal;

// The main window with every subsystem plugged in: checking, the reference
// lists, the store, printing and the presentation, and the sheet loaded
// with a new declaration. Start-up builds one; tests build one on a
// temporary program folder and use it as the user does.
class MontajePrograma
{
public:
    MontajePrograma();
    ~MontajePrograma();

    frmPrincipal &principal() const { return *m_principal; }
    ComandosAlmacen &almacen() const { return *m_almacen; }
    ComandoImprimir &impresion() const { return *m_impresion; }
    ComandoPresentacion &presentacion() const { return *m_presentacion; }
    RecuperacionHoja &recuperacion() const { return *m_recuperacion; }
    ComandoVistaPreliminar &vistaPreliminar() const { return *m_vistaPreliminar; }
    ComandosEntregasCsv &entregasCsv() const { return *m_entregasCsv; }

    // The record text that Copy puts on the clipboard under the command line "d".
    static QString textoDiagnostico(frmHoja1 &hoja);

private:
    std::unique_ptr<frmPrincipal> m_principal;
    ValidacionHoja *m_validacion = nullptr;
    std::unique_ptr<ComandosAlmacen> m_almacen;
    std::unique_ptr<ComandoImprimir> m_impresion;
    std::unique_ptr<ComandoPresentacion> m_presentacion;
    std::unique_ptr<RecuperacionHoja> m_recuperacion;
    std::unique_ptr<ComandoVistaPreliminar> m_vistaPreliminar;
    std::unique_ptr<ComandosEntregasCsv> m_entregasCsv;
    std::unique_ptr<ComandoComprobarHoja> m_comprobarHoja;
};

#pragma once

#include <memory>

class ComandoComprobarHoja;
class ComandoImprimir;
class ComandoPresentacion;
class ComandosAlmacen;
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

    // The record text that Copy puts on the clipboard under the command line "d".
    static QString textoDiagnostico(frmHoja1 &hoja);

private:
    std::unique_ptr<frmPrincipal> m_principal;
    ValidacionHoja *m_validacion = nullptr;
    std::unique_ptr<ComandosAlmacen> m_almacen;
    std::unique_ptr<ComandoImprimir> m_impresion;
    std::unique_ptr<ComandoPresentacion> m_presentacion;
    std::unique_ptr<ComandoComprobarHoja> m_comprobarHoja;
};

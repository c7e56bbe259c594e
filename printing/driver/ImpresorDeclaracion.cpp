/*
 * Runs a whole declaration print job, page by page, through SalidaPaginas. ImprimirDeclaracion
 * refuses a second job while a process-wide flag is set. imprimirEjemplares copies the designed
 * layouts into m_hojas, checks the rows, and then calls ComponerEjemplar once per copy; each copy
 * fills sheet 1, the continuation sheets and, when its settings ask for it, the dot-cloud page.
 * cargarFilas replaces m_filas before each page, and the filling methods read whatever it last
 * loaded, so the load must come before the fill. Every failure goes through fallo, which records a
 * number and a text and returns false, so the steps chain with && and stop at the first failure.
 */
#include "ImpresorDeclaracion.h"

#include "DisenosImpresion.h"
#include "EjemplarImpresion.h"
#include "SalidaPaginas.h"

#include "base/CarpetaPrograma.h"
#include "printrecord/FormatoImpresion.h"
#include "printrecord/NumeroJustificante.h"
#include "sheet/Cp1252.h"
#include "submission/DocumentoDeclaracion.h"
#include "submission/TrozosNube.h"
#include "submission/bridge/PuenteImagenes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopedValueRollback>

#include <memory>

namespace {

// A function-local static, so every instance shares one flag, and trabajoEnCurso reports it even
// when no instance exists.
bool &enCurso()
{
    static bool valor = false;
    return valor;
}

bool marcada(const QString &casilla)
{
    // Only "S" or "1", blanks aside, count as ticked; empty or any other text leaves the box
    // clear.
    const QString v = casilla.trimmed();
    return v == QLatin1String("S") || v == QLatin1String("1");
}

// "ddmmyyyy" as "5 de marzo de 2020"; the text as it is when it is no date.
QString fechaLarga(const QString &ddmmyyyy)
{
    static const char *const meses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                        "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    bool okDia = false;
    bool okMes = false;
    const int dia = ddmmyyyy.left(2).toInt(&okDia);
    const int mes = ddmmyyyy.mid(2, 2).toInt(&okMes);
    const QString anyo = ddmmyyyy.mid(4, 4);
    // "05032020" gives day 5 and month 3, so "5 de marzo de 2020"; a 7-character value such as
    // "5032020" comes back unchanged apart from trimming.
    if (ddmmyyyy.size() != 8 || !okDia || !okMes || mes < 1 || mes > 12)
        return ddmmyyyy.trimmed();
    return QString::number(dia) + QStringLiteral(" de ") + QLatin1String(meses[mes - 1]) + QStringLiteral(" de ")
        + anyo;
}

QString importe(const FilaImpresion &fila, bool mostrarCero)
{
    // Cents become units before formatting, so 12345 cents is passed as 123.45.
    return FormatoImpresion::FormatearNumero(double(fila.centimos()) / 100.0, mostrarCero, QStringLiteral("???"));
}

QString nombreFila(const char *prefijo, int numero, int cifras)
{
    // ("rptImporte", 3, 2) gives "rptImporte03"; rightJustified never truncates, so ("rptImporte",
    // 12, 1) gives "rptImporte12".
    return QString::fromLatin1(prefijo) + QString::number(numero).rightJustified(cifras, QLatin1Char('0'));
}

} // namespace

ImpresorDeclaracion::ImpresorDeclaracion(Datos datos, SalidaPaginas &salida)
    : m_datos(std::move(datos)),
      m_salida(salida),
      m_disenos{DisenosImpresion::rptHoja1(), DisenosImpresion::rptHoja2(), DisenosImpresion::rptHoja3()}
{
    // An empty folder falls back to the program folder, so rutaTemporal always has a base to
    // resolve against.
    if (m_datos.carpetaPrograma.isEmpty())
        m_datos.carpetaPrograma = CarpetaPrograma::programa();
}

bool ImpresorDeclaracion::trabajoEnCurso()
{
    return enCurso();
}

void ImpresorDeclaracion::fijarDisenos(const DisenoInforme &hoja1, const DisenoInforme &hoja2,
                                       const DisenoInforme &hoja3)
{
    m_disenos = {hoja1, hoja2, hoja3};
}

bool ImpresorDeclaracion::ImprimirDeclaracion(int modo, const QString &recibo, int *numError, QString *textoError)
{
    // Cleared first, so a previous job's error is never reported for this one.
    m_numError = SinError;
    m_textoError.clear();
    bool bien = false;
    if (enCurso()) {
        fallo(ErrorTrabajoEnCurso, QStringLiteral("Ya se está imprimiendo una declaración; espere a que termine."));
    } else {
        // The rollback sets the flag and puts back its previous value on every way out of this
        // block, including a failed page.
        const QScopedValueRollback<bool> marca(enCurso(), true);
        bien = imprimirEjemplares(modo, recibo);
    }
    if (bien) {
        // Removing a file that is not there only returns false, which is ignored.
        QFile::remove(rutaTemporal(kFicheroNube));
        QFile::remove(rutaTemporal(kFicheroCodigoBarras));
    }
    // Either pointer may be null when the caller does not want that part of the result.
    if (numError)
        *numError = m_numError;
    if (textoError)
        *textoError = m_textoError;
    return bien;
}

bool ImpresorDeclaracion::imprimirEjemplares(int modo, const QString &recibo)
{
    // Every job starts from the layouts as designed.
    m_hojas = m_disenos;
    const int paginas = EjemplarImpresion::NumeroPaginas(m_datos.entregas.size());
    // The page counter spans every copy of the job; for 3 pages per copy an official print counts
    // 3 + 3 + 1 = 7.
    m_pagina = 0;
    // The official print has two copies and the dot-cloud page.
    m_totalPaginas = modo == EjemplarImpresion::Borrador || modo == EjemplarImpresion::CopiaPresentacion
        ? paginas
        : 2 * paginas + 1;
    // A row that cannot be printed is found before any paper is used; in an
    // official print, so is a document the dot-cloud page cannot hold.
    if (!cargarFilas(FilasImpresion::kTodas))
        return false;
    bool bien = false;
    if (modo == EjemplarImpresion::Borrador) {
        bien = ComponerEjemplar(EjemplarImpresion::Borrador, QString(), paginas);
    } else if (modo == EjemplarImpresion::CopiaPresentacion) {
        bien = ComponerEjemplar(EjemplarImpresion::CopiaPresentacion, recibo, paginas);
    } else {
        // Short-circuiting checks the dot clouds before any paper is used, and prints the
        // interested party's copy only after the Administration's copy has succeeded.
        bien = comprobarTrozos(recibo) && ComponerEjemplar(EjemplarImpresion::Administracion, recibo, paginas)
            && ComponerEjemplar(EjemplarImpresion::Interesado, recibo, paginas);
    }
    QString error;
    // The output is finished only when every page went out; a failure there is reported as an
    // output error.
    if (bien && !m_salida.terminar(&error))
        return fallo(ErrorSalida, error);
    return bien;
}

bool ImpresorDeclaracion::comprobarTrozos(const QString &recibo)
{
    // m_filas holds every row at this point, because imprimirEjemplares loaded kTodas just before
    // calling here.
    const int trozos = TrozosNube::NumeroTrozos(DocumentoDeclaracion::generar(recibo, m_datos.registro, m_filas));
    if (trozos > TrozosNube::kMaxTrozos)
        return fallo(ErrorDemasiadosTrozos, TrozosNube::TextoDemasiadosTrozos(trozos));
    return true;
}

bool ImpresorDeclaracion::ComponerEjemplar(int modo, const QString &recibo, int paginas)
{
    const EjemplarImpresion::Ajustes &ajustes = EjemplarImpresion::ajustes(modo);

    // A reference into m_hojas, so settings made for one copy carry over into the next copy of the
    // same job unless they are set again.
    DisenoInforme &hoja1 = m_hojas[Hoja1];
    // Loads sheet 1's rows so that RellenarHoja1 reads them and not the rows of an earlier page.
    if (!cargarFilas(1))
        return false;
    aplicarAjustes(hoja1, modo);
    if (ajustes.codigoBarras && !ponerCodigoBarras(hoja1, recibo))
        return false;
    RellenarHoja1();
    fijarPies(hoja1, modo, recibo);
    if (!imprimirPagina(hoja1, EjemplarImpresion::TituloTrabajo(modo, EjemplarImpresion::Pagina::Hoja1)))
        return false;

    DisenoInforme &hoja2 = m_hojas[Hoja2];
    // One page is sheet 1; with paginas equal to 1 the loop does not run.
    const int hojas = paginas - 1;
    for (int k = 1; k <= hojas; ++k) {
        // The same layout serves every continuation sheet, so slots are cleared first; otherwise a
        // shorter last sheet would still show the previous sheet's rows.
        LimpiarHojaContinuacion();
        hoja2.fijarTexto(QStringLiteral("lblHoja"), QStringLiteral("HOJA %1/%2").arg(k).arg(hojas));
        aplicarAjustes(hoja2, modo);
        // Made again for every sheet, as each official page asks for its own.
        if (ajustes.codigoBarras && !ponerCodigoBarras(hoja2, recibo))
            return false;
        // Page k + 1, because page 1 is sheet 1.
        if (!cargarFilas(k + 1))
            return false;
        RellenarHojaContinuacion();
        fijarPies(hoja2, modo, recibo);
        if (!imprimirPagina(hoja2, EjemplarImpresion::TituloTrabajo(modo, EjemplarImpresion::Pagina::Continuacion, k,
                                                                    hojas)))
            return false;
    }

    if (!ajustes.paginaNubes)
        return true;
    DisenoInforme &hoja3 = m_hojas[Hoja3];
    // After the loop m_filas holds only the last sheet's rows; the document in the dot clouds
    // needs all of them.
    if (!cargarFilas(FilasImpresion::kTodas) || !ConstruirPaginaNubes(recibo))
        return false;
    hoja3.fijarTexto(QStringLiteral("rptNIFCab"), m_datos.registro.NIF);
    hoja3.fijarTexto(QStringLiteral("rptNombreCab"), m_datos.registro.Nombre);
    if (!ponerCodigoBarras(hoja3, recibo))
        return false;
    // "Pág. 3" when there is at least one continuation sheet, otherwise "Pág. 2".
    hoja3.fijarTexto(QStringLiteral("lbl_Pag"), QStringLiteral("Pág. %1").arg(hojas >= 1 ? 3 : 2));
    fijarPies(hoja3, modo, recibo);
    return imprimirPagina(hoja3, EjemplarImpresion::TituloTrabajo(modo, EjemplarImpresion::Pagina::Nubes, 0, hojas));
}

bool ImpresorDeclaracion::cargarFilas(int pagina)
{
    QString error;
    FilasImpresion filas;
    switch (filas.CargarFilasImpresion(m_datos.entregas, pagina, &error)) {
    case FilasImpresion::Carga::ImporteNoValido:
        return fallo(ErrorDatos, error);
    case FilasImpresion::Carga::FueraDeRango:
        // Only a declaration without rows gets here (sheet 1); its slots stay blank.
        break;
    case FilasImpresion::Carga::Cargada:
        break;
    }
    // A failed load returns above without replacing m_filas.
    m_filas = std::move(filas);
    return true;
}

void ImpresorDeclaracion::aplicarAjustes(DisenoInforme &diseno, int modo)
{
    const EjemplarImpresion::Ajustes &ajustes = EjemplarImpresion::ajustes(modo);
    diseno.fijarVisible(QStringLiteral("imgBorrador"), ajustes.marcaAgua);
    diseno.fijarVisible(QStringLiteral("lblBorrador"), ajustes.etiquetaBorrador);
    diseno.fijarVisible(QStringLiteral("imgNumeroJustificante"), ajustes.codigoBarras);
    diseno.fijarVisible(QStringLiteral("rptNumeroJustificante"), ajustes.codigoBarras);
    // Clearing the picture and the caption leaves no bar code from an earlier page in this layout,
    // even a hidden one.
    if (!ajustes.codigoBarras) {
        diseno.fijarImagen(QStringLiteral("imgNumeroJustificante"), QImage());
        diseno.fijarTexto(QStringLiteral("rptNumeroJustificante"), QString());
    }
    for (const char *nombre : {"lblTextoInformativo", "lblTextoInformativo1", "lblTextoInformativo2"})
        diseno.fijarVisible(QString::fromLatin1(nombre), ajustes.textosInformativos);
    if (ajustes.textosInformativos) {
        // The designed text is read from m_disenos and not from the working layout, so the address
        // is not appended again each time a layout is adjusted.
        const QString designado = m_disenos[Hoja1].texto(QStringLiteral("lblTextoInformativo"));
        diseno.fijarTexto(QStringLiteral("lblTextoInformativo"), designado + m_datos.direccionPortal);
    }
}

bool ImpresorDeclaracion::ponerCodigoBarras(DisenoInforme &diseno, const QString &recibo)
{
    const QString imagen = QStringLiteral("imgNumeroJustificante");
    const QString pie = QStringLiteral("rptNumeroJustificante");
    diseno.fijarVisible(imagen, true);
    diseno.fijarVisible(pie, true);
    diseno.fijarTexto(pie, NumeroJustificante::PieJustificante(recibo));
    const ElementoInforme *barras = diseno.elemento(imagen);
    const ElementoInforme *texto = diseno.elemento(pie);
    // Centres the caption under the bars in twips: bars at x 1000 and 3000 wide with a 2000-wide
    // caption put it at 1500; if either element is missing, the caption stays where it is.
    if (barras && texto)
        diseno.fijarIzquierda(pie, barras->caja.x() + (barras->caja.width() - texto->caja.width()) / 2);

    // A bridge of its own for every bar code, as the library is asked afresh each time.
    const QString ruta = rutaTemporal(kFicheroCodigoBarras);
    std::unique_ptr<PuenteImagenes> puente = m_datos.carpetaBiblioteca.isEmpty()
        ? std::make_unique<PuenteImagenes>()
        : std::make_unique<PuenteImagenes>(m_datos.carpetaBiblioteca);
    // The library writes the picture to the file at ruta, and that file is then read back.
    if (!puente->ImagenCodigoBarras(Cp1252::codificar(recibo), ruta))
        return fallo(ErrorBibliotecaCodigos, puente->error());
    QImage codigo;
    if (!cargarImagen(ruta, &codigo))
        return false;
    diseno.fijarImagen(imagen, codigo);
    return true;
}

void ImpresorDeclaracion::fijarPies(DisenoInforme &diseno, int modo, const QString &recibo)
{
    const EjemplarImpresion::Ajustes &ajustes = EjemplarImpresion::ajustes(modo);
    QString codigo;
    // Each footer kind selects which code goes into the second footer line; Vacio leaves it empty.
    switch (ajustes.piePagina2) {
    case EjemplarImpresion::Pie::Vacio:
        break;
    case EjemplarImpresion::Pie::Codigo:
        codigo = EjemplarImpresion::CodigoPie(m_datos.registro, recibo);
        break;
    case EjemplarImpresion::Pie::CodigoCopia:
        codigo = EjemplarImpresion::CodigoPieCopia(m_datos.registro);
        break;
    }
    diseno.fijarTexto(QStringLiteral("lblPiePagina2"), codigo);
    diseno.fijarTexto(QStringLiteral("lblPiePagina"), ajustes.piePagina);
}

void ImpresorDeclaracion::RellenarHoja1()
{
    DisenoInforme &d = m_hojas[Hoja1];
    const PrintRecord &r = m_datos.registro;
    d.fijarTexto(QStringLiteral("rptEjercicio"), r.Ejercicio);
    d.fijarTexto(QStringLiteral("chkComplementaria"), marcada(r.Complementaria) ? QStringLiteral("X") : QString());
    d.fijarTexto(QStringLiteral("chkSustitutiva"), marcada(r.Sustitutiva) ? QStringLiteral("X") : QString());
    d.fijarTexto(QStringLiteral("rptJustifComp"), r.JustifComp);
    d.fijarTexto(QStringLiteral("rptCodigoAdministracion"), r.CodigoAdministracion);
    d.fijarTexto(QStringLiteral("rptNIF"), r.NIF);
    d.fijarTexto(QStringLiteral("rptNombre"), r.Nombre);
    d.fijarTexto(QStringLiteral("rptTipoVia"), r.Sigla);
    d.fijarTexto(QStringLiteral("rptViaPublica"), r.ViaPublica);
    // An unreadable street number counts as 0.
    const double numero = double(FormatoImpresion::leerEscalado(r.Numero, 0).value_or(0));
    d.fijarTexto(QStringLiteral("rptNumero"),
                 FormatoImpresion::FormatearNumero(numero, false, QStringLiteral("General Number")));
    d.fijarTexto(QStringLiteral("rptEscalera"), r.Escalera);
    d.fijarTexto(QStringLiteral("rptPiso"), r.Piso);
    d.fijarTexto(QStringLiteral("rptPuerta"), r.Puerta);
    d.fijarTexto(QStringLiteral("rptTelefono"), r.Telefono);
    d.fijarTexto(QStringLiteral("rptCodigoPostal"), r.CodigoPostal);
    d.fijarTexto(QStringLiteral("rptFax"), r.Fax);
    d.fijarTexto(QStringLiteral("rptProvincia"), r.NombreProvincia);
    d.fijarTexto(QStringLiteral("rptMunicipio"), r.NombreMunicipio);

    // Sheet 1 has a fixed number of slots, named with two digits from 00; rows beyond them are not
    // printed here.
    for (int i = 0; i < DisenosImpresion::kFilasHoja1; ++i) {
        // A slot without a row, or a zero amount, prints blank.
        const FilaImpresion fila = i < m_filas.size() ? m_filas.at(i) : FilaImpresion();
        // A missing row yields a default FilaImpresion, so its texts are set in the same way as
        // those of a real row.
        const bool hayImporte = i < m_filas.size() && fila.centimos() != 0;
        d.fijarTexto(nombreFila("rptNifAdquirente", i, 2), fila.NifAdquiriente);
        d.fijarTexto(nombreFila("rptNombreAdquirente", i, 2), fila.NomAdquiriente);
        d.fijarTexto(nombreFila("rptPosEst", i, 2), fila.PosEst);
        d.fijarTexto(nombreFila("rptImporte", i, 2), hayImporte ? importe(fila, true) : QString());
    }
    // pintarTexto trims only trailing blanks, so these five leading spaces survive as an indent.
    d.fijarTexto(QStringLiteral("rptFecha"), QString(5, QLatin1Char(' ')) + fechaLarga(r.FechaGeneracion));
}

void ImpresorDeclaracion::LimpiarHojaContinuacion()
{
    DisenoInforme &d = m_hojas[Hoja2];
    d.fijarTexto(QStringLiteral("rptNIFCab"), QString());
    d.fijarTexto(QStringLiteral("rptNombreCab"), QString());
    // Continuation slots are named with at least one digit, starting at kPrimeraFilaContinuacion.
    for (int j = 0; j < DisenosImpresion::kFilasContinuacion; ++j) {
        const int n = DisenosImpresion::kPrimeraFilaContinuacion + j;
        for (const char *campo : {"rptNifAdquirente", "rptNombreAdquirente", "rptPosEst", "rptImporte"})
            d.fijarTexto(nombreFila(campo, n, 1), QString());
    }
}

void ImpresorDeclaracion::RellenarHojaContinuacion()
{
    DisenoInforme &d = m_hojas[Hoja2];
    d.fijarTexto(QStringLiteral("rptNIFCab"), m_datos.registro.NIF);
    d.fijarTexto(QStringLiteral("rptNombreCab"), m_datos.registro.Nombre);
    // Bounded by both the loaded rows and the slots; any row past the last slot is not printed.
    for (qsizetype j = 0; j < m_filas.size() && j < DisenosImpresion::kFilasContinuacion; ++j) {
        const int n = DisenosImpresion::kPrimeraFilaContinuacion + int(j);
        const FilaImpresion &fila = m_filas.at(j);
        d.fijarTexto(nombreFila("rptNifAdquirente", n, 1), fila.NifAdquiriente);
        d.fijarTexto(nombreFila("rptNombreAdquirente", n, 1), fila.NomAdquiriente);
        d.fijarTexto(nombreFila("rptPosEst", n, 1), fila.PosEst);
        // Unlike sheet 1, zero amounts are not blanked here; the formatter is simply told not to
        // show zero.
        d.fijarTexto(nombreFila("rptImporte", n, 1), importe(fila, false));
    }
}

bool ImpresorDeclaracion::ConstruirPaginaNubes(const QString &recibo)
{
    DisenoInforme &d = m_hojas[Hoja3];
    // Clears every slot first, so slots beyond the number of clouds produced stay empty.
    for (int k = 1; k <= DisenosImpresion::kNubes; ++k)
        d.fijarImagen(nombreFila("imgPDF", k, 1), QImage());

    const QString documento = DocumentoDeclaracion::generar(recibo, m_datos.registro, m_filas);
    QString error;
    const QStringList textos = TrozosNube::TrocearDocumento(documento, recibo, m_datos.registro, &error);
    // An empty list is how the splitter signals failure, with its reason in error.
    if (textos.isEmpty())
        return fallo(ErrorDemasiadosTrozos, error);

    // One bridge for the whole page.
    std::unique_ptr<PuenteImagenes> puente = m_datos.carpetaBiblioteca.isEmpty()
        ? std::make_unique<PuenteImagenes>()
        : std::make_unique<PuenteImagenes>(m_datos.carpetaBiblioteca);
    const QString ruta = rutaTemporal(kFicheroNube);
    // k is both the slot suffix and the index passed to the library.
    for (int k = 1; k <= textos.size(); ++k) {
        bool representable = true;
        const QByteArray bytes = Cp1252::codificar(textos.at(k - 1), &representable);
        // A character replaced on its way to the library would be read back wrong by the Administration.
        if (!representable) {
            return fallo(ErrorDatos, QStringLiteral("La nube de puntos %1 contiene un carácter que no se puede "
                                                    "imprimir.")
                                         .arg(k));
        }
        if (!puente->ImagenNubePuntos(bytes, k, ruta))
            return fallo(ErrorBibliotecaCodigos, puente->error());
        QImage nube;
        if (!cargarImagen(ruta, &nube))
            return false;
        d.fijarImagen(nombreFila("imgPDF", k, 1), nube);
        // Every cloud is written to the same path; deleting it after each read means a later cloud
        // that was not written cannot be loaded from the previous file.
        QFile::remove(ruta);
    }
    return true;
}

bool ImpresorDeclaracion::imprimirPagina(DisenoInforme &diseno, const QString &titulo)
{
    // A field the layout lacks would leave a gap on paper: nothing of this page goes out.
    if (!diseno.error().isEmpty())
        return fallo(ErrorCampoDiseno, diseno.error());
    // Incremented before the progress call, so pages are reported from 1 up to m_totalPaginas.
    ++m_pagina;
    if (m_avance)
        m_avance(m_pagina, m_totalPaginas);
    // Events are processed around each page; the enCurso flag is what keeps a command run from
    // those events from starting a second job.
    QCoreApplication::processEvents();
    QString error;
    if (!m_salida.imprimirPagina(diseno, titulo, &error))
        return fallo(ErrorSalida, error);
    QCoreApplication::processEvents();
    return true;
}

bool ImpresorDeclaracion::cargarImagen(const QString &ruta, QImage *imagen)
{
    // QImage::load picks the reader from the file's contents and name; any failure becomes
    // ErrorImagen.
    if (imagen->load(ruta))
        return true;
    return fallo(ErrorImagen, QStringLiteral("No se puede leer la imagen \"%1\" que ha creado la biblioteca de "
                                             "códigos de barras.")
                                  .arg(QDir::toNativeSeparators(ruta)));
}

QString ImpresorDeclaracion::rutaTemporal(const QString &fichero) const
{
    // A relative file name is resolved inside the chosen program folder.
    return QDir(m_datos.carpetaPrograma).filePath(fichero);
}

bool ImpresorDeclaracion::fallo(int numero, const QString &texto)
{
    // Always returns false, so a caller can write return fallo(...).
    m_numError = numero;
    m_textoError = texto;
    return false;
}

/*
 * Shows the import preview dialog. The constructor finds the header row, guesses which file column
 * holds each datum and fills the four combos. Each change to the header box, a combo or the
 * include box calls recalcular. recalcular types the records into rows, runs the sheet's checks on
 * the ones that could become rows, and fills the model and the summary. The dejar fuera option
 * only changes which lines the model accepts. m_cambiando silences the combos and the header box
 * while the code changes them itself. accept refuses to close when the rows would exceed the
 * declaration's limit, and after a successful exec filasAImportar gives the caller the rows to
 * add.
 */
#include "frmImportarEntregas.h"

#include "base/Mensajes.h"
#include "base/Programa.h"
#include "sheet/FormatoEspanol.h"
#include "sheet/Twips.h"
#include "sheet/csv/ui/ComprobacionImportacion.h"
#include "sheet/csv/ui/ModeloImportacion.h"
#include "sheet/frmHoja1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The dialog's size is given in twips and turned into pixels by Twips::px.
constexpr int kAnchoTwips = 11400;
constexpr int kAltoTwips = 7800;

QString cantidad(qsizetype n)
{
    return FormatoEspanol::numero(double(n), 0, true);
}

// "1 fila", "2 filas": the count and the noun agree.
QString cuantas(qsizetype n, const QString &una, const QString &varias)
{
    // Only exactly 1 takes the singular, so 0 reads "0 filas".
    return cantidad(n) + QLatin1Char(' ') + (n == 1 ? una : varias);
}

} // namespace

frmImportarEntregas::frmImportarEntregas(frmHoja1 &hoja, LecturaCsv lectura, const QString &nombreFichero,
                                         QWidget *parent)
    : QDialog(parent)
    , m_hoja(hoja)
    , m_lectura(std::move(lectura))
    , m_comprobacion(std::make_unique<ComprobacionImportacion>(hoja))
{
    // What the sheet's own fields accept.
    m_limites.nif = hoja.edtNifAdquiriente[0]->maxLength();
    m_limites.nombre = hoja.edtNomAdquiriente[0]->maxLength();
    m_limites.importe = hoja.edtImporte[0]->maxLength();
    construir(nombreFichero);
    // The result is the header's index, or -1 when none is found. Above 0, the box names that row
    // counting from 1: index 2 reads "La fila 3", and the rows above it count as titles.
    m_filaCabecera = ColumnasEntregas::buscarCabecera(m_lectura.registros);
    if (m_filaCabecera > 0)
        chkCabecera->setText(QStringLiteral("La fila %1 es una ca&becera (nombres de las columnas); las de encima "
                                            "son títulos")
                                 .arg(m_filaCabecera + 1));
    {
        // While the rollback holds m_cambiando true, the toggled signal reaches fijarCabecera and
        // returns at once; the flag is restored at the end of the block.
        QScopedValueRollback<bool> cambiando(m_cambiando, true);
        chkCabecera->setChecked(m_filaCabecera >= 0);
    }
    // Without a header, value(max(0, -1)) gives the first record, and the false flag says its
    // cells are data rather than names.
    m_asignacion = ColumnasEntregas::adivinar(m_lectura.registros.value(std::max(0, m_filaCabecera)),
                                              m_filaCabecera >= 0, m_lectura.columnas);
    llenarColumnas();
    recalcular();
}

frmImportarEntregas::~frmImportarEntregas() = default;

void frmImportarEntregas::construir(const QString &nombreFichero)
{
    setObjectName(QStringLiteral("frmImportarEntregas"));
    setWindowTitle(QStringLiteral("Importar entregas exentas"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(Twips::px(kAnchoTwips), Twips::px(kAltoTwips));

    auto *principal = new QVBoxLayout(this);
    auto *fichero = new QLabel(
        QStringLiteral("Fichero «%1»: %2, campos separados por %3, texto en %4.")
            .arg(QFileInfo(nombreFichero).fileName(),
                 cuantas(m_lectura.registros.size(), QStringLiteral("fila"), QStringLiteral("filas")),
                 LecturaCsv::nombreSeparador(m_lectura.separador),
                 LecturaCsv::nombreCodificacion(m_lectura.codificacion)),
        this);
    fichero->setObjectName(QStringLiteral("lblFichero"));
    fichero->setWordWrap(true);
    principal->addWidget(fichero);

    chkCabecera = new QCheckBox(QStringLiteral("La primera fila es una ca&becera (nombres de las columnas)"), this);
    chkCabecera->setObjectName(QStringLiteral("chkCabecera"));
    principal->addWidget(chkCabecera);
    connect(chkCabecera, &QCheckBox::toggled, this, &frmImportarEntregas::fijarCabecera);

    auto *rejilla = new QGridLayout;
    const char *const nombres[] = {"cmbColumnaNif", "cmbColumnaNombre", "cmbColumnaPosicion", "cmbColumnaImporte"};
    const QString rotulos[] = {QStringLiteral("&N.I.F.:"), QStringLiteral("N&ombre:"),
                               QStringLiteral("&Posición estadística:"), QStringLiteral("I&mporte:")};
    // The combos sit two by two: datum d goes on grid row d / 2, with its label in column (d % 2)
    // * 2 and its combo in the next column, so datum 3 is on row 1 with its label in column 2 and
    // its combo in column 3.
    for (int d = 0; d < ColumnasEntregas::kDatos; ++d) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(nombres[d]));
        auto *rotulo = new QLabel(rotulos[d], this);
        rotulo->setBuddy(combo);
        rejilla->addWidget(rotulo, d / 2, (d % 2) * 2);
        rejilla->addWidget(combo, d / 2, (d % 2) * 2 + 1);
        m_columnas[size_t(d)] = combo;
        // Each item stores its file column (or kNinguna) as data. A change the user makes writes
        // that value into the assignment and recalculates; changes made while m_cambiando is set
        // are ignored.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, d](int i) {
            if (m_cambiando)
                return;
            m_asignacion.columna[size_t(d)] = m_columnas[size_t(d)]->itemData(i).toInt();
            recalcular();
        });
    }
    // Only the combo columns widen with the dialog.
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    principal->addLayout(rejilla);

    lblProblema = new QLabel(this);
    lblProblema->setObjectName(QStringLiteral("lblProblema"));
    lblProblema->setWordWrap(true);
    QPalette rojo = lblProblema->palette();
    rojo.setColor(QPalette::WindowText, QColor(176, 0, 0));
    lblProblema->setPalette(rojo);
    principal->addWidget(lblProblema);

    m_modelo = new ModeloImportacion(this);
    tblFilas = new QTableView(this);
    tblFilas->setObjectName(QStringLiteral("tblFilas"));
    tblFilas->setAccessibleName(QStringLiteral("Filas del fichero"));
    tblFilas->setModel(m_modelo);
    tblFilas->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblFilas->setSelectionMode(QAbstractItemView::SingleSelection);
    tblFilas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFilas->setTabKeyNavigation(false);
    tblFilas->verticalHeader()->hide();
    tblFilas->verticalHeader()->setDefaultSectionSize(tblFilas->fontMetrics().height() + 6);
    tblFilas->setWordWrap(false);
    // Widths are in twips for the columns before Comprobación, which takes the rest of the width.
    const int anchos[] = {600, 1300, 2700, 1300, 1400};
    for (int c = 0; c < ModeloImportacion::ColComprobacion; ++c)
        tblFilas->setColumnWidth(c, Twips::px(anchos[c]));
    tblFilas->horizontalHeader()->setStretchLastSection(true);
    principal->addWidget(tblFilas, 1);
    // The detail follows the current row, and a model reset rewrites it too, so it never describes
    // a line that was replaced.
    connect(tblFilas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmImportarEntregas::mostrarDetalle);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &frmImportarEntregas::mostrarDetalle);

    lblDetalle = new QLabel(this);
    lblDetalle->setObjectName(QStringLiteral("lblDetalle"));
    lblDetalle->setWordWrap(true);
    lblDetalle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDetalle->setMinimumHeight(3 * lblDetalle->fontMetrics().lineSpacing());
    lblDetalle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDetalle->setFrameShape(QFrame::StyledPanel);
    principal->addWidget(lblDetalle);

    lblResumen = new QLabel(this);
    lblResumen->setObjectName(QStringLiteral("lblResumen"));
    lblResumen->setWordWrap(true);
    principal->addWidget(lblResumen);

    chkIncluirNoEntregas = new QCheckBox(
        QStringLiteral("Importar también las filas que no parecen &entregas (títulos, totales, cabeceras repetidas)"),
        this);
    chkIncluirNoEntregas->setObjectName(QStringLiteral("chkIncluirNoEntregas"));
    connect(chkIncluirNoEntregas, &QCheckBox::toggled, this, &frmImportarEntregas::fijarIncluirNoEntregas);
    principal->addWidget(chkIncluirNoEntregas);

    optTodas = new QRadioButton(
        QStringLiteral("Importar &todas las filas (las que tienen errores se corrigen después en la hoja)"), this);
    optTodas->setObjectName(QStringLiteral("optTodas"));
    optDejarFuera = new QRadioButton(QStringLiteral("&Dejar fuera las filas con errores"), this);
    optDejarFuera->setObjectName(QStringLiteral("optDejarFuera"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(optTodas);
    grupo->addButton(optDejarFuera);
    // The two buttons form an exclusive group, so one signal is enough: optDejarFuera's toggled
    // state is the new choice either way.
    optTodas->setChecked(true);
    connect(optDejarFuera, &QRadioButton::toggled, this, &frmImportarEntregas::fijarDejarFuera);
    principal->addWidget(optTodas);
    principal->addWidget(optDejarFuera);

    auto *botones = new QDialogButtonBox(this);
    cmdImportar = botones->addButton(QStringLiteral("&Importar"), QDialogButtonBox::AcceptRole);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    cmdImportar->setDefault(true);
    cmdCancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // accepted goes to the overridden accept, so the row limit is checked before the dialog
    // closes.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    principal->addWidget(botones);
    cmdImportar->setFocus();
}

void frmImportarEntregas::llenarColumnas()
{
    // Clearing and refilling the combos changes their index; the flag keeps those changes from
    // overwriting the assignment or recalculating.
    QScopedValueRollback<bool> cambiando(m_cambiando, true);
    // With no header, value(-1) gives an empty list, so the items carry no names.
    const QStringList cabecera = m_lectura.registros.value(m_filaCabecera);
    // Each column by the header's name for it and a value of a row below.
    QStringList muestras;
    for (int c = 0; c < m_lectura.columnas; ++c) {
        QString muestra;
        // The sample is the first non-empty value in this column below the header, skipping
        // repeated headers and totals; it is trimmed to 30 characters.
        for (int i = m_filaCabecera + 1; i < m_lectura.registros.size() && muestra.isEmpty(); ++i) {
            const QStringList &r = m_lectura.registros.at(i);
            if (!ColumnasEntregas::esCabecera(r) && !ColumnasEntregas::esTotal(r, m_asignacion))
                muestra = r.value(c).simplified().left(30);
        }
        muestras << muestra;
    }
    for (int d = 0; d < ColumnasEntregas::kDatos; ++d) {
        QComboBox *combo = m_columnas[size_t(d)];
        combo->clear();
        // Item data holds the 0-based file column, while the text counts from 1: data 2 reads
        // "Columna 3", followed by the header's name and a sample when there are any.
        combo->addItem(QStringLiteral("(ninguna)"), ColumnasEntregas::kNinguna);
        for (int c = 0; c < m_lectura.columnas; ++c) {
            QString texto = QStringLiteral("Columna %1").arg(c + 1);
            const QString nombre = cabecera.value(c).simplified().left(30);
            if (!nombre.isEmpty())
                texto += QStringLiteral(": ") + nombre;
            if (!muestras.at(c).isEmpty())
                texto += QStringLiteral(" (p. ej. %1)").arg(muestras.at(c));
            combo->addItem(texto, c);
        }
        // findData gives -1 for an unassigned or missing column, and max turns that into
        // "(ninguna)".
        combo->setCurrentIndex(std::max(0, combo->findData(m_asignacion.columna[size_t(d)])));
    }
}

void frmImportarEntregas::fijarCabecera(bool cabecera)
{
    // A call whose value differs from the box only sets the box; the toggled signal then calls
    // back with a matching value and does the work once.
    if (chkCabecera->isChecked() != cabecera) {
        chkCabecera->setChecked(cabecera);
        return;
    }
    if (m_cambiando)
        return;
    // Back to the header found, or to the first row when none was.
    m_filaCabecera = cabecera ? std::max(0, ColumnasEntregas::buscarCabecera(m_lectura.registros)) : -1;
    // The assignment is guessed again from the new header row, since the old one may have named
    // columns from a different row.
    m_asignacion = ColumnasEntregas::adivinar(m_lectura.registros.value(std::max(0, m_filaCabecera)), cabecera,
                                              m_lectura.columnas);
    llenarColumnas();
    recalcular();
}

void frmImportarEntregas::fijarIncluirNoEntregas(bool incluir)
{
    // A call whose value differs from the box only sets the box; the toggled signal then calls
    // back with a matching value and does the work once.
    if (chkIncluirNoEntregas->isChecked() != incluir) {
        chkIncluirNoEntregas->setChecked(incluir);
        return;
    }
    // The model's flag changes the grey and pink at once; recalcular then also checks the newly
    // included lines and renumbers the rows after them.
    m_modelo->fijarIncluirNoEntregas(incluir);
    // What is checked changes: a total brought in is a row like the others.
    recalcular();
}

// Setting the index fires the combo's signal, which updates the assignment and recalculates; a
// column the combo does not list selects "(ninguna)".
void frmImportarEntregas::fijarColumna(ColumnasEntregas::Dato dato, int columna)
{
    QComboBox *combo = m_columnas[size_t(dato)];
    combo->setCurrentIndex(std::max(0, combo->findData(columna)));
}

void frmImportarEntregas::fijarDejarFuera(bool dejarFuera)
{
    // A call whose value differs from the radio buttons only sets them; the toggled signal then
    // calls back with a matching value and does the work once.
    if (optDejarFuera->isChecked() != dejarFuera) {
        (dejarFuera ? optDejarFuera : optTodas)->setChecked(true);
        return;
    }
    // The errors do not depend on this choice, so only the model's filter and the summary change,
    // with no new check.
    m_modelo->fijarDejarFuera(dejarFuera);
    actualizarResumen();
}

void frmImportarEntregas::recalcular()
{
    const QString problema = m_asignacion.problema(m_lectura.columnas);
    lblProblema->setText(problema);
    lblProblema->setVisible(!problema.isEmpty());
    // With an unusable assignment the table empties, and the summary's own test leaves it blank,
    // so Importar is disabled.
    if (!problema.isEmpty()) {
        m_modelo->fijar({});
        actualizarResumen();
        return;
    }
    const QList<TecleoEntregas::Fila> filas =
        TecleoEntregas::teclearFichero(m_lectura.registros, m_filaCabecera, m_asignacion, m_limites);
    // Only rows that may become rows of the sheet are checked.
    const bool incluir = chkIncluirNoEntregas->isChecked();
    // Lines without an N.I.F. never become rows, and non-deliveries do so only when included; this
    // same test pairs the lines with their results below.
    const auto comprobable = [incluir](const TecleoEntregas::Fila &f) {
        return !f.sinNif && (f.noEsEntrega.isEmpty() || incluir);
    };
    QList<ExemptDelivery> entregas;
    entregas.reserve(filas.size());
    for (const TecleoEntregas::Fila &f : filas) {
        if (comprobable(f))
            entregas.append(f.entrega);
    }
    // There is one list per row sent, in the same order; rows the hidden sheet refused get empty
    // lists.
    const QList<QStringList> errores = m_comprobacion->comprobar(entregas);
    const QList<ExemptDelivery> comprobadas = m_comprobacion->filasComprobadas(m_comprobacion->filasExistentes());

    QList<ModeloImportacion::Linea> lineas;
    lineas.reserve(filas.size());
    // k walks through the checked rows. For records A (fine), B (no N.I.F.) and C (fine), A takes
    // result 0, B none, and C result 1.
    int k = 0;
    for (const TecleoEntregas::Fila &f : filas) {
        ModeloImportacion::Linea l{f, {}};
        if (comprobable(f)) {
            l.errores = errores.value(k);
            // A row the sheet refused has no checked version, so it keeps the typed one.
            if (k < comprobadas.size())
                l.fila.entrega = comprobadas.at(k);
            ++k;
        }
        lineas.append(std::move(l));
    }
    m_modelo->fijar(std::move(lineas));
    actualizarResumen();
}

void frmImportarEntregas::mostrarDetalle()
{
    // With no current row, the label asks the user to pick one.
    const int fila = tblFilas->currentIndex().isValid() ? tblFilas->currentIndex().row() : -1;
    if (fila < 0 || fila >= m_modelo->rowCount()) {
        lblDetalle->setText(QStringLiteral("Elija una fila para ver aquí su comprobación completa."));
        return;
    }
    const ModeloImportacion::Linea &l = m_modelo->lineas().at(fila);
    lblDetalle->setText(QStringLiteral("Fila %1: %2").arg(l.fila.registro).arg(l.comprobacion()));
}

int frmImportarEntregas::aImportar() const
{
    int n = 0;
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        if (m_modelo->seImporta(i))
            ++n;
    }
    return n;
}

QString frmImportarEntregas::textoLimite() const
{
    const int existentes = m_comprobacion->filasExistentes();
    const int nuevas = aImportar();
    // The test counts the declaration's rows as they were when the dialog opened, plus the rows
    // that would be imported now.
    if (existentes + nuevas <= VectorEntregas::kMaxFilas)
        return QString();
    return QStringLiteral("La declaración tiene %1 y el fichero aporta %2: juntas pasan de %3, "
                          "el máximo que admite una declaración. No se importará ninguna; divida el fichero o "
                          "deje fuera las filas con errores.")
        .arg(cuantas(existentes, QStringLiteral("entrega exenta"), QStringLiteral("entregas exentas")),
             cantidad(nuevas), cantidad(VectorEntregas::kMaxFilas));
}

void frmImportarEntregas::actualizarResumen()
{
    const QList<ModeloImportacion::Linea> &lineas = m_modelo->lineas();
    int conErrores = 0;
    int noEntregas = 0;
    for (const ModeloImportacion::Linea &l : lineas) {
        // A non-delivery that is left out counts apart from the rest; an included one counts like
        // any other line. With 10 lines, 2 excluded non-deliveries and 3 with errors, the summary
        // reads 5 without errors, 3 with errors and 2 that are not deliveries.
        if (!l.esEntrega() && !m_modelo->incluirNoEntregas())
            ++noEntregas;
        else if (l.conErrores())
            ++conErrores;
    }
    const int entran = aImportar();
    QString texto;
    // Without a usable assignment the summary stays empty.
    if (m_lectura.columnas >= ColumnasEntregas::kDatos && m_asignacion.problema(m_lectura.columnas).isEmpty()) {
        texto = QStringLiteral("%1: %2 sin errores, %3 con errores")
                    .arg(cuantas(lineas.size(), QStringLiteral("fila"), QStringLiteral("filas")),
                         cantidad(lineas.size() - conErrores - noEntregas), cantidad(conErrores));
        if (noEntregas > 0)
            texto += noEntregas == 1 ? QStringLiteral(", 1 que no parece una entrega")
                                     : QStringLiteral(", %1 que no parecen entregas").arg(cantidad(noEntregas));
        texto += entran == 1 ? QStringLiteral(". Se importará 1 entrega")
                             : QStringLiteral(". Se importarán %1 entregas").arg(cantidad(entran));
        const int existentes = m_comprobacion->filasExistentes();
        if (existentes == 1)
            texto += QStringLiteral(" detrás de la que ya tiene la declaración");
        else if (existentes > 1)
            texto += QStringLiteral(" detrás de las %1 que ya tiene la declaración").arg(cantidad(existentes));
        texto += QLatin1Char('.');
        const QString limite = textoLimite();
        if (!limite.isEmpty())
            texto += QLatin1Char('\n') + limite;
    }
    lblResumen->setText(texto);
    // Importar needs at least one row to import; the row limit is enforced only in accept, so the
    // button stays enabled when the limit is passed.
    cmdImportar->setEnabled(!lineas.isEmpty() && entran > 0);
}

QList<ExemptDelivery> frmImportarEntregas::filasAImportar() const
{
    QList<ExemptDelivery> filas;
    const QList<ModeloImportacion::Linea> &lineas = m_modelo->lineas();
    for (int i = 0; i < lineas.size(); ++i) {
        // This is the same test as aImportar, so the count in the summary matches the rows handed
        // over.
        if (m_modelo->seImporta(i))
            filas.append(lineas.at(i).fila.entrega);
    }
    return filas;
}

void frmImportarEntregas::accept()
{
    const QString limite = textoLimite();
    // Over the limit, the message shows and the dialog stays open, so the user can leave rows out
    // and try again.
    if (!limite.isEmpty()) {
        Mensajes::mostrar(limite, Mensajes::Icono::Exclamacion);
        return;
    }
    QDialog::accept();
}

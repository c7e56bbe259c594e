#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/DeclaracionGuardada.h"
#include "store/ResultadoAlmacen.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class EscrituraEnSitio;
class EscrituraSegura;
class FicheroRegistros;
class MemoriaAlmacen;
class QFile;
struct PlanGuardado;

// The two store files and what can be done to them, without asking anyone:
// "Declaraciones.txt" (one 252-byte header per declaration ever saved, its
// record number being the declaration's identity) and
// "IdDeclaracionesExentas.txt" (120-byte delivery slots, each free or owned
// by one record number). Every change reaches both files as one: the
// records that change are written in place behind a journal, or, where a
// file is still to be made, both files are replaced whole. The file format
// is FormatoAlmacen's; what is kept between calls, MemoriaAlmacen's.
class AlmacenDeclaraciones
{
public:
    static inline const QString kDeclaraciones = QStringLiteral("Declaraciones.txt");
    static inline const QString kEntregas = QStringLiteral("IdDeclaracionesExentas.txt");
    // The bytes a change in place is about to overwrite, until it is done.
    static inline const QString kDiario = QStringLiteral("Declaraciones.txt.diario");

    // How a change reaches the files, when not the store's own way (in
    // place, or whole where a file is still to be made): a test compares the
    // bytes with those of replacing both files whole every time.
    using Escritor = std::function<int(const AlmacenDeclaraciones &almacen, const FicheroRegistros &cabeceras,
                                       const FicheroRegistros *huecos, int *sinConfirmar)>;
    // The owner field of a slot holds five digits.
    static constexpr int kMaximoDeclaraciones = 99999;

    using Fallo = FalloAlmacen;

    struct Listado
    {
        ResultadoAlmacen resultado;
        QList<DeclaracionGuardada> declaraciones; // active and readable, in file order
        bool danado = false; // some record could not be read; the others are listed
    };

    struct Leida
    {
        ResultadoAlmacen resultado;
        QString registro; // the 252 characters as stored, CR LF included
        DeclarationHeader cabecera;
    };

    struct Entregas
    {
        ResultadoAlmacen resultado;
        QList<ExemptDelivery> filas; // in slot order, owner filled in
        bool incompletas = false;    // a damaged slot of its own could not be read
        // The first slot whose owner cannot be told (out of step, or a tail
        // cut inside its owner), 0 when there is none: rows of any
        // declaration may be lost there.
        int primeraDudosa = 0;
    };

    // An empty folder means the program's data folder at the time of each
    // call. What the store keeps between calls is its own and its copies'.
    explicit AlmacenDeclaraciones(QString carpeta = {});

    void fijarEscritor(Escritor escritor) { m_escritor = std::move(escritor); }
    // Replaces both files whole (`huecos` when given): 0 or the system's
    // error number.
    int escribirEnteros(const FicheroRegistros &cabeceras, const FicheroRegistros *huecos, int *sinConfirmar) const;

    QString ruta(const QString &fichero) const;
    // Finishes or undoes a replacement of the pair that a crash cut short
    // (a save, or the conversion at start). Every other operation does this
    // first and refuses the pair with SinRecuperar when it cannot be done.
    ResultadoAlmacen recuperar() const;
    // Moves a journal that is not to be played (DiarioNoEncaja,
    // DiarioSinFichero) out of the way, so that the files are used as they
    // are; returns the name it now has beside them, empty when it could not
    // be moved (`error`).
    QString apartarDiario(int *error) const;
    // How the conversion at start replaces the pair: the working names of
    // the earlier releases, so that what they left is put right too.
    EscrituraSegura conversion() const;

    // Kept between calls while "Declaraciones.txt" is the same file with the
    // same size and times; a save or deletion made through this store brings
    // it up to date, a refused one or a journal found forgets it.
    Listado listar() const;
    // An active or deleted record in good order.
    Leida leer(int numero) const;
    Entregas leerEntregas(int numero) const;
    // Whether an active record has the same N.I.F., exercise and kind.
    ResultadoAlmacen buscarDuplicado(const DeclarationHeader &cabecera, bool *existe) const;

    // Writes the header (appended when `id` is 0, otherwise in place) and
    // hands the rows to the slots: the declaration's own and free slots in
    // file order first, surplus own slots freed, the rest appended.
    // `antesDeConfirmar`, when given, is called once the change is written
    // and before it is made to stand (a crash before then leaves the store
    // as it was): what must reach the disk before the store changes can be
    // made meanwhile and awaited there.
    ResultadoAlmacen guardar(const DeclarationHeader &cabecera, const QList<ExemptDelivery> &filas, int id,
                             int *numero, const std::function<void()> &antesDeConfirmar = {}) const;
    // Blanks the record up to the fax, keeps its print marks, marks it '*'.
    ResultadoAlmacen eliminar(int numero) const;

private:
    // Everything a save decides before writing: the record, its number,
    // the slots it takes and frees, both files as they are to be.
    ResultadoAlmacen planificar(const DeclarationHeader &cabecera, const QList<ExemptDelivery> &filas, int id,
                                PlanGuardado &plan) const;
    // Writes what `plan` changed; the kept index and listing follow it.
    ResultadoAlmacen ejecutar(PlanGuardado &plan, const std::function<void()> &antesDeConfirmar) const;

    EscrituraSegura escritura() const;
    EscrituraEnSitio diario() const;
    ResultadoAlmacen cargar(const QString &fichero, int longitud, FicheroRegistros &destino) const;
    // As cargar(), but looked at through `mapa` where the system keeps the
    // file: `destino` reads it while `mapa` stays open.
    ResultadoAlmacen mapear(const QString &fichero, int longitud, QFile &mapa, FicheroRegistros &destino) const;
    // Writes what changed in `cabeceras` (header `numero` only, or a cut
    // tail closed too) and, when given, `huecos`; 0 or the system's error
    // number. The kept listing follows what was written.
    int escribir(const FicheroRegistros &cabeceras, int numero, const FicheroRegistros *huecos,
                 int *sinConfirmar, const std::function<void()> &antesDeConfirmar = {}) const;
    int escribirFicheros(const FicheroRegistros &cabeceras, const FicheroRegistros *huecos, int *sinConfirmar,
                         const std::function<void()> &antesDeConfirmar) const;
    Listado leerListado() const;
    // Before anything is played back or set aside, the files may go back to
    // bytes with the sizes and times they had: nothing kept stands for them.
    void olvidarLoGuardado() const;

    QString m_carpeta;
    Escritor m_escritor;
    // Shared with the store's copies, which work on the same files; changed
    // by const operations as the files are.
    std::shared_ptr<MemoriaAlmacen> m_memoria;
};

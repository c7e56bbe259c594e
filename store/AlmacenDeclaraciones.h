#pragma once

#include "sheet/DeclarationHeader.h"
#include "sheet/ExemptDelivery.h"
#include "store/DeclaracionGuardada.h"

#include <QList>
#include <QString>

class EscrituraEnSitio;
class EscrituraSegura;
class FicheroRegistros;
class QFile;

// The two store files and what can be done to them, without asking anyone:
// "Declaraciones.txt" (one 252-byte header per declaration ever saved, its
// record number being the declaration's identity) and
// "IdDeclaracionesExentas.txt" (120-byte delivery slots, each free or owned
// by one record number). Every change reaches both files as one: the
// records that change are written in place behind a journal, or, where a
// file is still to be made, both files are replaced whole.
class AlmacenDeclaraciones
{
public:
    static inline const QString kDeclaraciones = QStringLiteral("Declaraciones.txt");
    static inline const QString kEntregas = QStringLiteral("IdDeclaracionesExentas.txt");
    // The bytes a change in place is about to overwrite, until it is done.
    static inline const QString kDiario = QStringLiteral("Declaraciones.txt.diario");

    // How changes reach the files. Both give the same bytes; replacing
    // whole files costs the size of the store and stays for comparison.
    enum class Escritura { EnSitio, Completa };
    // The owner field of a slot holds five digits.
    static constexpr int kMaximoDeclaraciones = 99999;

    enum class Fallo {
        Ninguno,
        Archivo,        // a file could not be read or written (`codigo` = system error)
        RegistroDanado, // the record asked for is damaged, missing or deleted
        Caracteres,     // a value holds a character the files cannot keep
        Limite,         // no record number left
        FicheroDanado,  // no record number left because damaged bytes take them up
        SinRecuperar,   // a save or conversion cut short could not be put right: the
                        // files may disagree and are not used (`codigo` = system error)
        DiarioNoEncaja, // the journal of a save cut short was not made for the files
                        // there now (they were replaced since, say): it is not played,
                        // and the files are not used until it is set aside
        DiarioSinFichero // a file the journal repairs is missing (`detalle`: its name):
                         // likewise, until the journal is set aside
    };

    struct Resultado
    {
        Fallo fallo = Fallo::Ninguno;
        int codigo = 0;
        QString detalle;
        // A change that is in the files, but whose last step the disk refused
        // to confirm (the system error): a power cut could still undo it.
        int sinConfirmar = 0;
        bool ok() const { return fallo == Fallo::Ninguno; }
    };

    struct Listado
    {
        Resultado resultado;
        QList<DeclaracionGuardada> declaraciones; // active and readable, in file order
        bool danado = false; // some record could not be read; the others are listed
    };

    struct Leida
    {
        Resultado resultado;
        QString registro; // the 252 characters as stored, CR LF included
        DeclarationHeader cabecera;
    };

    struct Entregas
    {
        Resultado resultado;
        QList<ExemptDelivery> filas; // in slot order, owner filled in
        bool incompletas = false;    // a damaged slot of its own could not be read
        // The first slot whose owner cannot be told (out of step, or a tail
        // cut inside its owner), 0 when there is none: rows of any
        // declaration may be lost there.
        int primeraDudosa = 0;
    };

    // An empty folder means the program's data folder at the time of each call.
    explicit AlmacenDeclaraciones(QString carpeta = {}, Escritura escritura = Escritura::EnSitio);

    QString ruta(const QString &fichero) const;
    // Finishes or undoes a replacement of the pair that a crash cut short
    // (a save, or the conversion at start). Every other operation does this
    // first and refuses the pair with SinRecuperar when it cannot be done.
    Resultado recuperar() const;
    // Moves a journal that is not to be played (DiarioNoEncaja,
    // DiarioSinFichero) out of the way, so that the files are used as they
    // are; returns the name it now has beside them, empty when it could not
    // be moved (`error`).
    QString apartarDiario(int *error) const;
    // How the conversion at start replaces the pair: the working names of
    // the earlier releases, so that what they left is put right too.
    EscrituraSegura conversion() const;

    // Kept between calls while "Declaraciones.txt" is the same file with the
    // same size and times; a save or deletion made here brings it up to
    // date, a refused one or a journal found forgets it.
    Listado listar() const;
    // An active or deleted record in good order.
    Leida leer(int numero) const;
    Entregas leerEntregas(int numero) const;
    // Whether an active record has the same N.I.F., exercise and kind.
    Resultado buscarDuplicado(const DeclarationHeader &cabecera, bool *existe) const;

    // Writes the header (appended when `id` is 0, otherwise in place) and
    // hands the rows to the slots: the declaration's own and free slots in
    // file order first, surplus own slots freed, the rest appended.
    Resultado guardar(const DeclarationHeader &cabecera, const QList<ExemptDelivery> &filas, int id,
                      int *numero) const;
    // Blanks the record up to the fax, keeps its print marks, marks it '*'.
    Resultado eliminar(int numero) const;

private:
    EscrituraSegura escritura() const;
    EscrituraEnSitio diario() const;
    Resultado cargar(const QString &fichero, int longitud, FicheroRegistros &destino) const;
    // As cargar(), but looked at through `mapa` where the system keeps the
    // file: `destino` reads it while `mapa` stays open.
    Resultado mapear(const QString &fichero, int longitud, QFile &mapa, FicheroRegistros &destino) const;
    // Writes what changed in `cabeceras` (header `numero` only, or a cut
    // tail closed too) and, when given, `huecos`; 0 or the system's error
    // number. The kept listing follows what was written.
    int escribir(const FicheroRegistros &cabeceras, int numero, const FicheroRegistros *huecos,
                 int *sinConfirmar) const;
    int escribirFicheros(const FicheroRegistros &cabeceras, const FicheroRegistros *huecos, int *sinConfirmar) const;
    void anotarEnListado(const FicheroRegistros &cabeceras, int numero, bool escrito) const;
    Listado leerListado() const;

    QString m_carpeta;
    Escritura m_escritura;
};

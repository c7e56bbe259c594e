#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Every message box and warning beep of the program goes through here, so
// logic without widgets can ask the user and tests can answer in its place.
class Mensajes
{
public:
    enum class Icono { Ninguno, Informacion, Exclamacion, Error, Pregunta };
    enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };
    enum class Respuesta { Aceptar, Cancelar, Si, No };

    struct Mensaje
    {
        QString texto;
        QString titulo;
        Icono icono = Icono::Ninguno;
        Botones botones = Botones::Aceptar;
        Respuesta porDefecto = Respuesta::Aceptar;
        // Captions that replace the buttons' own, in the order of `botones`
        // ("Recuperar" for Yes, say); the answers stay Si, No and Cancelar.
        QStringList rotulos = {};
    };

    class Presentador
    {
    public:
        virtual ~Presentador() = default;
        virtual Respuesta mostrar(const Mensaje &mensaje) = 0;
        virtual void pitar() = 0;
    };

    static Respuesta mostrar(const Mensaje &mensaje);
    // A message box under the application title.
    static Respuesta mostrar(const QString &texto, Icono icono, Botones botones = Botones::Aceptar,
                             Respuesta porDefecto = Respuesta::Aceptar);
    static void pitar();

    // Takes ownership; returns the previous presenter.
    static std::unique_ptr<Presentador> instalar(std::unique_ptr<Presentador> presentador);
};

/*
 * Builds seeded, repeatable dot-cloud texts. declarante draws a declarant from its own generator.
 * documento draws acquirer records from a second generator until the document reaches a minimum
 * length. pagina cuts that document into 14 chunks of 1165 characters and puts cabecera's
 * 128-character header, "401" and a length field before each chunk. All bytes are Windows-1252: Ñ
 * is the single byte 0xD1 in names and headers, and it is written as a character reference inside
 * the document.
 */
#include "TextosNube.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// pagina asks documento for at least 14 × 1165 = 16310 characters, so each of the 14 chunks it
// emits is full.
constexpr int kTrozo = 1165;
constexpr int kTrozosPagina = 14;
// Longest name produced: empresa truncates to it and letrasAlAzar draws up to it; the header keeps
// only the last 60 characters.
constexpr int kAnchoNombre = 75;

// Names as the sheet keeps them: capitals without accents, Ñ kept (it
// reaches the document as a character reference), digits and "-,. ".
const char *const kApellidos[] = {
    "GARCIA", "RODRIGUEZ", "GONZALEZ", "FERNANDEZ", "LOPEZ", "MARTINEZ", "SANCHEZ", "PEREZ", "GOMEZ",
    "MARTIN", "JIMENEZ", "RUIZ", "HERNANDEZ", "DIAZ", "MORENO", "MUÑOZ", "ALVAREZ", "ROMERO", "ALONSO",
    "GUTIERREZ", "NAVARRO", "TORRES", "DOMINGUEZ", "VAZQUEZ", "RAMOS", "GIL", "RAMIREZ", "SERRANO",
    "BLANCO", "MOLINA", "MORALES", "SUAREZ", "ORTEGA", "DELGADO", "CASTRO", "ORTIZ", "RUBIO", "MARIN",
    "SANZ", "NUÑEZ", "IGLESIAS", "MEDINA", "GARRIDO", "CORTES", "CASTILLO", "SANTOS", "LOZANO",
    "GUERRERO", "CANO", "PRIETO", "MENDEZ", "CRUZ", "CALVO", "GALLEGO", "VIDAL", "LEON", "HERRERA",
    "MARQUEZ", "PEÑA", "FLORES", "CABRERA", "CAMPOS", "VEGA", "FUENTES", "CARRASCO", "DIEZ",
    "CABALLERO", "REYES", "NIETO", "AGUILAR", "PASCUAL", "SANTANA", "HERRERO", "LORENZO", "MONTERO",
    "HIDALGO", "GIMENEZ", "IBAÑEZ", "FERRER", "DURAN", "SANTIAGO", "BENITEZ", "MORA", "VICENTE",
    "ARIAS", "VARGAS", "CARMONA", "CRESPO", "ROMAN", "PASTOR", "SOTO", "SAEZ", "VELASCO", "MOYA",
    "SOLER", "PARRA", "ESTEBAN", "BRAVO", "GALLARDO", "ROJAS", "BETANCOR", "QUINTANA", "PADRON",
    "RIVERO", "ALMEIDA", "OJEDA", "ACOSTA", "TRUJILLO", "DEL PINO", "DE LA NUEZ", "AFONSO", "PLASENCIA",
    "CASTELLANO", "HENRIQUEZ", "VALERON", "ARMAS", "PERDOMO", "UMPIERREZ", "TOLEDO", "YANES", "MESA",
    "CURBELO", "FALCON", "SOSA", "ALAMO", "GODOY", "LUJAN", "BRITO", "MACHIN", "OLIVA", "NODA",
};

const char *const kNombresPila[] = {
    "JOSE", "ANTONIO", "MANUEL", "FRANCISCO", "JUAN", "DAVID", "JOSE ANTONIO", "JOSE LUIS", "JESUS",
    "JAVIER", "CARLOS", "MIGUEL", "PEDRO", "ALEJANDRO", "RAFAEL", "FERNANDO", "PABLO", "SERGIO", "JORGE",
    "LUIS", "ALBERTO", "JUAN CARLOS", "JOSE MANUEL", "ANGEL", "DOMINGO", "AGUSTIN", "CANDIDO", "ACORAN",
    "MARIA CARMEN", "MARIA", "CARMEN", "ANA MARIA", "LAURA", "ISABEL", "MARIA PILAR", "JOSEFA",
    "ROSA MARIA", "CRISTINA", "MARTA", "LUCIA", "MARIA DOLORES", "ELENA", "PATRICIA", "SARA", "NURIA",
    "BEGOÑA", "MONTSERRAT", "YURENA", "CANDELARIA", "NIEVES", "IRIA", "MARIA DEL PINO", "ESTHER",
};

const char *const kActividades[] = {
    "TRANSPORTES", "DISTRIBUCIONES", "GASOLEOS", "COMBUSTIBLES", "PESQUERA", "PESQUERIAS", "NAVIERA",
    "AGRICOLA", "CONSTRUCCIONES", "EXCAVACIONES", "SUMINISTROS", "TALLERES", "SERVICIOS PORTUARIOS",
    "INVERNADEROS", "EMPAQUETADOS", "CULTIVOS", "FRUTAS Y HORTALIZAS", "MAQUINARIA", "ARIDOS",
    "HORMIGONES", "GRUAS", "AUTOBUSES", "CARGA AEREA", "AVICOLA", "GANADERA", "MARMOLES", "BODEGAS",
    "PLATANERA", "TOMATERA", "EXPLOTACIONES AGRICOLAS", "MOVIMIENTOS DE TIERRA", "ASFALTOS",
    "LUBRICANTES", "REMOLCADORES", "ACUICULTURA", "SALINAS", "RIEGOS", "VIVEROS", "CANTERAS",
    "ALQUILER DE MAQUINARIA", "LOGISTICA", "MUDANZAS", "TAXIS", "AMBULANCIAS", "GRANJA", "QUESERIA",
};

const char *const kLugares[] = {
    "LOS LLANOS", "EL PUERTO", "LA VEGA", "SAN ISIDRO", "SANTA LUCIA", "VALLE ALTO", "PUNTA BRAVA",
    "LAS MERCEDES", "EL CARDONAL", "LA ESPERANZA", "EL MOLINO", "TRES PALMAS", "DEL NORTE", "DEL SUR",
    "ATLANTICO", "INSULAR", "DEL ESTE", "LA CALETA", "EL GOLFO", "LAS SALINAS", "LA MONTAÑETA",
    "EL TABLERO", "LOS CRISTIANOS", "LA ALDEA", "EL PASO", "VALLESECO", "LOMO BLANCO", "CASILLAS",
    "ARGUINEGUIN", "TIAGUA", "LA FUENTE", "EL RINCON", "ISLAS", "LA CUMBRE", "MONTAÑA ROJA",
};

const char *const kFormas[] = {
    "SL", "SL", "SL", "SA", "SA", "SLU", "SCL", "SC", "CB", "SAT", "SLL", "S.L.", "S.A.",
    "SOCIEDAD COOPERATIVA",
};

const char *const kSilabas[] = {
    "TRANS", "AGRO", "NAVI", "CAN", "MAR", "SUR", "NOR", "DIS", "GAS", "TEC", "MA", "RI", "VEL", "ON",
    "TA", "LU", "BRI", "SA", "TRO", "FER", "ZA", "QUI", "PORT", "MED", "ISLA", "ON", "ER", "AR",
};

const char *const kPosiciones[] = {
    "2710194300", "2710194300", "2710194300", "2710194600", "2710194600", "2710124500", "2710124500",
    "2710193100", "2711210000", "2710194700", "2710194800", "2710192100", "2710201100", "2711121100",
    "2711129400", "2710122100", "2710196800", "2711190000",
};

// Indexed by the number modulo 23: 12345678 % 23 = 14 picks Z.
const char kLetrasDni[] = "TRWAGMYFPDXBNJZSQVHLCKE";

// Picks one entry, in Windows-1252 as the program's texts are.
template <std::size_t N>
QByteArray elegir(QRandomGenerator &azar, const char *const (&lista)[N])
{
    // Uniform pick; the replace turns each Ñ, as the compiler stores these literals, into the
    // single byte 0xD1.
    return QByteArray(lista[azar.bounded(int(N))]).replace("Ñ", "\xd1");
}

QByteArray cifras(QRandomGenerator &azar, int cuantas)
{
    // Each digit is drawn on its own, so leading zeros do occur in the text.
    QByteArray texto;
    for (int i = 0; i < cuantas; ++i)
        texto += char('0' + azar.bounded(10));
    return texto;
}

// An identifier of one of the kinds the sheet accepts, with its check character.
QByteArray nif(QRandomGenerator &azar)
{
    // Half the identifiers are eight digits and a letter, a tenth a prefix letter, seven digits
    // and a letter, and the rest an entity code.
    const int clase = azar.bounded(100);
    if (clase < 50) {
        const QByteArray numero = cifras(azar, 8);
        // toInt ignores leading zeros, so 00123456 is taken as 123456 for the remainder.
        return numero + kLetrasDni[numero.toInt() % 23];
    }
    if (clase < 60) {
        const int prefijo = azar.bounded(3);
        const QByteArray numero = cifras(azar, 7);
        // The prefix's index (0 for X, 1 for Y, 2 for Z) goes before the seven digits to form the
        // eight-digit number whose remainder modulo 23 picks the letter.
        return "XYZ"[prefijo] + numero + kLetrasDni[(QByteArray::number(prefijo) + numero).toInt() % 23];
    }
    // Entities: sums of the digits in odd places doubled, even places as they are.
    const char letra = "ABBBBBBBBEFGHJNPQRSUVW"[azar.bounded(22)];
    const QByteArray numero = cifras(azar, 7);
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = numero[i] - '0';
        // Positions 0, 2, 4 and 6 are doubled and their digits summed: d = 7 gives 14, which adds
        // 1 + 4 = 5.
        suma += (i % 2 == 0) ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    // Brings the sum up to the next multiple of ten: a sum of 23 gives 7, and a sum of 30 gives 0.
    const int control = (10 - suma % 10) % 10;
    const bool conLetra = QByteArray("NPQRSW").contains(letra);
    // N, P, Q, R, S and W take a check letter (control 0 gives J, 1 gives A); the others take the
    // control digit.
    return letra + numero + (conLetra ? char("JABCDEFGHI"[control]) : char('0' + control));
}

// Joins words with blanks. A braced list is evaluated left to right, so the
// same seed gives the same names with every compiler.
QByteArray unir(std::initializer_list<QByteArray> palabras)
{
    QByteArray texto;
    for (const QByteArray &palabra : palabras)
        texto += (texto.isEmpty() ? QByteArray() : QByteArray(" ")) + palabra;
    return texto;
}

QByteArray persona(QRandomGenerator &azar)
{
    // Two surnames and then a given name, drawn in that order.
    return unir({elegir(azar, kApellidos), elegir(azar, kApellidos), elegir(azar, kNombresPila)});
}

QByteArray marca(QRandomGenerator &azar)
{
    QByteArray palabra;
    // Two or three syllables joined with no blank.
    for (int i = 0, n = 2 + azar.bounded(2); i < n; ++i)
        palabra += elegir(azar, kSilabas);
    return palabra;
}

QByteArray siglas(QRandomGenerator &azar)
{
    QByteArray letras;
    for (int i = 0; i < 3; ++i)
        letras += char('A' + azar.bounded(26));
    return letras;
}

QByteArray empresa(QRandomGenerator &azar)
{
    QByteArray nombre;
    // Eight patterns, each equally likely; the legal form is added afterwards.
    switch (azar.bounded(8)) {
    case 0:
        nombre = unir({elegir(azar, kActividades), elegir(azar, kApellidos), elegir(azar, kApellidos)});
        break;
    case 1:
        nombre = unir({elegir(azar, kActividades), "HERMANOS", elegir(azar, kApellidos)});
        break;
    case 2:
        nombre = unir({elegir(azar, kApellidos), "E HIJOS"});
        break;
    case 3:
        nombre = unir({elegir(azar, kActividades), elegir(azar, kLugares)});
        break;
    case 4:
        nombre = unir({marca(azar), elegir(azar, kActividades)});
        break;
    case 5:
        nombre = unir({elegir(azar, kActividades), marca(azar), cifras(azar, 4)});
        break;
    case 6:
        nombre = unir({siglas(azar), elegir(azar, kActividades), elegir(azar, kLugares)});
        break;
    default:
        nombre = unir({"COOPERATIVA", elegir(azar, kActividades), elegir(azar, kLugares)});
        break;
    }
    // Truncating to 75 characters can cut the form or a word short.
    return unir({nombre, elegir(azar, kFormas)}).left(kAnchoNombre);
}

// Letters of the sheet's set drawn at random, of any length: the worst case
// for the packer, with no letter more frequent than another.
QByteArray letrasAlAzar(QRandomGenerator &azar)
{
    static const QByteArray permitidas = "ABCDEFGHIJKLMN\xd1OPQRSTUVWXYZ0123456789-,. ";
    QByteArray texto;
    // 15 to 75 characters from the 41 allowed; trimming blanks at either end can leave fewer than
    // 15.
    for (int i = 0, n = 15 + azar.bounded(kAnchoNombre - 14); i < n; ++i)
        texto += permitidas[azar.bounded(int(permitidas.size()))];
    return texto.trimmed();
}

QByteArray nombre(QRandomGenerator &azar, TextosNube::Nombres nombres)
{
    if (nombres == TextosNube::Nombres::AlAzar)
        return letrasAlAzar(azar);
    // With Reales, one name in three is a person and the rest are companies.
    return azar.bounded(3) == 0 ? persona(azar) : empresa(azar);
}

// As the submission document writes it: Ñ as its decimal character reference.
QByteArray comoDocumento(const QByteArray &texto)
{
    // Copied first because replace changes its own object; each Ñ grows from one byte to six.
    QByteArray resultado = texto;
    return resultado.replace('\xd1', "&#209;");
}

// Amounts spread over several orders of magnitude, as real deliveries are.
QByteArray importe(QRandomGenerator &azar)
{
    // One to seven leading digits, the first never 0, then two more: cifrasEnteras = 3 gives a
    // string such as 51234.
    const int cifrasEnteras = 1 + azar.bounded(7);
    QByteArray centimos = QByteArray::number(1 + azar.bounded(9));
    centimos += cifras(azar, cifrasEnteras - 1);
    centimos += cifras(azar, 2);
    return centimos;
}

QByteArray justificante(QRandomGenerator &azar)
{
    // Twelve digits: the fixed five-digit prefix followed by seven random ones.
    const QByteArray doce = "73802" + cifras(azar, 7);
    const int resto = int(doce.toLongLong() % 7);
    // The thirteenth digit is (7 − remainder) mod 7: a remainder of 3 gives 4, and a remainder of
    // 0 gives 0.
    return doce + char('0' + (resto == 0 ? 0 : 7 - resto));
}

} // namespace

TextosNube::Declarante TextosNube::declarante(unsigned semilla)
{
    // A generator of its own, seeded apart from documento's, so documento and pagina can each call
    // this for the same declarant without shifting the acquirer draws.
    QRandomGenerator azar(semilla * 7919u + 17u);
    Declarante quien;
    quien.nif = nif(azar);
    quien.nombre = empresa(azar);
    quien.justificante = justificante(azar);
    return quien;
}

QByteArray TextosNube::documento(unsigned semilla, Nombres nombres, int largoMinimo)
{
    const Declarante quien = declarante(semilla);
    QRandomGenerator azar(semilla);
    // The name goes through comoDocumento here, whereas cabecera writes it as raw bytes.
    QByteArray texto = "<DEC ADM=\"35001\" NDE=\"" + quien.justificante +
                       "\" MOD=\"738\" ANY=\"2020\" PER=\"0A\" FIM=\"15032020\" COM=\"\" SUS=\"\" VER=\"4.5.0\">"
                       " <OTP SEC=\"1\" TPE=\"SP\" NIF=\"" + quien.nif + "\" NRS=\"" + comoDocumento(quien.nombre) +
                       "\" SVP=\"CL\" NVP=\"LEON Y CASTILLO\" NPK=\"24\" ESC=\"\" PIS=\"3\" PUE=\"B\" "
                       "TEL=\"928123456\" POP=\"35\" CMU=\"16\" CP=\"35001\" PAI= \"ES\"/>";
    // A distributor delivers to many acquirers, some of them more than once.
    QList<QPair<QByteArray, QByteArray>> clientes;
    // Whole records are appended until the minimum is reached, so the result runs past it by up to
    // one record, and then by the closing tag.
    while (texto.size() < largoMinimo) {
        QPair<QByteArray, QByteArray> cliente;
        // After the first acquirer, one record in four repeats an earlier one chosen uniformly;
        // repeats are not added to the list again.
        if (!clientes.isEmpty() && azar.bounded(4) == 0) {
            cliente = clientes[azar.bounded(int(clientes.size()))];
        } else {
            cliente.first = nif(azar);
            cliente.second = comoDocumento(nombre(azar, nombres));
            clientes.append(cliente);
        }
        const QByteArray posicion = elegir(azar, kPosiciones);
        texto += " <INF NIF=\"" + cliente.first + "\" NRS=\"" + cliente.second + "\" PE=\"" + posicion +
                 "\" IMP=\"" + importe(azar) + "\"/>";
    }
    return texto + "</DEC>";
}

QByteArray TextosNube::cabecera(const Declarante &quien, int trozos, int trozo)
{
    // Zero-padded to two digits; rightJustified does not truncate, so a count above 99 would make
    // the header longer than 128 characters.
    const QByteArray veces = QByteArray::number(trozos).rightJustified(2, '0');
    const QByteArray numero = QByteArray::number(trozo).rightJustified(2, '0');
    // 10 + 10 (padded N.I.F.) + 60 (last 60 of the name) + 13 + 2 + 2 + 2 + 13 + 3 + 4 + 1 + 6 + 2
    // = 128 characters.
    return "4000128738" + quien.nif.leftJustified(10, ' ') + quien.nombre.right(60).leftJustified(60, ' ') +
           quien.justificante + "00" + veces + numero + quien.justificante + "738" + "2020" + " " + "040500" + "00";
}

QList<QByteArray> TextosNube::pagina(unsigned semilla, Nombres nombres)
{
    const QByteArray doc = documento(semilla, nombres, kTrozo * kTrozosPagina);
    // The document's chunk count rounded up; documento returns at least 16316 characters, so this
    // is at least 15, yet only the first 14 chunks are emitted.
    const int trozos = int((doc.size() + kTrozo - 1) / kTrozo);
    const Declarante quien = declarante(semilla);
    QList<QByteArray> textos;
    for (int k = 0; k < kTrozosPagina; ++k) {
        const QByteArray trozo = doc.mid(qsizetype(k) * kTrozo, kTrozo);
        // The +7 counts "401" and this four-digit field: 1165 + 7 = 1172, and 128 + 3 + 4 + 1165 =
        // 1300 = kLargoTexto.
        const QByteArray largo = QByteArray::number(trozo.size() + 7).rightJustified(4, '0');
        textos.append(cabecera(quien, trozos, k + 1) + "401" + largo + trozo);
    }
    return textos;
}

QByteArray TextosNube::fixture(const QString &nombre)
{
    QFile fichero(QStringLiteral(FIXTURES "/") + nombre);
    // A fixture that cannot be opened ends the run through qFatal instead of returning empty
    // bytes.
    if (!fichero.open(QIODevice::ReadOnly))
        qFatal("No se puede leer %s", qPrintable(fichero.fileName()));
    return fichero.readAll();
}

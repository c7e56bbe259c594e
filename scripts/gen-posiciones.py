#!/usr/bin/env python3
"""Writes data/Datos/PosicionesEstadisticas.txt and data/Datos/DescPosEst.txt.

Both are fixed-record files sorted by code: a position record of 404 bytes and
one or more description records of 106 bytes for each fuel listed in
POSICIONES below. Every position is offered ("S") and valid from DESDE to
HASTA. Positions flagged otherwise or expired belong in the tests' own small
tables, not here.

Usage: python3 scripts/gen-posiciones.py [output folder]
"""

import pathlib
import re
import sys
import textwrap

DESDE = "20170101"
HASTA = "99991231"
LINEA_DESCRIPCION = 75

# Fuels of chapter 27 of the Combined Nomenclature (ten-digit statistical
# positions) that a delivery declared on this form can carry.
POSICIONES = [
    ("2710122100", "Aceites ligeros de petróleo: white spirit (espíritu de petróleo)."),
    ("2710122500", "Aceites ligeros de petróleo: las demás gasolinas especiales."),
    ("2710123100", "Aceites ligeros de petróleo: gasolina de aviación."),
    ("2710124100", "Aceites ligeros de petróleo: gasolinas de motor con un contenido de "
                   "plomo inferior o igual a 0,013 g por litro y un índice de octano "
                   "(RON) inferior a 95."),
    ("2710124500", "Aceites ligeros de petróleo: gasolinas de motor con un contenido de "
                   "plomo inferior o igual a 0,013 g por litro y un índice de octano "
                   "(RON) superior o igual a 95 pero inferior a 98."),
    ("2710124900", "Aceites ligeros de petróleo: gasolinas de motor con un contenido de "
                   "plomo inferior o igual a 0,013 g por litro y un índice de octano "
                   "(RON) superior o igual a 98."),
    ("2710125000", "Aceites ligeros de petróleo: las demás gasolinas de motor, con un "
                   "contenido de plomo superior a 0,013 g por litro."),
    ("2710127000", "Aceites ligeros de petróleo: carburorreactores tipo gasolina."),
    ("2710129000", "Los demás aceites ligeros de petróleo y preparaciones."),
    ("2710192100", "Aceites medios de petróleo: carburorreactores tipo queroseno "
                   "(combustible de aviación)."),
    ("2710192500", "Aceites medios de petróleo: los demás querosenos."),
    ("2710192900", "Los demás aceites medios de petróleo y preparaciones."),
    ("2710194300", "Aceites pesados de petróleo: gasóleo con un contenido de azufre "
                   "inferior o igual al 0,001 % en peso."),
    ("2710194600", "Aceites pesados de petróleo: gasóleo con un contenido de azufre "
                   "superior al 0,001 % pero inferior o igual al 0,002 % en peso."),
    ("2710194700", "Aceites pesados de petróleo: gasóleo con un contenido de azufre "
                   "superior al 0,002 % pero inferior o igual al 0,1 % en peso."),
    ("2710194800", "Aceites pesados de petróleo: gasóleo con un contenido de azufre "
                   "superior al 0,1 % en peso."),
    ("2710196200", "Aceites pesados de petróleo: fueloil con un contenido de azufre "
                   "inferior o igual al 0,1 % en peso."),
    ("2710196400", "Aceites pesados de petróleo: fueloil con un contenido de azufre "
                   "superior al 0,1 % pero inferior o igual al 1 % en peso."),
    ("2710196800", "Aceites pesados de petróleo: fueloil con un contenido de azufre "
                   "superior al 1 % en peso."),
    ("2710201100", "Aceites de petróleo que contengan biodiésel: gasóleo con un "
                   "contenido de azufre inferior o igual al 0,001 % en peso."),
    ("2710201600", "Aceites de petróleo que contengan biodiésel: gasóleo con un "
                   "contenido de azufre superior al 0,001 % pero inferior o igual al "
                   "0,1 % en peso."),
    ("2710201900", "Aceites de petróleo que contengan biodiésel: gasóleo con un "
                   "contenido de azufre superior al 0,1 % en peso."),
    ("2710203200", "Aceites de petróleo que contengan biodiésel: fueloil con un "
                   "contenido de azufre inferior o igual al 0,5 % en peso."),
    ("2710203800", "Aceites de petróleo que contengan biodiésel: fueloil con un "
                   "contenido de azufre superior al 0,5 % en peso."),
    ("2710209000", "Los demás aceites de petróleo que contengan biodiésel."),
    ("2711110000", "Gas natural licuado."),
    ("2711121100", "Propano licuado de pureza superior o igual al 99 %, para utilizar "
                   "como carburante o como combustible."),
    ("2711121900", "Propano licuado de pureza superior o igual al 99 %, para otros usos."),
    ("2711129400", "Propano licuado de pureza superior al 90 % pero inferior al 99 %."),
    ("2711129700", "Los demás propanos licuados."),
    ("2711139100", "Butanos licuados de pureza superior al 90 % pero inferior al 95 %."),
    ("2711139700", "Los demás butanos licuados."),
    ("2711190000", "Los demás gases de petróleo licuados, incluidas las mezclas de "
                   "propano y butano (gases licuados del petróleo, GLP)."),
    ("2711210000", "Gas natural en estado gaseoso."),
]


def codigo(code: str) -> str:
    return code.ljust(10)


def registro_posicion(code: str) -> str:
    # Flags at 26 and 27 and the item groups from 29 are not used by the
    # program; they are left blank.
    rec = codigo(code) + DESDE + HASTA + "  " + "S" + " " * (402 - 29) + "\r\n"
    assert len(rec) == 404
    return rec


def registros_descripcion(code: str, text: str) -> list[str]:
    # A no-break space keeps a figure and its unit ("0,1 %", "0,013 g") on one line.
    text = re.sub(r"(\d) (%|g )", "\\1\u00a0\\2", text)
    lines = [line.replace("\u00a0", " ") for line in
             textwrap.wrap(text, LINEA_DESCRIPCION, break_long_words=False,
                           break_on_hyphens=False)]
    recs = []
    for line in lines:
        if len(line) > LINEA_DESCRIPCION:
            sys.exit(f"{code}: a word longer than a description line")
        rec = codigo(code) + DESDE + HASTA + "  " + "S" + line.ljust(LINEA_DESCRIPCION) + "\r\n"
        assert len(rec) == 106
        recs.append(rec)
    return recs


def main() -> None:
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "data" / "Datos"
    codes = [c for c, _ in POSICIONES]
    for c in codes:
        if not c.isdigit() or len(c) not in (4, 6, 8, 10):
            sys.exit(f"bad position code {c!r}")
    if len(set(codes)) != len(codes):
        sys.exit("repeated position code")
    # The program stops its search at the first code above the one sought,
    # so both files must be in ascending code order.
    posiciones = sorted(POSICIONES, key=lambda p: codigo(p[0]))

    pos = "".join(registro_posicion(c) for c, _ in posiciones)
    desc = [r for c, t in posiciones for r in registros_descripcion(c, t)]
    out.mkdir(parents=True, exist_ok=True)
    (out / "PosicionesEstadisticas.txt").write_bytes(pos.encode("cp1252"))
    (out / "DescPosEst.txt").write_bytes("".join(desc).encode("cp1252"))
    print(f"PosicionesEstadisticas.txt: {len(posiciones)} records")
    print(f"DescPosEst.txt: {len(desc)} records")


if __name__ == "__main__":
    main()

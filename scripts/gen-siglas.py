#!/usr/bin/env python3
"""Writes data/Datos/Siglas.txt, the street types with their two-letter codes.

Usage: python3 scripts/gen-siglas.py [output folder]
"""

import pathlib
import sys

ALLOWED = set("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ0123456789-,. ")

# The usual two-letter abbreviations of Spanish street types.
SIGLAS = [
    ("AL", "ALAMEDA"),
    ("AU", "AUTOVIA"),
    ("AP", "AUTOPISTA"),
    ("AV", "AVENIDA"),
    ("BJ", "BAJADA"),
    ("BL", "BLOQUE"),
    ("BO", "BARRIO"),
    ("BR", "BARRANCO"),
    ("CA", "CAÑADA"),
    ("CJ", "CALLEJON"),
    ("CL", "CALLE"),
    ("CM", "CAMINO"),
    ("CO", "COLONIA"),
    ("CR", "CARRETERA"),
    ("CS", "CASERIO"),
    ("CT", "CUESTA"),
    ("DS", "DISEMINADO"),
    ("ED", "EDIFICIO"),
    ("GL", "GLORIETA"),
    ("GR", "GRUPO"),
    ("GV", "GRAN VIA"),
    ("LG", "LUGAR"),
    ("MC", "MERCADO"),
    ("MU", "MUELLE"),
    ("PB", "POBLADO"),
    ("PD", "PARTIDA"),
    ("PG", "POLIGONO"),
    ("PJ", "PASAJE"),
    ("PQ", "PARQUE"),
    ("PR", "PROLONGACION"),
    ("PS", "PASEO"),
    ("PT", "PUERTO"),
    ("PU", "PUENTE"),
    ("PZ", "PLAZA"),
    ("RB", "RAMBLA"),
    ("RC", "RINCON"),
    ("RD", "RONDA"),
    ("SD", "SENDA"),
    ("TR", "TRAVESIA"),
    ("UR", "URBANIZACION"),
    ("VR", "VEREDA"),
]


def main() -> None:
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "data" / "Datos"
    codes = [c for c, _ in SIGLAS]
    names = [n for _, n in SIGLAS]
    if len(set(codes)) != len(codes) or len(set(names)) != len(names):
        sys.exit("repeated street-type code or name")
    for code, name in SIGLAS:
        if len(code) != 2 or not code.isascii() or not code.isupper():
            sys.exit(f"bad code {code!r}")
        if not name or set(name) - ALLOWED or "," in name:
            sys.exit(f"bad name {name!r}")
    text = "".join(f"{c},{n}\r\n" for c, n in SIGLAS)
    out.mkdir(parents=True, exist_ok=True)
    (out / "Siglas.txt").write_bytes(text.encode("cp1252"))
    print(f"Siglas.txt: {len(SIGLAS)} lines")


if __name__ == "__main__":
    main()

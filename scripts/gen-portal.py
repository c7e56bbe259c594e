#!/usr/bin/env python3
"""Writes data/Datos/Config.txt and data/Datos/Incidencia-Portal.txt.

Each file holds one line, the address the program opens: the presentation page
of the Agencia Tributaria Velmorana's portal, and its incident help page.
The program replaces "#1" by the form number, "#2" by the encoded path of the
submission file (presentation) or the program version (incidents) and "#3" by
the error code. An address containing "pre-sede." or "www-pre." marks the
pre-production portal, so production addresses must avoid both.

Usage: python3 scripts/gen-portal.py [output folder]
"""

import pathlib
import sys

SEDE = "https://sede.atvelmorana.example"

FILES = {
    "Config.txt": SEDE + "/tramites/presentacion?modelo=#1&fichero=#2",
    "Incidencia-Portal.txt": SEDE + "/ayuda/incidencias?modelo=#1&version=#2&error=#3",
}


def main() -> None:
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "data" / "Datos"
    out.mkdir(parents=True, exist_ok=True)
    for name, address in FILES.items():
        if "pre-sede." in address or "www-pre." in address:
            sys.exit(f"{name}: pre-production address")
        (out / name).write_bytes((address + "\r\n").encode("cp1252"))
        print(f"{name}: {address}")


if __name__ == "__main__":
    main()

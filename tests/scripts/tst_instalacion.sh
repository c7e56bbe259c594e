#!/bin/bash
# What scripts/run installs (cmake --install of the build, given as $1): the
# program folder holds the program and the two libraries it loads at run
# time, and the program itself names neither poppler nor zxing-cpp, which
# only the scan module may bring in (they were 17 of the 76 libraries
# loaded at every start).
set -euo pipefail
compilacion=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallo() { echo "FALLO: $*" >&2; exit 1; }

cmake --install "$compilacion" --prefix "$tmp/zedidi738" >/dev/null
for fichero in zedidi738 libpdfvrx32.so libzedidi738-escaneo.so Datos/Config.txt; do
    [[ -s "$tmp/zedidi738/$fichero" ]] || fallo "la instalación no lleva $fichero"
done

necesita() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if necesita "$tmp/zedidi738/zedidi738" | grep -iE '^lib(poppler|zxing)'; then
    fallo "el programa enlaza poppler o zxing-cpp: deben cargarse solo con el módulo de escaneo"
fi
necesita "$tmp/zedidi738/libzedidi738-escaneo.so" | grep -q '^libpoppler-qt6' || fallo "el módulo de escaneo no lleva poppler"
# One export: the factory the program looks for.
exportadas=$(nm -D --defined-only "$tmp/zedidi738/libzedidi738-escaneo.so" | awk '{print $3}')
[[ "$exportadas" == zedidi738_crear_escaneo_2 ]] || fallo "el módulo exporta: $exportadas"
echo "correcto"

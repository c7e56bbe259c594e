#!/bin/bash
# scripts/escritorio for a program folder whose path needs quoting: the
# entry passes desktop-file-validate, runs that very program, and the icon
# lies where the menus look for it; scripts/dependencias --comprobar asks
# nothing of a normal user.
set -euo pipefail
fuente=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallo() { echo "FALLO: $*" >&2; exit 1; }

carpeta="$tmp/mis programas/zedidi \$HOME \"738\""
mkdir -p "$carpeta"
printf '#!/bin/sh\necho "$LC_ALL" > "%s/arrancado"\n' "$tmp" > "$carpeta/zedidi738"
chmod +x "$carpeta/zedidi738"

export XDG_DATA_HOME="$tmp/datos"
"$fuente/scripts/escritorio" "$carpeta" >/dev/null
entrada="$XDG_DATA_HOME/applications/zedidi738.desktop"
[[ -f "$entrada" ]] || fallo "no hay $entrada"
desktop-file-validate "$entrada" || fallo "desktop-file-validate rechaza la entrada"
grep -qx 'Categories=Office;Finance;' "$entrada" || fallo "categorías"
grep -qx 'Icon=zedidi738' "$entrada" || fallo "icono"
grep -q '^Comment=.*modelo 738' "$entrada" || fallo "comentario"
for icono in scalable/apps/zedidi738.svg 48x48/apps/zedidi738.png 256x256/apps/zedidi738.png; do
    [[ -s "$XDG_DATA_HOME/icons/hicolor/$icono" ]] || fallo "falta el icono $icono"
done

# Exec as a menu reads it: string escapes first, then the quoted argument.
exec_valor=$(sed -n 's/^Exec=//p' "$entrada")
python3 - "$exec_valor" "$tmp/orden" <<'PY'
import sys
valor = sys.argv[1]
# The string type's escapes: \\ is one backslash (\s and the like do not occur here).
cadena, i = '', 0
while i < len(valor):
    if valor[i] == '\\' and i + 1 < len(valor):
        cadena += {'s': ' ', 'n': '\n', 't': '\t', 'r': '\r'}.get(valor[i + 1], valor[i + 1])
        i += 2
    else:
        cadena += valor[i]
        i += 1
# Then the arguments: blanks separate them, double quotes group, and inside
# them a backslash takes the next " ` $ or backslash literally.
argumentos, actual, citado, i = [], None, False, 0
while i < len(cadena):
    c = cadena[i]
    if citado:
        if c == '\\' and i + 1 < len(cadena) and cadena[i + 1] in '"`$\\':
            actual += cadena[i + 1]
            i += 1
        elif c == '"':
            citado = False
        else:
            actual += c
    elif c == ' ':
        if actual is not None:
            argumentos.append(actual)
        actual = None
    elif c == '"':
        citado, actual = True, actual or ''
    else:
        actual = (actual or '') + c
    i += 1
if actual is not None:
    argumentos.append(actual)
with open(sys.argv[2], 'w') as f:
    f.write('\0'.join(argumentos))
PY
mapfile -d '' -t orden < "$tmp/orden"
[[ "${orden[-1]}" == "$carpeta/zedidi738" ]] || fallo "Exec no lleva al programa: ${orden[-1]}"
(cd "$tmp" && "${orden[@]}")
[[ "$(cat "$tmp/arrancado")" == es_ES.UTF-8 ]] || fallo "el programa no arranca con la configuración española"

# Installing again replaces the entry, leaving nothing beside it.
"$fuente/scripts/escritorio" "$carpeta" >/dev/null
[[ $(ls "$XDG_DATA_HOME/applications" | grep -c zedidi738) == 1 ]] || fallo "restos junto a la entrada"

"$fuente/scripts/dependencias" --comprobar || fallo "faltan dependencias en esta máquina"
echo "correcto"

#!/bin/bash
# The program as a screen reader finds it: run on its own X server and
# session bus, with the desktop's accessibility bus, and read by
# leer_atspi.py. Usage: tst_atspi.sh <program folder>
set -euo pipefail
origen=$1
aqui=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
servidor=
trap '[[ -n "$servidor" ]] && kill "$servidor" 2>/dev/null; rm -rf "$tmp"' EXIT

# A copy: the program writes its store beside itself.
cp -r "$origen" "$tmp/programa"

# The X server picks a free display and says which.
exec 3<> "$tmp/pantalla"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
servidor=$!
for _ in $(seq 100); do
    [[ -s "$tmp/pantalla" ]] && break
    sleep 0.1
done
pantalla=$(head -n1 "$tmp/pantalla")
[[ -n "$pantalla" ]] || { echo "FALLO: Xvfb no ha arrancado"; cat "$tmp/xvfb.log"; exit 1; }

export DISPLAY=":$pantalla" QT_QPA_PLATFORM=xcb LC_ALL=es_ES.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0 HOME="$tmp"
unset QT_LOGGING_RULES
dbus-run-session -- bash -c '
    "$1/programa/zedidi738" >"$1/programa.log" 2>&1 &
    programa=$!
    estado=0
    /usr/bin/python3 "$2/leer_atspi.py" "Zedidi 738" 60 || estado=$?
    kill "$programa" 2>/dev/null || true
    wait "$programa" 2>/dev/null || true
    exit $estado
' _ "$tmp" "$aqui"

#!/bin/sh
# Takes the screenshots of quendral.exe's windows for docs/, at 96 and 144 dots per inch, in a
# Wine prefix of their own (the resolution is a setting of the prefix):
#     window_screens.sh BUILD DOCS
# BUILD is the windows preset's build folder, with quendral.exe, quendral-convert.exe and
# window_probe.exe built.
set -eu
build=$(cd "$1" && pwd) docs=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$build/tests/windows/screens
rm -rf "$work"
mkdir -p "$work"
"$here/../../cmake/wine-run" "$build/wine" "$build/quendral-convert.exe" -q --template 50x80 \
  "$work/world.bmp" >/dev/null

Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp 8>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export WINEPREFIX="$build/wine-screens" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8

for dpi in 96 144; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w
  rm -f "$work/world.mp"
  wine explorer /desktop=screens,1280x1024 "$build/window_probe.exe" "$build/quendral.exe" \
    "Z:$work" pose >"$work/pose-$dpi.log" 2>&1 &
  probe=$!
  for name in main-window about-box progress-window; do
    for _ in $(seq 300); do [ -f "$work/$name.rect" ] && break; sleep 0.1; done
    [ -f "$work/$name.rect" ] || { echo "No $name at $dpi dpi"; cat "$work/pose-$dpi.log"; exit 1; }
    sleep 0.5
    import -window root -crop "$(cat "$work/$name.rect")" +repage "$docs/windows-$name-$dpi.png"
    rm "$work/$name.rect"
  done
  wait $probe || true
done
wineserver -k 2>/dev/null || true

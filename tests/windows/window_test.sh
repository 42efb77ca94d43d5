#!/bin/sh
# Runs quendral.exe's windows under Wine on a virtual X server and drives them with
# window_probe.exe, which reads them through the Win32 API:
#     window_test.sh PREFIX WORK CONVERT.exe PROBE.exe QUENDRAL.exe DRIVE_TESTS.exe SCENARIO...
# The windows live in a Wine desktop of their own, which keeps the focus and draws the frames,
# so no window manager is needed. WORK gets the test's pictures: a 50 x 80 template and a file
# that is no picture, and in WORK/cases two pictures whose names differ only in case.
set -eu
prefix=$1 work=$2 convert=$3 probe=$4 quendral=$5 driveTests=$6
shift 6
here=$(dirname "$0")
run="$here/../../cmake/wine-run"

rm -rf "$work"
mkdir -p "$work"
"$run" "$prefix" "$convert" -q --template 50x80 "$work/world.bmp" >/dev/null
printf 'not a picture\n' >"$work/broken.bmp"
mkdir "$work/cases"
cp "$work/world.bmp" "$work/cases/Isle.bmp"
cp "$work/world.bmp" "$work/cases/isle.bmp"

Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp 8>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

status=0
for scenario in "$@"; do
  # A scenario named ...-small runs on a small laptop's screen.
  size=1024x768
  case $scenario in *-small) size=1024x600 ;; esac
  wine explorer /desktop=quendral-tests,$size "$probe" "$quendral" "Z:$work" "$scenario" \
    >"$work/$scenario.log" 2>&1 </dev/null || true
  cat "$work/$scenario.log"
  grep -q "^$scenario: 0 failure(s)" "$work/$scenario.log" || status=1
  [ "$scenario" = keyboard ] && [ -f "$work/world.mp" ] && cp "$work/world.mp" "$work/window.mp"
done

# The drive list's recovery from drives that fail, on the main window itself.
wine explorer /desktop=quendral-tests,1024x768 "$driveTests" >"$work/drives.log" 2>&1 </dev/null || true
cat "$work/drives.log"
grep -q "^\[  PASSED  \] 1 test" "$work/drives.log" || status=1

# The window's map is byte for byte the command line's.
if [ -f "$work/window.mp" ]; then
  cp "$work/world.bmp" "$work/same.bmp"
  "$run" "$prefix" "$convert" -q "$work/same.bmp" >/dev/null
  if cmp "$work/window.mp" "$work/same.mp"; then
    echo "The window's map is the command line's."
  else
    echo "FAILED: the window's map differs from the command line's"
    status=1
  fi
fi
exit $status

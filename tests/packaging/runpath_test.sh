#!/usr/bin/env bash
# The programs, as built and as installed, look for libraries only in
# the system's folders or beside themselves: no run path entry that is empty or relative,
# which the loader would take from the current folder.
# Arguments: the build folder, the cmake program. Also checks that quendral-convert itself
# needs no Qt library.
set -euo pipefail
build=$1 cmake=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null

failures=0
checked=0
check() {
    local file=$1
    checked=$((checked + 1))
    local paths
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
    [ -z "$paths" ] && return
    local IFS=:
    for entry in $paths""; do
        case "$entry" in
        /* | '$ORIGIN'*) ;;
        *) echo "FAILED: $file has the run path entry '$entry' in [$paths]"; failures=$((failures + 1)) ;;
        esac
    done
}
for file in "$build/quendral-convert" "$build/quendral" \
    "$work"/prefix/bin/* "$work"/prefix/lib/*/quendral/*; do
    [ -e "$file" ] && check "$file"
done

# The command line loads no Qt, previews included.
if readelf -d "$build/quendral-convert" | grep -q 'NEEDED.*libQt6'; then
    echo "FAILED: quendral-convert needs Qt:"
    readelf -d "$build/quendral-convert" | grep NEEDED
    failures=$((failures + 1))
fi

# And the proof: an empty library in the current folder changes nothing.
touch "$work/libQt6Core.so.6" "$work/libstdc++.so.6" "$work/libc.so.6"
(cd "$work" && "$build/quendral-convert" --version >/dev/null) ||
    { echo "FAILED: quendral-convert loads libraries from the current folder"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "run paths: $checked files checked"
exit "$failures"

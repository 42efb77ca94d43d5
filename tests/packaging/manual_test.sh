#!/usr/bin/env bash
# Checks the built manual pages: the build's version, the terrain table, the exit statuses,
# each page pointing to the other, and man rendering them without a warning.
# Arguments: the folder holding the built pages, the version the build set.
set -euo pipefail
pages=$1 version=$2

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

for page in quendral quendral-convert; do
    file="$pages/$page.1"
    other=quendral-convert
    [ "$page" = quendral-convert ] && other=quendral
    head -2 "$file" | grep -qF "\"QUENDRAL $version\"" || fail "$page.1 does not carry version $version"
    grep -q '%[A-Z_]*%\|@[A-Z_]*@' "$file" && fail "$page.1 keeps a marker"
    rows=$(sed -n '/^\.TS/,/^\.TE/p' "$file" | grep -cP '^\d+\t[a-z]')
    [ "$rows" -eq 22 ] || fail "$page.1 has $rows terrain rows, not 22"
    grep -qP '^0\tocean\t' "$file" || fail "$page.1 does not make index 0 ocean"
    grep -q '^\.SH EXIT STATUS' "$file" || fail "$page.1 has no exit statuses"
    sed -n '/^\.SH SEE ALSO/,$p' "$file" | grep -qF ".BR ${other//-/\\-} (1)" ||
        fail "$page.1 does not point to $other(1)"
    grep -q 'pixels each way with [0-9]* to [0-9,]* pixels in all' "$file" ||
        fail "$page.1 does not give the picture limits"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "man warns of $page.1: $warnings"
done

[ "$failures" -eq 0 ] && echo "manual pages: version $version, terrain table and links checked"
exit "$failures"

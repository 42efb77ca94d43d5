#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks what it installs.
# Arguments: the cpack program, the build's CPackConfig.cmake, 1 when the GUI is built.
set -euo pipefail
cpack=$1 config=$2 gui=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB -B "$work" --config "$config" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/quendral_*.deb)

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
expected=(
    ./usr/bin/quendral-convert
    ./usr/lib/quendral/quendral_preview.so
    ./usr/share/applications/quendral.desktop
    ./usr/share/icons/hicolor/scalable/apps/quendral.svg
    ./usr/share/icons/hicolor/128x128/apps/quendral.png
    ./usr/share/man/man1/quendral-convert.1.gz
)
[ "$gui" = 1 ] && expected+=(./usr/bin/quendral)
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/files" || fail "the package does not install $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
needed=(libc6 libqt6core6 libqt6gui6)
[ "$gui" = 1 ] && needed+=(libqt6widgets6 qt6-qpa-plugins)
for package in "${needed[@]}"; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec=quendral' "$work/root/usr/share/applications/quendral.desktop" ||
    fail "the desktop entry does not start quendral"
version=$("$work/root/usr/bin/quendral-convert" --version) || true
[[ "$version" == "quendral-convert "* ]] || fail "the packaged quendral-convert does not run: $version"
# The packaged converter finds its preview module in the installed place.
convert="$work/root/usr/bin/quendral-convert"
"$convert" --template 40x30 "$work/t.bmp" >/dev/null &&
    "$convert" -q --preview "$work/t.bmp" >/dev/null && [ -s "$work/t.preview.png" ] ||
    fail "the packaged quendral-convert does not write a preview"
gzip -t "$work/root/usr/share/man/man1/quendral-convert.1.gz" || fail "the manual page is not gzip"
for file in "$work"/root/usr/bin/* "$work"/root/usr/lib/quendral/*; do
    ! readelf -d "$file" | grep -q 'R.*PATH' || fail "$file carries a run path"
done

[ "$failures" -eq 0 ] && echo "package: ${#expected[@]} paths, ${#needed[@]} dependencies checked"
exit "$failures"

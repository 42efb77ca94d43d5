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
    ./usr/share/applications/quendral.desktop
    ./usr/share/metainfo/org.example.quendral.metainfo.xml
    ./usr/share/doc/quendral/copyright
    ./usr/share/doc/quendral/changelog.gz
    ./usr/share/icons/hicolor/scalable/apps/quendral.svg
    ./usr/share/icons/hicolor/128x128/apps/quendral.png
    ./usr/share/man/man1/quendral-convert.1.gz
)
[ "$gui" = 1 ] && expected+=(./usr/bin/quendral ./usr/share/man/man1/quendral.1.gz)
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/files" || fail "the package does not install $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
needed=(libc6 libpng16-16)
[ "$gui" = 1 ] && needed+=(libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins)
for package in "${needed[@]}"; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/quendral.desktop"
grep -qx 'Exec=quendral %f' "$desktop" || fail "the desktop entry does not pass a file to quendral"
grep -qx 'MimeType=image/bmp;' "$desktop" || fail "the desktop entry does not open bitmaps"
version=$("$work/root/usr/bin/quendral-convert" --version) || true
[[ "$version" == "quendral-convert "* ]] || fail "the packaged quendral-convert does not run: $version"
# The packaged converter writes previews itself.
convert="$work/root/usr/bin/quendral-convert"
"$convert" --template 40x30 "$work/t.bmp" >/dev/null &&
    "$convert" -q --preview "$work/t.bmp" >/dev/null && [ -s "$work/t.preview.png" ] ||
    fail "the packaged quendral-convert does not write a preview"
gzip -t "$work/root/usr/share/man/man1/quendral-convert.1.gz" || fail "the manual page is not gzip"
for file in "$work"/root/usr/bin/*; do
    ! readelf -d "$file" | grep -q 'R.*PATH' || fail "$file carries a run path"
done

# The metadata is valid offline and names the package's version.
metainfo="$work/root/usr/share/metainfo/org.example.quendral.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log"
    fail "the AppStream metadata does not validate"
}
package_version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$package_version\"" "$metainfo" ||
    fail "the AppStream metadata does not name release $package_version"

# Debian's hardening: read-only relocations, bound at once.
for program in "$work"/root/usr/bin/*; do
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$program lacks RELRO"
    readelf -dW "$program" | grep -q BIND_NOW || fail "$program is not bound at once"
done

# No lintian errors and no warnings.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps)"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then
    fail "lintian found errors or warnings"
fi

[ "$failures" -eq 0 ] && echo "package: ${#expected[@]} paths, ${#needed[@]} dependencies, metadata and lintian checked"
exit "$failures"

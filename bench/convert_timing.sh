#!/usr/bin/env bash
# Times whole runs of quendral-convert on the largest pictures the limits allow.
# Usage: bench/convert_timing.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/quendral_bench_pictures" "$work"
cd "$work"
hyperfine --warmup 3 --runs 30 -N \
  "$OLDPWD/$build/quendral-convert -q -f rows8.bmp" \
  "$OLDPWD/$build/quendral-convert -q -f rows24.bmp" \
  "$OLDPWD/$build/quendral-convert -q -f rle8.bmp"

#!/usr/bin/env bash
# The whole-process figure: quendral-convert on COUNT largest-size pictures in one call
# against quendral_floor doing the same file work for the same pictures in one process,
# alternated for ROUNDS rounds; prints both medians and their ratio, then the peak resident
# memory of quendral-convert on each kind of picture.
# Usage: bench/batch.sh [BUILD_DIR] [COUNT] [ROUNDS]   (default build/release 200 9)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/release}" && pwd)
count=${2:-200}
rounds=${3:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/batch" "$work/single"
"$build/quendral_bench_pictures" "$work/batch" "$count"
"$build/quendral_bench_pictures" "$work/single"
cd "$work/batch"
pictures=(*.bmp)

# Microseconds one command takes. Its warnings (every test picture draws some) are not shown.
elapsed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo $(( ${end/./} - ${start/./} ))
}
# The peak resident memory of one command, in KiB. GNU time writes it to a file of its own:
# on standard error it would be mixed with the command's warnings.
peakKib() {
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
  cat "$work/peak"
}
convert() { "$build/quendral-convert" -q -f "${pictures[@]}"; }
floor() { "$build/quendral_floor" "${pictures[@]}"; }

convert >/dev/null 2>&1 && floor  # warm up: the maps exist from here on, as in every round
converts=() floors=()
for ((r = 0; r < rounds; r++)); do
  if ((r % 2 == 0)); then
    converts+=("$(elapsed convert)") floors+=("$(elapsed floor)")
  else
    floors+=("$(elapsed floor)") converts+=("$(elapsed convert)")
  fi
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
c=$(median "${converts[@]}")
f=$(median "${floors[@]}")
echo "Whole process, ${#pictures[@]} pictures in one call, median of $rounds alternated rounds:"
awk -v c="$c" -v f="$f" 'BEGIN {
  printf "  quendral-convert  %8.1f ms\n  quendral_floor    %8.1f ms\n  ratio             %8.2f\n", c / 1000, f / 1000, c / f }'

# One conversion of the largest 24-bit picture against copying it with dd, both flushing what
# they write to disk, alternated.
cd "$work/single"
one() { "$build/quendral-convert" -q -f rows24.bmp; }
copy() { dd if=rows24.bmp of=copy.bmp conv=fsync status=none; }
one >/dev/null 2>&1 && copy
ones=() copies=()
for ((r = 0; r < rounds; r++)); do
  if ((r % 2 == 0)); then
    ones+=("$(elapsed one)") copies+=("$(elapsed copy)")
  else
    copies+=("$(elapsed copy)") ones+=("$(elapsed one)")
  fi
done
o=$(median "${ones[@]}")
d=$(median "${copies[@]}")
echo "One 24-bit picture, median of $rounds alternated rounds:"
awk -v o="$o" -v d="$d" 'BEGIN {
  printf "  quendral-convert  %8.2f ms\n  dd conv=fsync     %8.2f ms\n  ratio             %8.2f\n", o / 1000, d / 1000, o / d }'
rm -f copy.bmp rows24.mp

# The game-layout preview of the widest map, 500 x 65 tiles (an 8008 x 264 picture): one
# conversion with --preview against the same conversion without it, alternated.
plain() { "$build/quendral-convert" -q -f rows8.bmp; }
drawn() { "$build/quendral-convert" -q -f --preview rows8.bmp; }
plain >/dev/null 2>&1 && drawn >/dev/null 2>&1
plains=() drawns=()
for ((r = 0; r < rounds; r++)); do
  if ((r % 2 == 0)); then
    plains+=("$(elapsed plain)") drawns+=("$(elapsed drawn)")
  else
    drawns+=("$(elapsed drawn)") plains+=("$(elapsed plain)")
  fi
done
p=$(median "${plains[@]}")
w=$(median "${drawns[@]}")
echo "One 8-bit 500 x 65 picture with the game-layout preview, median of $rounds alternated rounds:"
awk -v p="$p" -v w="$w" 'BEGIN {
  printf "  with --preview    %8.2f ms\n  without           %8.2f ms\n", w / 1000, p / 1000 }'
if [ -x /usr/bin/time ]; then
  kib=$(peakKib "$build/quendral-convert" -q -f --preview rows8.bmp)
  awk -v k="$kib" 'BEGIN {printf "  peak memory       %8.1f MiB\n", k / 1024}'
fi
rm -f rows8.mp rows8.preview.png

if [ -x /usr/bin/time ]; then
  echo "Peak resident memory of quendral-convert on one picture:"
  cd "$work/single"
  for picture in *.bmp; do
    kib=$(peakKib "$build/quendral-convert" -q -f "$picture")
    printf '  %-10s %6.1f MiB\n' "${picture%.bmp}" "$(awk -v k="$kib" 'BEGIN {print k / 1024}')"
  done
else
  echo "(/usr/bin/time is missing: apt-get install time, for the peak memory)"
fi

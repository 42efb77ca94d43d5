#!/usr/bin/env bash
# Compares two builds of QUENDRAL run by run: the map-making core through tools/compare_run.cpp,
# built against each build's static libraries, and each build's quendral-convert. Both run the
# same cases, each in a fresh copy of its folder at the same path, and every transcript of the
# one must equal the other's byte for byte.
#
# Usage: tools/compare_builds.sh OLD_SRC OLD_BUILD NEW_SRC NEW_BUILD
#   OLD_SRC, NEW_SRC      source trees (their src/ holds mapbuild/run.h and mapbuild/host.h)
#   OLD_BUILD, NEW_BUILD  build trees with the core's libquendral_*.a, compile_commands.json
#                         and quendral-convert (a release or nogui build)
# Environment:
#   COMPARE_WORK      the working folder, emptied first (default /tmp/quendral-compare)
#   COMPARE_PICTURES  how many pictures to generate (default 300)
#   COMPARE_SEED      the seed the pictures are generated from (default 1)
#   COMPARE_BATCH     pictures in one batch (default 8)
#   COMPARE_CLI       0 to leave quendral-convert out (default 1)
#   COMPARE_KEEP      1 to keep every transcript, not only the differing ones (default 0)
#
# It prints the counts of pictures, cases, runs and differences, and exits 1 when any case
# differs; the differing cases' transcripts stay under COMPARE_WORK/out/{old,new}.
set -uo pipefail

if [ $# -ne 4 ]; then
  sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
oldSource=$(cd "$1" && pwd)
oldBuild=$(cd "$2" && pwd)
newSource=$(cd "$3" && pwd)
newBuild=$(cd "$4" && pwd)
work=${COMPARE_WORK:-/tmp/quendral-compare}
pictureCount=${COMPARE_PICTURES:-300}
seed=${COMPARE_SEED:-1}
batchSize=${COMPARE_BATCH:-8}
withCli=${COMPARE_CLI:-1}
keep=${COMPARE_KEEP:-0}
data=$oldSource/tests/data
start=$SECONDS

rm -rf "$work"
mkdir -p "$work/bin" "$work/pictures" "$work/oldmaps" "$work/out/old" "$work/out/new" \
  "$work/scratch"

# The driver for one build: compiled with the build's own flags for the core (from
# compile_commands.json) and linked with every static library of the build.
buildDriver() {
  local source=$1 build=$2 output=$3
  local flags
  flags=$(python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
try:
    entries = json.load(open(sys.argv[1]))
except OSError:
    entries = []
kept = []
for entry in entries:
    if entry["file"].endswith("mapbuild/run.cpp"):
        words = shlex.split(entry.get("command") or " ".join(entry.get("arguments", [])))
        kept = [w for w in words if w.startswith(("-D", "-O", "-std=", "-f", "-m", "-U"))]
        break
print(" ".join(shlex.quote(w) for w in (kept or ["-O2", "-std=c++20"])))
PY
)
  local libraries
  mapfile -t libraries < <(find "$build" -name 'libquendral_*.a' -not -path '*/tests/*' | sort)
  if [ ${#libraries[@]} -eq 0 ]; then
    echo "compare_builds: no libquendral_*.a in $build" >&2
    return 1
  fi
  local flagList
  eval "flagList=($flags)"
  nice -n 10 g++ "${flagList[@]}" -Wall -Wextra -I"$source/src" "$here/compare_run.cpp" \
    -Wl,--start-group "${libraries[@]}" -Wl,--end-group -o "$output"
}

echo "Building the driver against $oldBuild and $newBuild"
buildDriver "$oldSource" "$oldBuild" "$work/bin/compare_run.old" || exit 2
buildDriver "$newSource" "$newBuild" "$work/bin/compare_run.new" || exit 2
for side in old new; do
  build=$oldBuild
  [ $side = new ] && build=$newBuild
  if [ ! -x "$build/quendral-convert" ]; then
    echo "compare_builds: no quendral-convert in $build; the command line is left out" >&2
    withCli=0
  fi
done

# The pictures: every .bmp under tests/data, and generated ones; an old map for each, of its
# size where the header gives one.
"$oldBuild/quendral-convert" --template 20x50 "$work/template.bmp" >/dev/null || exit 2
python3 - "$work/template.bmp" "$data" "$work/pictures" "$work/oldmaps" "$pictureCount" "$seed" \
  <<'PY' || exit 2
import os, random, struct, sys

template_path, data, pictures, oldmaps, count, seed = sys.argv[1:7]
count, seed = int(count), int(seed)
rng = random.Random(seed)

raw = open(template_path, "rb").read()
TEMPLATE = [(raw[54 + 4 * i + 2], raw[54 + 4 * i + 1], raw[54 + 4 * i]) for i in range(256)]
TERRAINS = TEMPLATE[:22]
# Terrain bytes as maps hold them: plain, with a river, without special resource.
TERRAIN_BYTES = list(range(11)) + list(range(128, 138)) + [74, 64, 66, 192, 197, 0x8A]


def u16(v): return struct.pack("<H", v & 0xFFFF)
def i32(v): return struct.pack("<i", v)
def u32(v): return struct.pack("<I", v & 0xFFFFFFFF)


def header_of(info, table, pixels, offset=None):
    if offset is None:
        offset = 14 + len(info) + len(table)
    body = info + table + pixels
    return b"BM" + u32(14 + len(body)) + b"\0\0\0\0" + u32(offset) + body


def info_header(size, w, h, bits, compression=0, used=0, planes=1, image=0):
    if size == 12:
        return u32(12) + u16(w) + u16(h) + u16(planes) + u16(bits)
    info = (u32(size) + i32(w) + i32(h) + u16(planes) + u16(bits) + u32(compression) +
            u32(image) + i32(2835) + i32(2835) + u32(used) + u32(0))
    if size > 40 and (size & 0xFFFF) >= 40:
        extra = bytearray(max(0, (size & 0xFFFF) - 40))
        if len(extra) >= 16 and rng.random() < 0.5:  # colour masks
            extra[0:16] = u32(0xFF0000) + u32(0xFF00) + u32(0xFF) + u32(0)
        info += bytes(extra[:84])
    return info


def table_bytes(colours, entry):
    out = bytearray()
    for r, g, b in colours:
        out += bytes([b, g, r]) + (b"\0" if entry == 4 else b"")
    return bytes(out)


# Sizes: mostly within the limits, some on their edges and some outside.
EDGES = [(20, 50), (50, 20), (25, 40), (40, 25), (500, 65), (65, 500), (217, 151), (151, 217),
         (181, 181), (500, 20), (20, 500), (32, 32), (100, 50), (499, 65), (20, 1638), (21, 52)]
OUTSIDE = [(19, 60), (60, 19), (501, 40), (40, 501), (20, 49), (49, 20), (218, 151), (182, 181),
           (0, 50), (50, 0), (-30, 50), (50, -40), (5, 5), (1, 1), (70000, 1), (30, 33),
           (500, 500), (-50, -50), (2 ** 31 - 1, 20), (20, -2 ** 31)]


def pick_size():
    roll = rng.random()
    if roll < 0.55:
        w = rng.randint(20, 80)
        h = rng.randint(max(20, -(-1000 // w)), max(max(20, -(-1000 // w)), 6400 // w))
        return w, h
    if roll < 0.72:
        while True:
            w, h = rng.randint(20, 500), rng.randint(20, 500)
            if 1000 <= w * h <= 32767:
                return w, h
    if roll < 0.92:
        return rng.choice(EDGES)
    return rng.choice(OUTSIDE)


def grid(w, h, top):
    """Rows of values top row first: islands, noise, stripes, specks or one value."""
    w, h = max(0, min(w, 600)), max(0, min(abs(h), 600))
    kind = rng.choice(["islands", "islands", "islands", "noise22", "noise", "stripes", "specks",
                       "uniform", "land"])
    if kind == "uniform":
        v = rng.choice([0, 0, 1, rng.randint(0, top)])
        return [[min(v, top)] * w for _ in range(h)]
    if kind == "noise":
        return [[rng.randint(0, top) for _ in range(w)] for _ in range(h)]
    if kind == "noise22":
        return [[rng.randint(0, min(21, top)) for _ in range(w)] for _ in range(h)]
    if kind == "stripes":
        k = rng.randint(1, 9)
        n = rng.randint(2, min(22, top + 1)) if top >= 1 else 1
        return [[((x // k) + (y // k)) % n for x in range(w)] for y in range(h)]
    rows = [[0 if kind != "land" else min(top, 2)] * w for _ in range(h)]
    if kind == "specks":
        for _ in range(rng.randint(1, 40)):
            if w and h:
                rows[rng.randrange(h)][rng.randrange(w)] = rng.randint(1, min(21, top)) if top else 0
        return rows
    for _ in range(rng.randint(1, 12)):
        if not (w and h):
            break
        cx, cy = rng.randrange(w), rng.randrange(h)
        rx, ry = rng.randint(1, max(1, w // 3)), rng.randint(1, max(1, h // 3))
        v = rng.randint(0, min(21, top))
        mixed = rng.random() < 0.3
        for y in range(max(0, cy - ry), min(h, cy + ry + 1)):
            for x in range(max(0, cx - rx), min(w, cx + rx + 1)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    rows[y][x] = rng.randint(1, min(21, top)) if mixed and top else v
    return rows


def colour_rows(w, h):
    style = rng.choice(["exact", "exact", "noisy", "blend", "random", "grey", "cube", "mixed"])
    rows = grid(w, h, 21)
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, v in enumerate(row):
            r, g, b = TERRAINS[v]
            if style == "noisy":
                r, g, b = (max(0, min(255, c + rng.randint(-8, 8))) for c in (r, g, b))
            elif style == "blend" and x > 0:
                p = TERRAINS[row[x - 1]]
                r, g, b = ((c + d) // 2 for c, d in zip((r, g, b), p))
            elif style == "random":
                r, g, b = rng.randrange(256), rng.randrange(256), rng.randrange(256)
            elif style == "grey":
                r = g = b = rng.randrange(256)
                if rng.random() < 0.2:
                    b = min(255, b + 1)
            elif style == "cube":
                r, g, b = (rng.randrange(6) * 51 for _ in range(3))
            elif style == "mixed" and rng.random() < 0.1:
                r, g, b = rng.randrange(256), rng.randrange(256), rng.randrange(256)
            line.append((r, g, b))
        out.append(line)
    return out, style


def stored_rows(bits, w, rows, pad=True):
    """Uncompressed pixel data, bottom row first."""
    out = bytearray()
    for row in reversed(rows):
        line = bytearray()
        if bits == 24:
            for r, g, b in row:
                line += bytes([b, g, r])
        elif bits == 8:
            line += bytes(v & 0xFF for v in row)
        else:
            acc = used = 0
            for v in row:
                acc = (acc << bits) | (v & ((1 << bits) - 1))
                used += bits
                if used == 8:
                    line.append(acc)
                    acc = used = 0
            if used:
                line.append((acc << (8 - used)) & 0xFF)
        while pad and len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def rle8_row(row, style):
    out = bytearray()
    i, n = 0, len(row)
    while i < n:
        j = i
        while j < n and row[j] == row[i] and j - i < 255:
            j += 1
        if style == "delta" and row[i] == 0 and j - i >= 2 and rng.random() < 0.7:
            out += bytes([0, 2, j - i, 0])
            i = j
            continue
        if j - i >= 3 or n - i < 3 or rng.random() < 0.3:
            out += bytes([j - i, row[i] & 0xFF])
            i = j
            continue
        k = i
        while k < n and k - i < 255 and not (k + 2 < n and row[k] == row[k + 1] == row[k + 2]):
            k += 1
        if k - i < 3:
            out += bytes([1, row[i] & 0xFF])
            i += 1
            continue
        out += bytes([0, k - i]) + bytes(v & 0xFF for v in row[i:k])
        if (k - i) % 2 and style != "badpad":
            out.append(0)
        i = k
    return out


def rle4_row(row, style):
    out = bytearray()
    i, n = 0, len(row)
    while i < n:
        # A run of two alternating values, or of one.
        a = row[i]
        b = row[i + 1] if i + 1 < n else a
        j = i
        while j < n and j - i < 255 and row[j] == (a if (j - i) % 2 == 0 else b):
            j += 1
        if style == "delta" and a == 0 and b == 0 and j - i >= 2 and rng.random() < 0.7:
            out += bytes([0, 2, j - i, 0])
            i = j
            continue
        if j - i >= 4 or n - i < 3 or rng.random() < 0.3:
            out += bytes([j - i, ((a & 15) << 4) | (b & 15)])
            i = j
            continue
        k = min(n, i + rng.randint(3, 40))
        values = row[i:k]
        packed = bytearray()
        for p in range(0, len(values), 2):
            hi = values[p] & 15
            lo = values[p + 1] & 15 if p + 1 < len(values) else 0
            packed.append((hi << 4) | lo)
        if len(packed) % 2 and style != "badpad":
            packed.append(0)
        out += bytes([0, k - i]) + packed
        i = k
    return out


def rle_data(rows, four, style):
    encode = rle4_row if four else rle8_row
    out = bytearray()
    stored = list(reversed(rows))
    for y, row in enumerate(stored):
        if style == "overrun" and rng.random() < 0.2:
            row = row + [rng.randint(0, 15 if four else 255)] * rng.randint(1, 30)
        out += encode(row, style)
        last = y == len(stored) - 1
        if style == "noeol" and rng.random() < 0.5:
            continue
        if style == "skiprows" and rng.random() < 0.1:
            out += bytes([0, 2, 0, rng.randint(1, 3)])
        if style == "junk" and rng.random() < 0.1:
            out += bytes(rng.randrange(256) for _ in range(rng.randint(1, 6)))
        if style == "pastbottom" and last:
            out += bytes([0, 2, 3, 250, 5, 7])
        if not last:
            out += b"\0\0"
    if style == "earlyend":
        out = out[: rng.randint(0, len(out))] + b"\0\1"
    elif style == "truncate":
        out = out[: rng.randint(0, len(out))]
    elif style != "noeob":
        out += b"\0\0\0\1" if rng.random() < 0.5 else b"\0\1"
    if style == "random":
        out = bytes(rng.randrange(256) for _ in range(rng.randint(0, 3 * len(rows) * 8)))
    return bytes(out)


def palette_for(bits, rows):
    """The colour table and pixel rows, possibly remapped so the picture shows the same."""
    n = 1 << bits
    style = rng.choice(["template", "template", "resorted", "random", "grey", "short",
                        "standard", "terrains"])
    if style == "template":
        colours = TEMPLATE[:n] if bits == 8 else TEMPLATE[:n]
    elif style == "resorted":
        order = list(range(n))
        rng.shuffle(order)
        base = TEMPLATE[:n]
        colours = [base[order[i]] for i in range(n)]
        where = {order[i]: i for i in range(n)}
        rows = [[where.get(v, v) for v in row] for row in rows]
    elif style == "random":
        colours = [(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(n)]
    elif style == "grey":
        colours = [(i * 255 // max(1, n - 1),) * 3 for i in range(n)]
    elif style == "short":
        colours = TEMPLATE[: rng.randint(1, n)]
    elif style == "standard":
        colours = [(0x55, 0x55, 0x55)] * n
    else:
        picks = TERRAINS[:]
        rng.shuffle(picks)
        colours = (picks * 12)[:n]
    return colours, rows, style


def one_picture(index):
    w, h = pick_size()
    kind = rng.choice(["rows24", "rows24", "rows8", "rows8", "rows8", "rows4", "rows1",
                       "rle8", "rle8", "rle4", "rle4", "odd"])
    size = rng.choice([40] * 30 + [12] * 4 + [108, 124, 108, 124, 0x10028, 56, 52, 64, 16])
    if size == 12 and kind in ("rle8", "rle4"):
        size = 40
    top = 0
    if size == 12:
        w, h = w & 0xFFFF, h & 0xFFFF
    desc = [kind]
    hh = h
    if rng.random() < 0.03 and size != 12:
        hh = -h  # top-down
        desc.append("topdown")
    used = 0
    entry = 3 if size == 12 else 4
    if kind == "rows24" or (kind == "odd" and rng.random() < 0.3):
        bits = 24
        rows, style = colour_rows(w, h)
        desc.append(style)
        table = b""
        pixels = stored_rows(24, w, rows, pad=rng.random() > 0.05)
        compression = 0
    else:
        bits = {"rows8": 8, "rows4": 4, "rows1": 1, "rle8": 8, "rle4": 4}.get(kind, 8)
        compression = {"rle8": 1, "rle4": 2}.get(kind, 0)
        if kind == "odd":
            bits = rng.choice([16, 32, 2, 0, 7, 8, 4, 24, 1])
            compression = rng.choice([0, 1, 2, 3, 4, 5, 0x10001, 65535])
            desc.append("b%dc%d" % (bits, compression))
        top = (1 << bits) - 1 if bits in (1, 4, 8) else 255
        rows = grid(w, h, top)
        tbits = bits if bits in (1, 4, 8) else 8
        colours, rows, style = palette_for(tbits, rows)
        desc.append(style)
        if style == "short" or (rng.random() < 0.1 and bits in (1, 4, 8)):
            used = len(colours)
        table = table_bytes(colours, entry)
        if used and rng.random() < 0.5:
            table += bytes(rng.randrange(256) for _ in range(rng.randint(0, 64)))
        if compression == 0:
            pixels = stored_rows(bits if bits in (1, 4, 8, 24) else 8, w, rows,
                                 pad=rng.random() > 0.05)
        else:
            rle = rng.choice(["plain", "plain", "delta", "overrun", "noeol", "noeob", "skiprows",
                              "junk", "pastbottom", "earlyend", "truncate", "badpad", "random"])
            desc.append(rle)
            pixels = rle_data(rows, compression == 2, rle)
        if used == 0 and rng.random() < 0.05:
            used = rng.choice([300, 2 ** 31 - 1, 0x80000000, 1, 256, 17])
    info = info_header(size, w, hh, bits, compression, used,
                       planes=1 if rng.random() > 0.03 else 0)
    offset = None if rng.random() > 0.1 else rng.choice([0, 54, 1078, 2 ** 31])
    picture = bytearray(header_of(info, table, pixels, offset))
    # Damage: cut short, bytes of the headers changed, junk at the end.
    roll = rng.random()
    if roll < 0.08:
        cut = rng.choice([0, 1, 2, 13, 14, 17, 18, 30, 53, 54, rng.randrange(len(picture)),
                          len(picture) - 1, 14 + len(info) + len(table) // 2])
        del picture[max(0, cut):]
        desc.append("cut%d" % cut)
    elif roll < 0.14:
        for _ in range(rng.randint(1, 3)):
            at = rng.randrange(min(len(picture), 14 + len(info)))
            picture[at] = rng.randrange(256)
        desc.append("flipped")
    elif roll < 0.17:
        picture += bytes(rng.randrange(256) for _ in range(rng.randint(1, 300)))
        desc.append("junk")
    elif roll < 0.19:
        picture[0:2] = rng.choice([b"BA", b"bm", b"MB", b"\0\0"])
        desc.append("signature")
    desc.append("%dx%d" % (w, h))
    if size != 40:
        desc.append("h%d" % size)
    name = "p%03d-%s" % (index, "-".join(str(d) for d in desc))
    name = name[:80] + ".bmp"
    if index % 37 == 5:
        name = name[:-4] + ".BMP"
    elif index % 41 == 7:
        name = name.replace("-", " ", 1)
    elif index % 43 == 9:
        name = name.replace("-", "-\u00fcn\u00ef-", 1)
    return name, bytes(picture), (w, h)


def old_map(size):
    """A map as a designer left it: its settings and marks, usually of the picture's size."""
    w, h = size if size else (rng.randint(20, 60), rng.randint(20, 60))
    roll = rng.random()
    if roll < 0.08:
        return b""
    if roll < 0.13:
        return bytes(rng.randrange(256) for _ in range(rng.randint(1, 200)))
    if roll < 0.3 or not (20 <= w <= 500 and 20 <= h <= 500 and 1000 <= w * h <= 32767):
        w, h = rng.randint(20, 60), rng.randint(20, 60)
        while w * h < 1000:
            h += 1
    head = bytearray()
    head += u16(2 * w) + u16(h) + u16(w * h)
    head += u16(rng.choice([0, 1, 1, 2]))
    head += u16(rng.choice([0, 1, rng.randint(2, 200), 32767]))
    head += u16((w + 1) // 2) + u16((h + 3) // 4)
    xs, ys = [], []
    for _ in range(21):
        if rng.random() < 0.3:
            y = rng.randrange(h)
            xs.append(2 * rng.randrange(w) + y % 2)
            ys.append(y)
        else:
            xs.append(0xFFFF)
            ys.append(0xFFFF)
    head += b"".join(u16(x) for x in xs) + b"".join(u16(y) for y in ys)
    tiles = bytearray()
    for _ in range(w * h):
        terrain = rng.choice(TERRAIN_BYTES) if rng.random() < 0.5 else 10
        if rng.random() < 0.1:
            terrain |= 0x40
        tiles += bytes([terrain & 0xFF, rng.choice([0] * 8 + [2, 0x80, 0x42, 0xFF]), 0, 0, 0,
                        0xF0])
    out = bytes(head + tiles)
    if rng.random() < 0.07:
        out = out[: rng.randrange(len(out))]
    return out


def data_size(picture):
    """The width and height a picture's header gives, or nothing."""
    if len(picture) < 26 or picture[:2] != b"BM":
        return None
    size = struct.unpack("<H", picture[14:16])[0]
    if size == 12:
        return struct.unpack("<HH", picture[18:22])
    if len(picture) >= 26:
        w, h = struct.unpack("<ii", picture[18:26])
        return w, h
    return None


for root, _, files in sorted(os.walk(data)):
    for file in sorted(files):
        if not file.lower().endswith(".bmp"):
            continue
        path = os.path.join(root, file)
        name = os.path.relpath(path, data).replace(os.sep, "-")
        picture = open(path, "rb").read()
        open(os.path.join(pictures, name), "wb").write(picture)
        open(os.path.join(oldmaps, name + ".mp"), "wb").write(old_map(data_size(picture)))

for index in range(count):
    name, picture, size = one_picture(index)
    open(os.path.join(pictures, name), "wb").write(picture)
    open(os.path.join(oldmaps, name + ".mp"), "wb").write(old_map(size))
PY

# The cases. Each is a set of files copied into the case folder and a list of commands run
# there in turn: "driver ARGS" runs compare_run, "cli ARGS" runs quendral-convert.
caseFolder=$work/case
scratch=$work/scratch
cases=0
differences=0
: >"$work/differences.txt"
declare -a caseFiles caseCommands
caseId=

caseBegin() {
  caseId=$1
  caseFiles=()
  caseCommands=()
}
caseFile() { caseFiles+=("$1" "$2"); }
caseCommand() { caseCommands+=("$(printf '%q ' "$@")"); }

runSide() {
  local side=$1 output=$2 i command kind status
  local driver=$work/bin/compare_run.$side convert=$oldBuild/quendral-convert
  [ "$side" = new ] && convert=$newBuild/quendral-convert
  rm -rf "$caseFolder"
  mkdir -p "$caseFolder"
  for ((i = 0; i < ${#caseFiles[@]}; i += 2)); do
    mkdir -p "$(dirname "$caseFolder/${caseFiles[i + 1]}")"
    cp "${caseFiles[i]}" "$caseFolder/${caseFiles[i + 1]}"
  done
  {
    for command in "${caseCommands[@]}"; do
      eval "set -- $command"
      kind=$1
      shift
      echo "== $kind $*"
      local program=$driver
      [ "$kind" = cli ] && program=$convert
      (cd "$caseFolder" && exec timeout 120 "$program" "$@") </dev/null \
        >"$scratch/stdout" 2>"$scratch/stderr"
      status=$?
      echo "exit $status"
      echo "-- stdout"
      cat "$scratch/stdout"
      echo "-- stderr"
      cat "$scratch/stderr"
    done
    echo "== files"
    (cd "$caseFolder" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum |
      sed -E 's/\.tmp-[A-Za-z0-9]{6}$/.tmp-??????/')
  } >"$output"
}

driverRuns=0
cliRuns=0
# Runs the case on both sides and compares their transcripts; only differing ones are kept.
caseEnd() {
  local old=$work/out/old/$caseId.txt
  runSide old "$old"
  driverRuns=$((driverRuns + $(grep -c '^run [0-9]' "$old")))
  grep -h -e '^result ' -e '^refusal ' -e '^status ' -e '^notice ' "$old" >>"$work/outcomes.txt"
  cliRuns=$((cliRuns + $(grep -c '^== cli' "$old")))
  runSide new "$work/out/new/$caseId.txt"
  cases=$((cases + 1))
  if cmp -s "$old" "$work/out/new/$caseId.txt"; then
    [ "$keep" = 1 ] || rm -f "$old" "$work/out/new/$caseId.txt"
  else
    differences=$((differences + 1))
    echo "$caseId" >>"$work/differences.txt"
  fi
}

modes=(--indices --automatic --colours)
cliModes=("" -c --indices)
faults=(
  "create:28:0:@BASE@.DAT" "write:28:500:@BASE@.DAT" "read:5:0:@PICTURE@"
  "read:5:60:@PICTURE@" "read:5:1100:@PICTURE@" "open:13:0:@PICTURE@" "create:13:0:@BASE@.mp"
  "write:28:200:@BASE@.mp" "tmpfile:95:0:@BASE@.mp" "link:0:0:@BASE@.DAT"
  "read:5:50:@BASE@.DAT" "open:13:0:@BASE@.mp" "write:28:0:@BASE@.mp"
)

mapfile -t pictureList < <(cd "$work/pictures" && ls -1 | LC_ALL=C sort)
echo "Comparing over ${#pictureList[@]} pictures"
index=0
for name in "${pictureList[@]}"; do
  picture=$work/pictures/$name
  oldMap=$work/oldmaps/$name.mp
  base=${name:0:${#name}-4}
  mode=${modes[index % 3]}
  id=$(printf 'p%04d' "$index")

  # Each reading alone.
  for m in "${modes[@]}"; do
    caseBegin "$id-driver$m"
    caseFile "$picture" "$name"
    caseCommand driver "$m" "$name"
    caseEnd
  done
  # An old map beside it: replaced, kept, or with settings of the command line's choosing.
  caseBegin "$id-driver-oldmap"
  caseFile "$picture" "$name"
  caseFile "$oldMap" "$base.mp"
  caseCommand driver "$mode" --random-seed=$((index + 7)) "$name"
  caseEnd
  caseBegin "$id-driver-oldmap-choices"
  caseFile "$picture" "$name"
  caseFile "$oldMap" "$base.mp"
  case $((index % 4)) in
    0) caseCommand driver "$mode" --answers=cancel "$name" ;;
    1) caseCommand driver "$mode" --fresh "$name" ;;
    2) caseCommand driver "$mode" --world=round --seed=$((index * 131 % 32768)) "$name" ;;
    3) caseCommand driver "$mode" --world=flat "$name" "$name" ;;
  esac
  caseEnd
  caseBegin "$id-driver-like"
  caseFile "$picture" "$name"
  caseFile "$oldMap" "like.mp"
  caseCommand driver "$mode" --like=like.mp "$name"
  caseEnd
  # A file that fails on the way.
  fault=${faults[index % ${#faults[@]}]}
  fault=${fault//@BASE@/$base}
  fault=${fault//@PICTURE@/$name}
  caseBegin "$id-driver-fault"
  caseFile "$picture" "$name"
  [ $((index % 2)) -eq 0 ] && caseFile "$oldMap" "$base.mp"
  caseCommand driver "$mode" "--fault=$fault" "$name"
  caseEnd

  if [ "$withCli" = 1 ]; then
    for ((c = 0; c < 3; c++)); do
      caseBegin "$id-cli$c"
      caseFile "$picture" "$name"
      flags=(-q)
      [ -n "${cliModes[c]}" ] && flags+=("${cliModes[c]}")
      case $c in
        1) flags+=(-p --report) ;;
        2) flags+=(--preview=flat --report) ;;
      esac
      caseCommand cli "${flags[@]}" "$name"
      if [ $c -eq 1 ]; then
        # What the command line does with the map made: its report, its picture, its preview.
        caseCommand cli --report "$base.mp"
        caseCommand cli -f --preview=flat "$base.mp"
        caseCommand cli -q -f --to-picture "$base.mp"
      fi
      caseEnd
    done
    caseBegin "$id-cli-oldmap"
    caseFile "$picture" "$name"
    caseFile "$oldMap" "$base.mp"
    caseCommand cli -q "$name"
    case $((index % 3)) in
      0) caseCommand cli -q -f "$name" ;;
      1) caseCommand cli -q -f --fresh --report "$name" ;;
      2) caseCommand cli -q -f --world=round "--seed=$((index % 100))" "$name" ;;
    esac
    caseCommand cli --report "$base.mp"
    caseEnd
  fi
  index=$((index + 1))
  [ $((index % 50)) -eq 0 ] &&
    echo "  $index pictures, $cases cases, $differences differences ($((SECONDS - start)) s)"
done

# Batches: several pictures in one process with one host and one random source, some with an
# old map beside them, named by whole paths; and the command line over the same.
batch=0
for ((first = 0; first < ${#pictureList[@]}; first += batchSize)); do
  names=("${pictureList[@]:first:batchSize}")
  for m in "${modes[@]}"; do
    caseBegin "$(printf 'b%03d' "$batch")-driver$m"
    paths=()
    answers=()
    for ((k = 0; k < ${#names[@]}; k++)); do
      name=${names[k]}
      caseFile "$work/pictures/$name" "batch/$name"
      if [ $((k % 3)) -eq 1 ]; then
        caseFile "$work/oldmaps/$name.mp" "batch/${name:0:${#name}-4}.mp"
        answers+=("$([ $((k % 2)) -eq 0 ] && echo ok || echo cancel)")
      fi
      paths+=("$caseFolder/batch/$name")
      [ $k -eq 2 ] && paths+=("" "$caseFolder/batch/missing.bmp")
    done
    answerList=$(IFS=,; echo "${answers[*]:-ok}")
    caseCommand driver "$m" --random-seed=$((batch + 1)) "--answers=$answerList" "${paths[@]}"
    caseEnd
  done
  if [ "$withCli" = 1 ]; then
    for ((c = 0; c < 3; c++)); do
      caseBegin "$(printf 'b%03d' "$batch")-cli$c"
      for ((k = 0; k < ${#names[@]}; k++)); do
        name=${names[k]}
        caseFile "$work/pictures/$name" "batch/$name"
        [ $((k % 3)) -eq 1 ] && caseFile "$work/oldmaps/$name.mp" "batch/${name:0:${#name}-4}.mp"
      done
      flags=(-q)
      [ -n "${cliModes[c]}" ] && flags+=("${cliModes[c]}")
      [ $c -eq 1 ] && flags+=(-f -p --report)
      [ $c -eq 2 ] && flags+=(--seed=7)
      caseCommand cli "${flags[@]}" "${names[@]/#/batch/}"
      caseEnd
    done
  fi
  batch=$((batch + 1))
done

# The maps the fuzzer keeps: read, reported, drawn and turned into pictures.
if [ "$withCli" = 1 ]; then
  for map in "$data"/fuzz/maps/*.mp; do
    caseBegin "map-$(basename "$map" .mp)"
    caseFile "$map" "$(basename "$map")"
    caseFile "$work/pictures/fuzz-seeds-pal8-20x50.bmp" "picture.bmp"
    caseCommand cli --report "$(basename "$map")"
    caseCommand cli -f -p "$(basename "$map")"
    caseCommand cli -f --to-picture "$(basename "$map")"
    caseCommand cli -q -f --like "$(basename "$map")" picture.bmp
    caseCommand driver --like="$(basename "$map")" picture.bmp
    caseEnd
  done
fi

elapsed=$((SECONDS - start))
# What the core's runs came to, to show what the cases reach: results, and the commonest
# refusals, status lines and notices with the picture's name taken out.
echo "Outcomes of the core's runs (old build):"
sed -E 's/"[^"]*(\.bmp|\.BMP|\.mp|\.DAT)/"<file>/g; s/^(refusal|status|notice) "([^"]{0,60})[^"]*".*/\1 "\2/' \
  "$work/outcomes.txt" | sort | uniq -c | sort -rn | head -40
echo "pictures:    ${#pictureList[@]} (of them generated: $pictureCount)"
echo "cases:       $cases"
echo "core runs:   $driverRuns (makemap calls through the driver)"
echo "cli runs:    $cliRuns (quendral-convert invocations)"
echo "differences: $differences"
echo "time:        ${elapsed} s"
if [ "$differences" -ne 0 ]; then
  echo "Differing cases (transcripts under $work/out/old and $work/out/new):"
  head -20 "$work/differences.txt"
  first=$(head -1 "$work/differences.txt")
  diff -u "$work/out/old/$first.txt" "$work/out/new/$first.txt" | head -40
  exit 1
fi
exit 0

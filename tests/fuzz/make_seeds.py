#!/usr/bin/env python3
"""Writes the seed inputs of the picture, font, sound, level pack, store, profile, script and
command-line fuzzers into tests/fuzz/corpus/ (the scene file seeds are written by hand).

Small, valid files (the font ones after the font fuzzer's control byte) that between them reach
every structure the decoders read: PNG colour types, bit depths and interlacing; a TrueType font
with both character map formats the game's font uses, simple and nested composite glyphs, a kerning
table and pair positioning of both formats; WAV files of several sample formats and codecs, and one
whose chunk sizes once hung the decoder; small packs of levels as the level generator writes them;
store files as the game writes them (after the store fuzzers' control byte), profile texts,
headless scripts and command lines (arguments separated by 0 bytes). Run it again after changing
it; the output is the same every run. The MP3 seed is cut from a built music track (pass the built
asset folder).
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(kind, name, data):
    folder = os.path.join(HERE, "corpus", kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- PNG ---------------------------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def rows(width, height, colour, depth, x0=0, y0=0, dx=1, dy=1):
    """Filtered scanlines of a gradient, cycling through the five filter types."""
    out = b""
    for n, y in enumerate(range(y0, height, dy)):
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        values = []
        for x in xs:
            for c in range(CHANNELS[colour]):
                values.append((x * 7 + y * 13 + c * 50) % (1 << depth))
        if depth >= 8:
            line = b"".join(v.to_bytes(depth // 8, "big") for v in values)
        else:
            acc, count, line = 0, 0, bytearray()
            for v in values:
                acc = acc << depth | v
                count += depth
                if count == 8:
                    line.append(acc)
                    acc, count = 0, 0
            if count:
                line.append(acc << (8 - count))
            line = bytes(line)
        out += bytes([n % 5]) + line  # any filter type decodes; the values differ
    return out


def png(width, height, colour, depth, interlace=False, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlace else 0)
    if interlace:
        raw = b"".join(rows(width, height, colour, depth, *p) for p in ADAM7)
    else:
        raw = rows(width, height, colour, depth)
    palette = b""
    if colour == 3:
        palette = chunk(b"PLTE", bytes((i * 3) % 256 for i in range(3 * (1 << depth))))
        palette += chunk(b"tRNS", bytes([255, 128, 0]))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + palette + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pictures():
    write("image", "rgba8.png", png(9, 7, 6, 8))
    write("image", "rgb8.png", png(5, 6, 2, 8))
    write("image", "gray1.png", png(13, 3, 0, 1))
    write("image", "gray_alpha8.png", png(4, 4, 4, 8))
    write("image", "palette4.png", png(7, 5, 3, 4))
    write("image", "rgba16.png", png(3, 3, 6, 16))
    write("image", "interlaced.png", png(11, 9, 2, 8, interlace=True))
    write("image", "gray_trns.png", png(6, 2, 0, 8, extra=chunk(b"tRNS", b"\x00\x05")))


# --- TrueType ----------------------------------------------------------------------------------

def u16(v):
    return struct.pack(">H", v & 0xFFFF)


def s16(v):
    return struct.pack(">h", v)


def u32(v):
    return struct.pack(">I", v)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve) in absolute coordinates."""
    points = [p for c in contours for p in c]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = s16(len(contours)) + s16(min(xs)) + s16(min(ys)) + s16(max(xs)) + s16(max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += u16(end)
    out += u16(0)  # no instructions
    flags, xdata, ydata = bytearray(), b"", b""
    px = py = 0
    for x, y, on in points:
        f = 1 if on else 0
        dx, dy = x - px, y - py
        if dx == 0:
            f |= 16
        elif -255 <= dx <= 255:
            f |= 2 | (16 if dx > 0 else 0)
            xdata += bytes([abs(dx)])
        else:
            xdata += s16(dx)
        if dy == 0:
            f |= 32
        elif -255 <= dy <= 255:
            f |= 4 | (32 if dy > 0 else 0)
            ydata += bytes([abs(dy)])
        else:
            ydata += s16(dy)
        flags.append(f)
        px, py = x, y
    # Repeat runs of equal flags, as font tools write them.
    packed, i = bytearray(), 0
    while i < len(flags):
        run = 1
        while i + run < len(flags) and flags[i + run] == flags[i] and run < 255:
            run += 1
        if run > 1:
            packed += bytes([flags[i] | 8, run - 1])
        else:
            packed.append(flags[i])
        i += run
    return out + bytes(packed) + xdata + ydata


def composite_glyph(box, parts):
    """parts: (glyph, dx, dy, scale terms) with 0, 1, 2 or 4 scale terms in F2Dot14."""
    out = s16(-1) + b"".join(s16(v) for v in box)
    for n, (glyph, dx, dy, terms) in enumerate(parts):
        flags = 2  # offsets are x, y values
        if not (-128 <= dx <= 127 and -128 <= dy <= 127):
            flags |= 1
        flags |= {0: 0, 1: 8, 2: 64, 4: 128}[len(terms)]
        if n + 1 < len(parts):
            flags |= 32
        out += u16(flags) + u16(glyph)
        out += s16(dx) + s16(dy) if flags & 1 else struct.pack(">bb", dx, dy)
        out += b"".join(s16(t) for t in terms)
    return out


def segment_map(mapping):
    """Format 4 over a mapping {code: glyph}, one segment per run, using glyph arrays for runs
    whose deltas differ."""
    codes = sorted(mapping)
    segments, run = [], [codes[0]]
    for c in codes[1:]:
        if c == run[-1] + 1:
            run.append(c)
        else:
            segments.append(run)
            run = [c]
    segments.append(run)
    segments.append([0xFFFF])
    count = len(segments)
    search = 1
    while search * 2 <= count:
        search *= 2
    ends = b"".join(u16(s[-1]) for s in segments)
    starts = b"".join(u16(s[0]) for s in segments)
    deltas, offsets, glyph_array = b"", b"", b""
    for i, s in enumerate(segments):
        if s == [0xFFFF]:
            deltas += u16(1)
            offsets += u16(0)
        elif len({mapping[c] - c for c in s}) == 1:
            deltas += u16(mapping[s[0]] - s[0])
            offsets += u16(0)
        else:
            deltas += u16(0)
            offsets += u16(2 * (count - i) + len(glyph_array))
            glyph_array += b"".join(u16(mapping[c]) for c in s)
    body = (u16(count * 2) + u16(search * 2) + u16(search.bit_length() - 1) +
            u16(count * 2 - search * 2) + ends + u16(0) + starts + deltas + offsets + glyph_array)
    return u16(4) + u16(len(body) + 6) + u16(0) + body


def group_map(mapping):
    """Format 12 with one group per run of consecutive codes and glyphs."""
    groups = []
    for c in sorted(mapping):
        if groups and c == groups[-1][1] + 1 and mapping[c] == groups[-1][2] + c - groups[-1][0]:
            groups[-1][1] = c
        else:
            groups.append([c, c, mapping[c]])
    body = b"".join(u32(a) + u32(b) + u32(g) for a, b, g in groups)
    return u16(12) + u16(0) + u32(16 + len(body)) + u32(0) + u32(len(groups)) + body


def positioning():
    """A GPOS table: one pair adjustment lookup with a format 1 and a format 2 subtable."""
    # Format 1: first glyph 1 (coverage format 1), second glyphs 2 and 3.
    pair_set = u16(2) + u16(2) + s16(-40) + u16(3) + s16(25)
    coverage1 = u16(1) + u16(1) + u16(1)
    head1 = 12
    fmt1 = (u16(1) + u16(head1 + len(pair_set)) + u16(4) + u16(0) + u16(1) + u16(head1) +
            pair_set + coverage1)
    # Format 2: classes of glyphs 2-4 against 1-3, coverage format 2.
    class1 = u16(1) + u16(2) + u16(3) + u16(1) + u16(2) + u16(1)
    class2 = u16(2) + u16(1) + u16(1) + u16(3) + u16(1)
    records = b"".join(s16(v) for v in (0, -10, 0, -20, 0, 15))  # 3 x 2 classes
    coverage2 = u16(2) + u16(1) + u16(2) + u16(4) + u16(0)
    at = 16 + len(records)
    fmt2 = (u16(2) + u16(at + len(class1) + len(class2)) + u16(4) + u16(0) + u16(at) +
            u16(at + len(class1)) + u16(3) + u16(2) + records + class1 + class2 + coverage2)
    # Type, flags, subtable count and offsets, then the subtables.
    lookup = u16(2) + u16(0) + u16(2) + u16(10) + u16(10 + len(fmt1)) + fmt1 + fmt2
    lookup_list = u16(1) + u16(4) + lookup
    # Version, empty script and feature lists (offsets to zero-count lists), lookup list.
    script_list = u16(0)
    feature_list = u16(0)
    return (u16(1) + u16(0) + u16(10) + u16(12) + u16(14) + script_list + feature_list +
            lookup_list)


def kerning():
    pairs = sorted([(1, 2, -30), (1, 3, 12), (2, 1, -5)])
    body = (u16(len(pairs)) + u16(6 * 2) + u16(1) + u16(6 * (len(pairs) - 2)) +
            b"".join(u16(a) + u16(b) + s16(v) for a, b, v in pairs))
    sub = u16(0) + u16(6 + len(body)) + u16(1) + body
    return u16(0) + u16(1) + sub


def font(cmap_formats, long_offsets, with_gpos, with_kern):
    square = [(100, 0, True), (500, 0, True), (500, 700, True), (100, 700, True)]
    ring = [[(300, 0, False), (600, 350, False), (300, 700, False), (0, 350, False)],
            [(300, 200, True), (400, 350, True), (300, 500, True), (200, 350, True)]]
    bump = [[(0, 0, True), (250, 600, False), (500, 0, True), (250, 100, False)]]
    glyphs = [
        simple_glyph([square]),
        simple_glyph(ring),
        simple_glyph(bump),
        composite_glyph((0, 0, 1000, 700), [(1, 0, 0, ()), (2, 500, 0, (8192,))]),
        composite_glyph((-50, -50, 900, 800), [(3, -50, 10, (16384, 12000)),
                                               (1, 20, -50, (16384, 2000, -2000, 16384))]),
        b"",  # space
    ]
    mapping = {0x41: 1, 0x42: 2, 0x43: 3, 0x44: 4, 0x20: 5, 0x61: 2, 0x62: 1, 0xE9: 4}
    glyf, loca = b"", []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    loca.append(len(glyf))
    loca_data = b"".join(u32(v) if long_offsets else u16(v // 2) for v in loca)
    subtables = [segment_map(mapping) if f == 4 else group_map(mapping) for f in cmap_formats]
    records, body = b"", b""
    for f, sub in zip(cmap_formats, subtables):
        records += u16(3) + u16(1 if f == 4 else 10) + u32(4 + 8 * len(subtables) + len(body))
        body += sub
    tables = {
        b"cmap": u16(0) + u16(len(subtables)) + records + body,
        b"glyf": glyf,
        b"head": (u32(0x10000) + u32(0x10000) + u32(0) + u32(0x5F0F3CF5) + u16(0) + u16(1000) +
                  b"\0" * 16 + s16(-50) + s16(-50) + s16(1000) + s16(800) + u16(0) + u16(8) +
                  s16(2) + s16(1 if long_offsets else 0) + s16(0)),
        b"hhea": (u32(0x10000) + s16(800) + s16(-200) + s16(90) + u16(1000) + b"\0" * 22 +
                  u16(len(glyphs) - 2)),
        b"hmtx": b"".join(u16(600 + 50 * i) + s16(10 * i) for i in range(len(glyphs) - 2)) +
                 s16(30) + s16(40),
        b"loca": loca_data,
        b"maxp": u32(0x5000) + u16(len(glyphs)),
    }
    if with_gpos:
        tables[b"GPOS"] = positioning()
    if with_kern:
        tables[b"kern"] = kerning()
    tags = sorted(tables)
    out_dir, offset = b"", 12 + 16 * len(tags)
    data = b""
    for tag in tags:
        t = tables[tag]
        out_dir += tag + u32(checksum(t)) + u32(offset + len(data)) + u32(len(t))
        data += t + b"\0" * (-len(t) % 4)
    n = len(tags)
    search = 1
    while search * 2 <= n:
        search *= 2
    header = u32(0x10000) + u16(n) + u16(search * 16) + u16(search.bit_length() - 1) + u16(
        n * 16 - search * 16)
    return header + out_dir + data


def fonts():
    # The font fuzzer's first byte: bit 0 set keeps the checksums as they are, bits 1-3 pick the
    # pixel size (3 is 21 pixels, 7 is 300).
    write("font", "segments_gpos", bytes([3 << 1]) + font([4], False, True, True))
    write("font", "groups_kern", bytes([1 << 1]) + font([4, 12], True, False, True))
    write("font", "segments_plain", bytes([7 << 1 | 1]) + font([4], True, False, False))


# --- Sound -------------------------------------------------------------------------------------

def wav(channels, rate, bits, frames, fmt_tag=1):
    width = bits // 8
    samples = b""
    for i in range(frames * channels):
        v = ((i * 37) % 200 - 100) * (1 << (bits - 8)) // 2
        if fmt_tag == 3:
            samples += struct.pack("<f", v / float(1 << (bits - 1)))
        elif bits == 8:
            samples += bytes([(v + 128) & 0xFF])
        else:
            samples += v.to_bytes(width, "little", signed=True)
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * channels * width,
                      channels * width, bits)
    body = b"WAVE" + b"fmt " + u32le(len(fmt)) + fmt + b"data" + u32le(len(samples)) + samples
    return b"RIFF" + u32le(len(body)) + body


def u32le(v):
    return struct.pack("<I", v)


def wav_coded(fmt_tag, channels, rate, bits, block, extra, data, chunks=b""):
    """A WAV of already coded samples, with extra format bytes and chunks before the data."""
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits)
    if extra is not None:
        fmt += struct.pack("<H", len(extra)) + extra
    body = (b"WAVE" + b"fmt " + u32le(len(fmt)) + fmt + chunks + b"data" + u32le(len(data)) +
            data + b"\0" * (len(data) % 2))
    return b"RIFF" + u32le(len(body)) + body


def coded_sounds():
    write("sound", "ulaw.wav", wav_coded(7, 1, 8000, 8, 1, None, bytes(range(0, 256, 3))))
    write("sound", "alaw.wav", wav_coded(6, 2, 8000, 8, 2, None, bytes(range(1, 256, 5)) * 2))
    pcm_guid = bytes.fromhex("0100000000001000800000aa00389b71")
    write("sound", "extensible.wav",
          wav_coded(0xFFFE, 2, 22050, 16, 4, struct.pack("<HI", 16, 3) + pcm_guid,
                    bytes(range(64)) * 2,
                    chunks=b"LIST" + u32le(12) + b"INFOISFT" + u32le(0)))
    # IMA ADPCM: 256-byte blocks of a 4-byte header and 252 bytes (505 samples each).
    ima_block = struct.pack("<hBB", 100, 10, 0) + bytes((i * 17) % 256 for i in range(252))
    write("sound", "ima_adpcm.wav",
          wav_coded(0x11, 1, 11025, 4, 256, struct.pack("<H", 505), ima_block * 2,
                    chunks=b"fact" + u32le(4) + u32le(1010)))
    # MS ADPCM with its seven standard coefficient pairs.
    coefs = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
    extra = struct.pack("<HH", 500, len(coefs)) + b"".join(struct.pack("<hh", *c) for c in coefs)
    ms_block = struct.pack("<Bhhh", 1, 16, 40, -40) + bytes((i * 29) % 256 for i in range(249))
    write("sound", "ms_adpcm.wav", wav_coded(2, 1, 8000, 4, 256, extra, ms_block))


def hostile_sounds():
    # A LIST chunk of 0xfffffff4 bytes holding a sub-chunk as large: the decoding library's 32-bit
    # sums of the two jump back to where it started, so a reader that hands it over never returns.
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 16000, 2, 16)
    chunks = b"fmt " + u32le(len(fmt)) + fmt + b"LIST" + u32le(0xFFFFFFF4) + b"INFO" + b"xxxx" + \
        u32le(0xFFFFFFF4) + b"x" * 37
    write("sound", "list_size_wraps.wav", b"RIFF" + u32le(4 + len(chunks)) + b"WAVE" + chunks)


def sounds(asset_dir):
    write("sound", "mono16.wav", wav(1, 22050, 16, 64))
    write("sound", "stereo8.wav", wav(2, 11025, 8, 40))
    write("sound", "stereo24.wav", wav(2, 44100, 24, 20))
    write("sound", "float32.wav", wav(1, 8000, 32, 30, fmt_tag=3))
    coded_sounds()
    hostile_sounds()
    if asset_dir:
        with open(os.path.join(asset_dir, "music", "1.mp3"), "rb") as f:
            write("sound", "cut.mp3", f.read(3000))


# --- Level pack --------------------------------------------------------------------------------

SECTION_MARKER, END_MARKER = 268435200, 268435455


def level_section(number, art, kinds=6, minutes=10):
    codes = {"#": 0, ".": 1, "s": 65}
    lines = ["", str(SECTION_MARKER + number), f"{kinds} {minutes} {len(art)} {len(art[0])}"]
    lines += [" ".join(str(codes[ch]) for ch in row) for row in art]
    return lines


def pack(levels, header="ZVT1", total=None, between=""):
    lines = [header, str(len(levels) if total is None else total), "0 0"]
    for n, art in enumerate(levels, 1):
        lines += level_section(n, art)
        if between:
            lines.append(between)
    return ("\n".join(lines + ["", str(END_MARKER), ""])).encode()


BOX = ["#####", "#sss#", "#...#", "#...#", "#####"]
FUNNEL = ["#######", "#sssss#", "##...##", "###.###", "#######"]
GAP = ["########", "#ssssss#", "#..##..#", "#......#", "#s.##.s#", "#......#", "########"]


def level_packs():
    write("level_pack", "three_levels", pack([BOX, FUNNEL, GAP]))
    write("level_pack", "zvt8_header", pack([FUNNEL, BOX], header="ZVT8 made by hand"))
    write("level_pack", "total_short", pack([BOX, GAP, FUNNEL], total=2))
    write("level_pack", "numbers_between", pack([GAP, BOX], between="7 -3 +12"))


# --- Store and profile texts -------------------------------------------------------------------

def store_body(entries):
    def escape(text):
        return (text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")
                .replace("=", "\\="))
    return ("tandrelle-store 1\n" + "".join(f"{escape(k)}={escape(v)}\n"
                                           for k, v in sorted(entries.items()))).encode()


def store_file(entries):
    body = store_body(entries)
    return body + b"crc32 %08x\n" % (zlib.crc32(body) & 0xFFFFFFFF)


PROFILE = {"Mosswick": "1,1,7,4200,9,7"}
ODD_KEYS = {"Mosswick": "0,1,50,2147483647,256,50", "a=b": "line\nbreak", "back\\slash": "",
            "cr": "\r"}


def stores():
    # The control byte: bit 0 clear has the fuzzer append the checksum line; bit 1 (the store
    # file fuzzer) puts the file behind a link.
    for kind in ("store_text", "store_file"):
        write(kind, "profile", b"\x00" + store_body(PROFILE))
        write(kind, "escapes", b"\x00" + store_body(ODD_KEYS))
        write(kind, "empty", b"\x00" + store_body({}))
        write(kind, "whole_file", b"\x01" + store_file(PROFILE))
        write(kind, "bad_checksum", b"\x01" + store_file(ODD_KEYS)[:-3] + b"00\n")
    write("store_file", "linked", b"\x02" + store_body(PROFILE))
    write("store_file", "linked_damaged", b"\x03" + store_body(PROFILE))


def profiles():
    write("profile_text", "playing", b"1,1,7,4200,9,7")
    write("profile_text", "extremes", b"0,1,-2147483648,2147483647,256,50")
    write("profile_text", "five_fields", b"1,0,3,120,4")
    write("profile_text", "signs_and_spaces", b" +2,-0, 0003,\t9,3,1 trailing")
    write("profile_text", "too_large", b"1,1,99999999999,0,3,1")


# --- Headless scripts and command lines --------------------------------------------------------

def scripts():
    write("headless_script", "chain", b"""# open the first level and draw a chain along the second row
30 press 512 400
32 move 560 400
34 move 608 400
36 release 608 400
40 dump-board
""")
    write("headless_script", "menus", b"""10 native isMenuShowing
12 back

20 native backToMenu
20 dump-board
15 press 0 65535
99 native quit
""")
    write("headless_script", "bad_line", b"5 press 10 10\n6 jump 3 4\n")


def command_lines():
    def args(*words):
        return b"\0".join(w.encode() for w in words)
    write("headless_options", "script_run",
          args("--frames", "600", "--seed", "42", "--data-dir", "/tmp/run", "--set-store",
               "Mosswick=1,1,3,0,3,1", "--dump-store", "--script", "-", "--trace", "out.jsonl",
               "--screenshot", "120:shot.png", "--window", "800x600"))
    write("headless_options", "autoplay",
          args("--autoplay", "1-5", "--asset-dir", "assets", "--asset-dir", "tests/fixture"))
    write("headless_options", "soak", args("--soak", "100000", "--seed", "7"))
    write("headless_options", "help", args("--frames", "10", "--help"))
    write("desktop_options", "folders",
          args("--data-dir", "/home/p/.local/share/tandrelle", "--asset-dir", "mods",
               "--asset-dir", "assets"))
    write("desktop_options", "help", args("-h"))
    write("desktop_options", "missing_folder", args("--asset-dir", ""))


if __name__ == "__main__":
    pictures()
    fonts()
    sounds(sys.argv[1] if len(sys.argv) > 1 else None)
    level_packs()
    stores()
    profiles()
    scripts()
    command_lines()

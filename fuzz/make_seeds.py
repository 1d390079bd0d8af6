#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: small valid inputs of every kind, and the inputs
that once failed (named regress-*). Run from the repository root: python3 fuzz/make_seeds.py"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(kind, name, data):
    os.makedirs(os.path.join(ROOT, kind), exist_ok=True)
    with open(os.path.join(ROOT, kind, name), "wb") as f:
        f.write(data)


# ----- picture archives -------------------------------------------------------------------------
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(w, h, pixel, trns=None):
    """An RGBA (colour type 6) or RGB with tRNS (colour type 2) PNG of one repeated pixel."""
    colour_type = 2 if trns is not None else 6
    row = b"\0" + pixel * w
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    return out + chunk(b"IDAT", zlib.compress(row * h)) + chunk(b"IEND", b"")


def archive(entries):
    out = b"KVDX" + struct.pack("<II", 1, len(entries))
    for name, w, h, patterns, data in entries:
        out += bytes([len(name)]) + name + struct.pack("<HHHI", w, h, patterns, len(data)) + data
    return out


put("archive", "opaque.dxg", archive([(b"Cervena", 6, 4, 1, png(6, 4, b"\xff\0\0\xff"))]))
put("archive", "patterns.dxg", archive([
    (b"Figury", 4, 4, 3, png(4, 12, b"\0\0\xff\xff")),
    (b"Pruhledny", 3, 3, 1, png(3, 3, b"\0\0\0\0")),
    (b"M\xe4kk\xfd", 5, 2, 1, png(5, 2, b"\x10\x20\x30\x80")),
]))
put("archive", "trns.dxg", archive([(b"Klic", 4, 4, 1, png(4, 4, b"\xff\0\xff", trns=b"\0\xff\0\xff\0\xff"))]))
put("archive", "empty.dxg", archive([]))
# An entry with no picture data.
put("archive", "regress-empty-entry.dxg", bytes.fromhex("4b56445801000000010000000000020202010000000000"))
# A tRNS chunk that runs past the entry's data.
good = png(4, 4, b"\xff\0\xff", trns=b"\0\xff\0\xff\0\xff")
put("archive", "regress-trns-past-end.dxg",
    archive([(b"T", 4, 4, 1, good[:33] + struct.pack(">I", 1000) + b"tRNS" + b"\xff" * 6)]))
# A PNG header promising 40000 x 40000.
big = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 40000, 40000, 8, 6, 0, 0, 0)) + \
    chunk(b"IDAT", zlib.compress(b"\0" * 1000)) + chunk(b"IEND", b"")
put("archive", "regress-40000.dxg", archive([(b"Obr", 40000, 40000, 1, big)]))
put("archive", "regress-40000-in-png.dxg", archive([(b"Obr", 4, 4, 1, big)]))
# Height times patterns beyond a 32-bit int.
put("archive", "regress-height-patterns.dxg", archive([(b"Obr", 1, 65535, 65535, png(1, 1, b"\0\0\0\0"))]))

# ----- settings files ---------------------------------------------------------------------------
def settings(game=1, flags=(1, 1, 1, 1, 1, 1, 0, 1), colour=1, chess=0, draughts=0, tail=b""):
    return bytes([game, *flags, colour, 0, 0]) + struct.pack("<iii", chess, draughts, 0) + tail


put("settings", "defaults.sdo", settings())
put("settings", "all-off.sdo", settings(game=3, flags=(0,) * 8, colour=5, chess=2, draughts=1))
put("settings", "longer.sdo", settings(tail=b"extra bytes"))
put("settings", "short.sdo", settings()[:10])
put("settings", "empty.sdo", b"")
put("settings", "bad-colour.sdo", settings(colour=9))
put("settings", "bad-set.sdo", settings(chess=-1))

# ----- scripts ----------------------------------------------------------------------------------
put("script", "every-command.script", b"""# every command once
frames 5
click 400 300
until HlavniMenu 60
move 10 20
down 30 40 right
up 30 40
click 50 60 middle
key E ctrl
key F12 alt ctrl
key Esc
type Ji\xc5\x99\xc3\xad \xc4\x8cech # not a comment
shot a.png
state a.json
quit
""")
put("script", "waitboard.script",
    b"waitboard 1 RP....prNP....pnBP....pbQP....pqKP....pkBP....pbNP....pnRP....pr 60000\n"
    b"waitboard 501 ................................................................ 0\n")
put("script", "windows.script", b"\xef\xbb\xbfframes 1\r\n  click 1 2\r\n\tuntil\tDorna\t+5\r\n")
put("script", "bad-word.script", b"frames 1\nframes 2 3\n")
# Overlong forms of Esc and Enter in typed text.
put("script", "regress-overlong.script", b"type a\xc0\x9bb\xc0\x8d\n")
# Pointer positions beyond int and beyond the screen.
put("script", "regress-coordinates.script",
    b"move -2147483648 2147483647\nmove 99999999999 1\nclick 2147483647 -2147483648\n")
put("script", "regress-crlf-type.script", b"type abc\r\n\r\n")
# A tab inside the awaited text of waitchat (found by the fuzzer).
put("script", "regress-waitchat-tab.script",
    b"\t\t\t\t\t\t\t\twaitchat\t\t\t\t\twaitfor\tctype aF11\xc0type aF11\x9b\xc0\x9bb 50 6")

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

# ----- discovery and session packets ------------------------------------------------------------
APP_ID = b"{913C8000-CA0A-11D1-8138-444553540000}"


def text(s):
    return bytes([len(s)]) + s


query = b"KVQ1" + text(APP_ID) + struct.pack("<I", 0x12345678)
put("discovery", "query", query + b"\0" * (128 - len(query)))
put("discovery", "answer", b"KVA1" + text(APP_ID) + struct.pack("<IHQ", 0x12345678, 28701, 7) +
    text(b"\x8aachy#10#heslo"))
put("discovery", "answer-no-name", b"KVA1" + text(APP_ID) + struct.pack("<IHQ", 1, 28702, 1) + text(b""))
put("discovery", "hello-join", b"H\x01" + text(APP_ID) + text(b"Hr\xe1\xe8 "))
put("discovery", "hello-password", b"H\x02" + text(APP_ID) + text(b""))
put("discovery", "challenge", b"C" + bytes(range(48)))
put("discovery", "proof", b"P" + bytes(range(100, 132)))
put("discovery", "welcome", b"W" + struct.pack("<IH", 2, 3) + struct.pack("<I", 1) + text(b"Hostitel ") +
    struct.pack("<I", 2) + text(b"Host ") + struct.pack("<I", 3) + text(b"Div\xe1k "))
put("discovery", "refuse", b"R\x02")
put("discovery", "verdict", b"V\x01")
put("discovery", "add", b"A" + struct.pack("<I", 4) + text(b"Nov\xe1\xe8ek "))
put("discovery", "delete", b"D" + struct.pack("<I", 4))
put("discovery", "message", b"M" + struct.pack("<I", 0) + struct.pack("<II", 0, 3) + b"152\0\0\0\0")

# ----- network records, each followed by a frame --------------------------------------------------
def record(t):
    return struct.pack("<II", 0, len(t)) + t + b"\0\0\0\0"


HOST, SECOND, ONLOOKER, SELF = 0, 1, 2, 3


def net(setup, *messages):
    """setup: game 1-3, role 0 host / 1 second player / 2 onlooker, lobby 0/1; then (sender, text)."""
    game, role, lobby = setup
    out = bytes([(game - 1) + 3 * role + 9 * lobby])
    for sender, t in messages:
        r = record(t)
        out += bytes([sender]) + struct.pack("<H", len(r)) + r
    return out


def full_state(cells, kings=b"5856", flags=b"000001", index=b"1", tail=b"001111"):
    return b"'" + b"".join((b"+" if v >= 0 else b"-") + bytes([48 + abs(v)]) for v in cells) + \
        kings + flags + index + tail


chess_start = []
for f, piece in enumerate([2, 3, 4, 5, 6, 4, 3, 2]):
    chess_start += [piece, 1, 0, 0, 0, 0, -1, -piece]
draughts_start = []
for f in range(1, 9):
    draughts_start += [(1 if (f + r) % 2 == 0 and r <= 3 else -1 if (f + r) % 2 == 0 and r >= 6 else 0)
                       for r in range(1, 9)]
wolf_start = [0] * 64
for f in (1, 3, 5, 7):
    wolf_start[(f - 1) * 8] = 1
wolf_start[3 * 8 + 7] = -1

put("net", "chess-moves", net((1, 1, 0), (HOST, b"152"), (HOST, b"254"), (SECOND, b"157"), (SECOND, b"255"),
                              (HOST, b"171"), (HOST, b"263")))
put("net", "chess-promotion", net((1, 0, 0), (SECOND, b"7" + b"5")))
put("net", "draughts-move-and-removal", net((2, 2, 0), (HOST, b"133"), (HOST, b"244"), (SECOND, b"833")))
put("net", "wolf-moves", net((3, 1, 0), (HOST, b"111"), (HOST, b"222"), (SECOND, b"148"), (SECOND, b"237")))
put("net", "frame-rate-and-clocks", net((1, 0, 0), (SECOND, b"360"), (SECOND, b"4"), (HOST, b"5123"),
                                        (HOST, b"6456")))
put("net", "chat", net((1, 2, 0), (HOST, b"9Ahoj, jak se m\xe1\xb9?"), (HOST, b"!3"), (ONLOOKER, b"9Div\xe1m se"),
                       (ONLOOKER, b"!5")))
put("net", "names-and-lobby", net((2, 1, 1), (HOST, b'"Hostitel '), (HOST, b"#Host "),
                                  (HOST, b"$21111010"), (HOST, b"&")))
put("net", "leave-notice-pause", net((1, 1, 0), (HOST, b"*2"), (HOST, b"+2"), (HOST, b"+1"), (HOST, b"%")))
put("net", "late-join-chess", net((1, 2, 1), (HOST, b"."), (HOST, full_state(chess_start, index=b"3")),
                                  (HOST, b"(52540+1+00" + b"57550-1+00"), (HOST, b")#3##4#")))
put("net", "late-join-draughts", net((2, 2, 0), (HOST, full_state(draughts_start, tail=b"002111"))))
put("net", "late-join-wolf", net((3, 1, 0), (HOST, full_state(wolf_start, tail=b"003111"))))
put("net", "edit-panel", net((1, 1, 0), (HOST, b",\x01"), (HOST, b",3"), (HOST, b",6"), (HOST, b",\x02")))
put("net", "gave-up", net((3, 0, 0), (SECOND, b"-")))
put("net", "own-echo", net((1, 0, 0), (SELF, b"152"), (SELF, b"254")))
# A full state whose cells are not the named game's (found by the fuzzer: a wolf game with "-2"),
# and one with a king square off the board.
put("net", "regress-draughts-cell-of-chess", net((2, 1, 0), (HOST, full_state(chess_start, tail=b"002111"))))
put("net", "regress-king-off-board", net((1, 2, 0), (HOST, full_state(chess_start, kings=b"0856"))))

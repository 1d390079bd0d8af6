#!/usr/bin/env python3
"""The network soak: real copies of the game in script mode play random legal games across the
network while an onlooker comes and goes, and their boards, logs, clocks and memory are checked.

For each game (chess, draughts, wolf and sheep) three copies start on this computer, each in a
folder of its own: the host creates a network game, the joiner joins it and the two play
HALFMOVES random legal half-moves (written by kvsoakgen with the game's own rules; a game that
ends is followed by a new one); the onlooker joins, watches a few seconds, leaves and joins
again the whole time, and at the end joins once more as "Konec" and waits for the last
position. Checked:
  - every copy exits 0 with nothing from a sanitizer on its output;
  - host and joiner show the expected final position and move log, and the same removal lists;
  - host, joiner and onlooker agree on the board and the log at the end, and on the clocks: the
    time counted within CLOCK_SLACK seconds (each copy counts on its own frames), the records'
    clocks the onlooker was sent exactly;
  - each state the onlooker saw while it came and went is a position of the games played, with
    their log so far;
  - no copy's resident memory grows by more than --rss-growth MB from the first game on.
With --kill onlooker|joiner one copy is killed at a random moment instead, and the others must
go on: the players finish (onlooker killed), or the onlooker shows the player's departure and the
host waits on unharmed until its script gives up waiting (joiner killed).

Usage: soak.py --program build/game/kvadrilon --gen build/soak/kvsoakgen --out DIR --port N
               [--halfmoves 2000] [--games chess,draughts,wolf] [--seed S] [--kill WHO]
               [--relay build/soak/kvrelay [--link "--loss 0.1 --delay 100-200 --dup 0.02"]]
With --relay the joiner and the onlooker reach the host through kvrelay, a link that loses,
delays, duplicates and reorders packets.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

GAMES = {"chess": (1, "Dorna"), "draughts": (2, "Dama"), "wolf": (3, "Ovecky")}
CLOCK_SLACK = 3  # seconds two copies' clocks may differ by
# Clock seconds counted while a lost farewell is noticed over the relay (a few seconds, and
# draughts counts about two clock seconds a second).
RELAY_NOTICE = 30

# From the main menu (or from the list of games or a lobby being left) to the list of games.
TO_LIST = """click 30 570
wait 300
click 260 155
wait 300
click 400 339
waitfor SitovaHra 5000
wait 200
"""

# An onlooker leaves: Esc leaves a game screen for the main menu, or (after a check or the end
# of a game) for the lobby, whose Back is clicked at once, before the host's Play can take the
# onlooker into the next game.
LEAVE = "key Esc\nclick 30 570\nwait 500\n"

CREATE = """until HlavniMenu 400
frames 5
""" + TO_LIST + """click 304 189
waitfor SitoveJmeno 3000
frames 2
click 288 368
frames 2
click 770 570
waitfor SitoveNastaveni 5000
frames 5
state lobby.json
"""


def join(name):
    """From the list of games: the first game joined under `name` (the preset "Host " kept when
    name is None)."""
    # The game is found within a second or two; the row and Join are clicked again until then
    # (on the name screen those clicks land on nothing a joiner has).
    s = "wait 1500\n" + "click 400 178\nwait 100\nclick 304 248\nwait 1000\n" * 4
    s += "waitfor SitoveJmeno 5000\nframes 2\n"
    if name:
        s += "click 400 295\nframes 2\n" + "key Backspace\nframes 1\n" * 5
        s += f"type {name}\nkey Enter\nframes 2\n"
    return s + "click 770 570\n"


def free_port():
    """A base port whose discovery port and sixteen game ports are free, below the ephemeral
    range and above the ports the test programs take. A lock file held for the whole run keeps
    two soaks on this computer (two engineers' test runs) off the same ports."""
    import fcntl
    import socket
    import tempfile
    for k in range(21):
        base = 31650 + (os.getpid() + k) % 21 * 48
        lock = open(os.path.join(tempfile.gettempdir(), f"kvadrilon-soak-{base}.lock"), "w")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            lock.close()
            continue
        socks = []
        try:
            for p in range(base, base + 17):
                s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                socks.append(s)
                s.bind(("0.0.0.0", p))
            free_port.lock = lock  # held until the soak ends
            return base
        except OSError:
            lock.close()
        finally:
            for s in socks:
                s.close()
    raise SystemExit("soak: no free ports")


def settings_file():
    """Settings of the soak's copies: no music, no check notice (a person would wait for it to
    go; the scripts click as soon as the position is there)."""
    b = bytearray(24)
    b[0:10] = bytes([1, 1, 0, 1, 1, 1, 0, 0, 1, 1])
    return bytes(b)


class Copy:
    def __init__(self, run, name, script):
        self.name, self.run = name, run
        self.dir = os.path.join(run.out, name)
        os.makedirs(self.dir, exist_ok=True)
        for sub in ("video", "Midy", "Zvuky", "Fonty"):
            link = os.path.join(self.dir, sub)
            if not os.path.exists(link):
                os.symlink(os.path.join(run.game_dir, sub), link)
        with open(os.path.join(self.dir, "nastaveni.sdo"), "wb") as f:
            f.write(settings_file())
        self.script = os.path.join(self.dir, "s.script")
        with open(self.script, "w") as f:
            f.write(script)
        self.proc = None
        self.rss = []  # (seconds since start, kB)
        self.killed = False

    def start(self, port=None):
        env = dict(os.environ, KVADRILON_LAN="lo")
        # A checked build keeps freed memory aside (256 MB by default), which would hide any
        # growth of the game's own: keep little aside.
        if "quarantine_size_mb" not in env.get("ASAN_OPTIONS", ""):
            env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=16").lstrip(":")
        self.out = open(os.path.join(self.dir, "out.txt"), "w")
        self.proc = subprocess.Popen(
            [self.run.program, "--headless", "--dir", self.dir, "--script", self.script,
             "--port", str(port or self.run.port)], stdout=self.out, stderr=subprocess.STDOUT,
            env=env)

    def sample(self, t):
        if self.proc is None or self.proc.poll() is not None:
            return
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        self.rss.append((t, int(line.split()[1])))
        except OSError:
            pass

    def path(self, f):
        return os.path.join(self.dir, f)

    def has(self, f):
        return os.path.exists(self.path(f))

    def load(self, f):
        with open(self.path(f)) as fh:
            return json.load(fh)

    def output(self):
        with open(self.path("out.txt"), errors="replace") as f:
            return f.read()


def cells(board):
    s = ""
    for v in board:
        s += "." if v == 0 else ("PRNBQK"[v - 1] if v > 0 else "prnbqk"[-v - 1])
    return s


def records(dump):
    return [[r["FromFile"], r["FromRank"], r["ToFile"], r["ToRank"], r["MoveKind"],
             r["MovedPiece"], r["CapturedPiece"], r["CheckMark"]] for r in dump["MoveLog"]]


class Section:
    """One game's soak: three copies, HALFMOVES half-moves."""

    def __init__(self, args, game):
        self.args, self.game = args, game
        self.number, self.screen = GAMES[game]
        self.out = os.path.join(args.out, game)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.program = os.path.abspath(args.program)
        self.game_dir = os.path.dirname(self.program)
        self.port = args.port
        self.problems = []
        self.figures = {}

    def fail(self, text):
        self.problems.append(text)
        print(f"  FAIL {self.game}: {text}", flush=True)

    def generate(self):
        seed = self.args.seed + self.number
        r = subprocess.run([self.args.gen, self.game, str(self.args.halfmoves), str(seed),
                            self.out] + (["captures"] if self.args.captures else []),
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(f"kvsoakgen failed: {r.stderr}")
        print("  " + r.stdout.strip(), flush=True)
        with open(os.path.join(self.out, "expected.json")) as f:
            self.expected = json.load(f)
        with open(os.path.join(self.out, "host.moves")) as f:
            self.host_moves = f.read()
        with open(os.path.join(self.out, "joiner.moves")) as f:
            self.joiner_moves = f.read()
        fin = self.expected["final"]
        self.final_wait = f"waitboard {fin['NextMoveIndex']} {fin['cells']} 120000\n"

    def scripts(self):
        kill = self.args.kill
        # With the joiner killed the host waits for a move that never comes; it must still be in
        # the game well after the onlooker has seen the joiner go (a loaded, checked build can take
        # tens of seconds for that), or the onlooker's view ends with the host's leaving.
        moves_wait = 90000 if kill == "joiner" else 120000
        host_moves = self.host_moves.replace(" 60000\n", f" {moves_wait}\n")
        joiner_moves = self.joiner_moves.replace(" 60000\n", f" {moves_wait}\n")
        end_players = self.final_wait + "wait 500\nstate final.json\n"
        if kill is None:
            # Stay until the onlooker has seen the last position and left again.
            end_players += "waitchat Konec  se právě odpojil 900000\nstate end.json\n"
        # The host stays until the joiner has taken its last state and gone.
        end_host = end_players + "waitchat Host  se právě odpojil 60000\n"
        # With a copy to be killed, the game starts once the onlooker is in the lobby, so that the
        # kill falls into the players' game with the onlooker watching.
        wait_onlooker = "waitchat Divák  se právě připojil 60000\nwait 300\n" if kill else ""
        host = (CREATE + "waitchat Host  se právě připojil 30000\nwait 300\n" + wait_onlooker +
                f"click 97 {163 + 28 * (self.number - 1)}\nwait 300\n"
                "move 770 570\nwait 100\nclick 770 570\n"
                f"waitfor {self.screen} 5000\nwait 300\n" + host_moves + end_host + "quit\n")
        joiner = ("until HlavniMenu 400\nframes 5\n" + TO_LIST + join(None) +
                  f"waitfor SitoveNastaveni 10000\nwaitfor {self.screen} 60000\nwait 300\n" +
                  joiner_moves + end_players + "quit\n")
        onlooker = "until HlavniMenu 400\nframes 5\n"
        if kill:
            onlooker += (TO_LIST + join("Divák") + f"waitfor {self.screen} 60000\n"
                         "state joined.json\n")
            if kill == "joiner":
                onlooker += ("waitchat Host  se právě odpojil 900000\n"
                             "wait 1500\nstate killed.json\nshot killed.png\nquit\n")
            else:
                onlooker += "wait 900000\n"
        else:
            # Cycles for about as long as the players take (measured: 0.05 to 0.08 s a
            # half-move); players who finish first wait for the last join.
            est = 5 + self.args.halfmoves * self.args.pace * {"chess": 0.055, "draughts": 0.06,
                                                              "wolf": 0.08}[self.game]
            cycles = max(2, int(est / 7))
            for k in range(cycles):
                onlooker += (TO_LIST + join("Divák") +
                             f"wait {2500 + 500 * (k % 3)}\nstate cycle{k:03d}.json\n" + LEAVE)
            onlooker += (TO_LIST + join("Konec") + f"waitfor {self.screen} 60000\n"
                         "state konec.json\n" + self.final_wait.replace("120000", "900000") +
                         "wait 500\nstate final.json\nshot final.png\n" + LEAVE + "wait 500\nquit\n")
        return host, joiner, onlooker

    def play(self):
        self.generate()
        host, joiner, onlooker = self.scripts()
        self.copies = {"host": Copy(self, "host", host), "joiner": Copy(self, "joiner", joiner),
                       "onlooker": Copy(self, "onlooker", onlooker)}
        start = time.time()
        c = self.copies
        # Through a poor link the joiner and the onlooker meet the host at the relay's ports.
        relay, others = None, None
        if self.args.relay:
            others = self.args.relay_port
            relay = subprocess.Popen(
                [self.args.relay, "--from", str(others), "--to", str(self.port), "--seed",
                 str(self.args.seed + self.number)] + self.args.link.split(),
                stdout=subprocess.PIPE, text=True)
            relay.stdout.readline()
        c["host"].start()
        if not self.wait_for(lambda: c["host"].has("lobby.json"), 60):
            self.fail("the host never reached its lobby")
        c["joiner"].start(others)
        time.sleep(3)
        c["onlooker"].start(others)
        kill_at = None
        victim = c[self.args.kill] if self.args.kill else None
        rnd = random.Random(self.args.seed)
        limit = start + 600 + self.args.halfmoves * 1.0
        killed_at = None
        while time.time() < limit:
            t = time.time() - start
            for cp in c.values():
                cp.sample(t)
            if victim and kill_at is None and c["onlooker"].has("joined.json"):
                # A random moment of the players' game: within its first 60 % at the fastest
                # pace measured (0.05 s a half-move), so also inside it on a slower build.
                play = self.args.halfmoves * 0.05
                kill_at = time.time() + rnd.uniform(0.1, 0.6) * play
            if victim and not victim.killed and kill_at and time.time() >= kill_at:
                if victim.proc.poll() is not None:
                    self.fail(f"the {victim.name} had ended before its kill")
                victim.proc.send_signal(signal.SIGKILL)
                victim.killed = True
                killed_at = time.time()
                print(f"  killed the {victim.name} at {t:.1f} s", flush=True)
            if all(cp.proc.poll() is not None for cp in c.values()):
                break
            time.sleep(0.5)
        for cp in c.values():
            if cp.proc.poll() is None:
                cp.proc.kill()
                cp.proc.wait()
                if not cp.killed:
                    self.fail(f"{cp.name} still running after {limit - start:.0f} s")
        if relay:
            relay.kill()
            relay.wait()
        self.figures["seconds"] = round(time.time() - start, 1)
        self.killed_at = killed_at
        self.check()

    @staticmethod
    def wait_for(cond, secs):
        end = time.time() + secs
        while time.time() < end:
            if cond():
                return True
            time.sleep(0.1)
        return False

    # ----- checks ---------------------------------------------------------------------------

    def check(self):
        c = self.copies
        for cp in c.values():
            out = cp.output()
            if re.search(r"Sanitizer|runtime error:|LeakSanitizer", out):
                self.fail(f"{cp.name}: sanitizer report, see {cp.path('out.txt')}")
        self.check_memory()
        if self.args.kill == "joiner":
            self.check_joiner_killed()
        else:
            expect_rc = {"host": 0, "joiner": 0, "onlooker": 0}
            for n, cp in c.items():
                if cp.killed:
                    continue
                if cp.proc.returncode != expect_rc[n]:
                    self.fail(f"{n} exited {cp.proc.returncode}: "
                              f"{cp.output().strip().splitlines()[-3:]}")
            self.check_final()
            if self.args.kill is None:
                self.check_end()
                self.check_cycles()
            else:
                self.check_onlooker_killed()

    def check_memory(self):
        mem = {}
        for n, cp in self.copies.items():
            if len(cp.rss) < 4:
                continue
            # From the first sample once the copy has run 10 s and a tenth of its time: start-up,
            # the pictures and the first game's allocations are in by then.
            t0, t_end = cp.rss[0][0], cp.rss[-1][0]
            settled = [(t, kb) for t, kb in cp.rss if t >= t0 + max(10, (t_end - t0) * 0.1)]
            if not settled:
                continue
            base = settled[0][1]
            peak_late = max(kb for _, kb in settled)
            mem[n] = {"start_kB": cp.rss[0][1], "base_kB": base, "end_kB": cp.rss[-1][1],
                      "max_kB": max(kb for _, kb in cp.rss), "samples": len(cp.rss),
                      "every10s_MB": [round(kb / 1024, 1) for _, kb in cp.rss[::20]]}
            growth = (peak_late - base) / 1024
            if growth > self.args.rss_growth and not cp.killed:
                self.fail(f"{n}: memory grew by {growth:.1f} MB (bound {self.args.rss_growth})")
        self.figures["memory"] = mem

    def final_view(self, dump):
        return {"NextMoveIndex": dump["NextMoveIndex"], "cells": cells(dump["Board"]),
                "SideToMove": dump["SideToMove"],
                "CaptureChainPending": dump["CaptureChainPending"],
                "DrawFlag": dump["DrawFlag"], "PromotionPending": dump["PromotionPending"],
                "WhiteKing": [dump["WhiteKingFile"], dump["WhiteKingRank"]],
                "BlackKing": [dump["BlackKingFile"], dump["BlackKingRank"]],
                "Castles": [dump["WhiteLongCastle"], dump["WhiteShortCastle"],
                            dump["BlackLongCastle"], dump["BlackShortCastle"]]}

    def check_final(self):
        exp = self.expected["final"]
        last = self.expected["games"][-1]["records"]
        views = {}
        for n in ("host", "joiner", "onlooker"):
            cp = self.copies[n]
            if cp.killed:
                continue
            if not cp.has("final.json"):
                self.fail(f"{n} wrote no final state")
                continue
            d = cp.load("final.json")
            views[n] = d
            if d["CurrentScreen"] != self.screen:
                self.fail(f"{n} ends on {d['CurrentScreen']}")
            v = self.final_view(d)
            for k, want in exp.items():
                if v[k] != want:
                    self.fail(f"{n}: final {k} is {v[k]}, the game played gives {want}")
            if records(d) != last:
                self.fail(f"{n}: the move log differs from the game played")
        if "host" in views and "joiner" in views:
            for k in ("WhiteHuffList", "BlackHuffList", "ChosenGame", "WhiteName", "BlackName"):
                if views["host"][k] != views["joiner"][k]:
                    self.fail(f"host and joiner differ in {k}")
        self.figures["halfMoves"] = self.expected["halfMoves"]
        self.figures["games"] = len(self.expected["games"])
        self.figures["ends"] = [g["end"] for g in self.expected["games"]]
        for k in ("removals", "promotions", "chainGoOns"):
            self.figures[k] = self.expected[k]

    def check_end(self):
        """The three at the same moment: the players right after the onlooker has left."""
        dumps = {}
        for n, f in (("host", "end.json"), ("joiner", "end.json"), ("onlooker", "final.json")):
            if not self.copies[n].has(f):
                self.fail(f"{n} wrote no {f}")
                return
            dumps[n] = self.copies[n].load(f)
        ref = dumps["host"]
        for n, d in dumps.items():
            if cells(d["Board"]) != cells(ref["Board"]) or records(d) != records(ref):
                self.fail(f"{n}: board or log differs from the host's at the end")
            for k in ("NextMoveIndex", "SideToMove", "CaptureChainPending", "DrawFlag"):
                if d[k] != ref[k]:
                    self.fail(f"{n}: {k} {d[k]} differs from the host's {ref[k]}")
        # Clocks. Every computer counts them on its own frames, a second to the side whose
        # record comes next at the frame where the second turns; at the soak's pace (tens of
        # half-moves a second) which side that is differs from copy to copy, so the copies are
        # compared on the time counted (white's and black's seconds together), within
        # CLOCK_SLACK. The records' clocks that the onlooker was sent on its last arrival are
        # the host's own, exactly.
        # Over the poor link the players hear of the onlooker's leaving only when its connection
        # times out (its farewell may be lost): up to RELAY_NOTICE seconds later.
        total = {n: d["WhiteSeconds"] + d["BlackSeconds"] for n, d in dumps.items()}
        worst = max(abs(t - total["host"]) for t in total.values())
        if worst > CLOCK_SLACK + (RELAY_NOTICE if self.args.relay else 0):
            self.fail(f"clocks counted differ by {worst} s: {total}")
        fed = self.copies["onlooker"].load("konec.json") if self.copies["onlooker"].has(
            "konec.json") else {"MoveLog": []}
        sent = len(fed["MoveLog"])
        # A game that ended after the onlooker's arrival was followed by a new one, whose
        # records it counted itself: then nothing it was sent is left to compare.
        if len(ref["MoveLog"]) < sent or records(fed) != records(ref)[:sent]:
            sent = 0
        mine = [r["MoverSeconds"] for r in dumps["onlooker"]["MoveLog"][:sent]]
        host = [r["MoverSeconds"] for r in ref["MoveLog"][:sent]]
        if mine != host:
            self.fail("the records' clocks the onlooker was sent differ from the host's")
        self.figures["clocksCounted"] = total
        self.figures["clockMaxDiff"] = worst
        self.figures["recordClocksSentToOnlooker"] = sent
        self.figures["clocks"] = {n: [d["WhiteSeconds"], d["BlackSeconds"]]
                                  for n, d in dumps.items()}

    def check_cycles(self):
        on = self.copies["onlooker"]
        seen = checked = 0
        index = {}
        for gi, g in enumerate(self.expected["games"]):
            for p in g["positions"]:
                index.setdefault((p[0], p[1]), []).append(gi)
        for f in sorted(os.listdir(on.dir)):
            if not f.startswith("cycle"):
                continue
            seen += 1
            d = on.load(f)
            if d["CurrentScreen"] != self.screen:
                continue  # between two games, in the lobby
            key = (d["NextMoveIndex"], cells(d["Board"]))
            games = index.get(key)
            if not games:
                self.fail(f"onlooker {f}: a position never played ({key})")
                continue
            recs = records(d)
            if not any(self.expected["games"][gi]["records"][:len(recs)] == recs
                       for gi in games):
                self.fail(f"onlooker {f}: its move log is not the game's")
            checked += 1
        self.figures["onlookerJoins"] = seen
        self.figures["onlookerStatesChecked"] = checked

    def check_onlooker_killed(self):
        if self.killed_at is None:
            self.fail("the onlooker was never killed (the run ended first)")
            return
        # The players went on to the end (checked above); what they last showed of it:
        d = self.copies["host"].load("final.json") if self.copies["host"].has("final.json") else {}
        lines = [l for l in d.get("ChatLines", []) if "Divák  se právě odpojil" in l]
        self.figures["hostChatAtEnd"] = lines[-1:] or ["(cleared by a new game since)"]

    def check_joiner_killed(self):
        c = self.copies
        if self.killed_at is None:
            self.fail("the joiner was never killed (the run ended first)")
            return
        on = c["onlooker"]
        if not on.has("killed.json"):
            self.fail("the onlooker never showed the joiner's departure")
        else:
            d = on.load("killed.json")
            lines = [l for l in d["ChatLines"] if "se právě odpojil" in l]
            self.figures["onlookerSaw"] = lines[-1:] + [d["CurrentScreen"]]
            if d["CurrentScreen"] != self.screen:
                self.fail(f"the onlooker left the game: on {d['CurrentScreen']}")
        if on.proc.returncode != 0:
            self.fail(f"onlooker exited {on.proc.returncode}")
        host = c["host"]
        out = host.output()
        # The host waits for the joiner's move that never comes: its script gives up waiting
        # (exit 3) on the game screen, having run on since the kill.
        if host.proc.returncode == 3 and "not reached" in out:
            self.figures["hostAfterKill"] = out.strip().splitlines()[-1]
        elif host.proc.returncode != 0:
            self.fail(f"host exited {host.proc.returncode}: {out.strip().splitlines()[-3:]}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--gen", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--port", type=int, help="base port (default: a free one)")
    ap.add_argument("--halfmoves", type=int, default=2000)
    ap.add_argument("--games", default="chess,draughts,wolf")
    ap.add_argument("--seed", type=int, default=int(time.time()) % 100000)
    ap.add_argument("--kill", choices=["onlooker", "joiner"])
    ap.add_argument("--pace", type=float, default=1.0,
                    help="how much slower than a release build the copies play (the onlooker's "
                    "number of visits follows it)")
    ap.add_argument("--rss-growth", type=float, default=16.0,
                    help="MB a copy's resident memory may grow after the first tenth of the run")
    ap.add_argument("--relay", help="kvrelay: the joiner and the onlooker reach the host "
                    "through it, over a poor link")
    ap.add_argument("--captures", action="store_true",
                    help="the players capture whenever they can, so that games end sooner")
    ap.add_argument("--link", default="--loss 0.1 --delay 100-200 --dup 0.02",
                    help="the relay's link (its options)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.port is None:
        args.port = free_port()
    if args.relay:
        lock = free_port.lock
        args.relay_port = free_port()
        free_port.lock2, free_port.lock = free_port.lock, lock
    print(f"soak: seed {args.seed}, port {args.port}, {args.halfmoves} half-moves of {args.games}"
          + (f", the {args.kill} killed" if args.kill else ""), flush=True)
    failed = False
    summary = {}
    for game in args.games.split(","):
        s = Section(args, game)
        s.play()
        summary[game] = s.figures
        print(f"  {game}: {json.dumps(s.figures)}", flush=True)
        failed |= bool(s.problems)
    with open(os.path.join(args.out, "summary.json"), "w") as f:
        json.dump({"seed": args.seed, "kill": args.kill, "games": summary}, f, indent=1)
    print("soak: " + ("FAILED" if failed else "passed"), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

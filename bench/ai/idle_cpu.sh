#!/usr/bin/env bash
# The CPU the real program uses in a window under Xvfb while it waits for the player in a chess
# game against the computer (after the computer has answered; the chess engine's process
# counted too), beside the same wait in a game of two people, in CPU seconds per wall second.
# Usage: bench/ai/idle_cpu.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${1:-}" = "--in-xvfb" ]; then build=$2; else build=$(cd "${1:-build}" && pwd); fi
game="$build/game"
tick=$(getconf CLK_TCK)

# CPU ticks of a process and its children that still run (the chess engine).
cpu_of() {
    local t=0 p
    for p in "$1" $(pgrep -P "$1" || true); do
        t=$((t + $(awk '{print $14 + $15}' "/proc/$p/stat")))
    done
    echo $t
}

if [ "${1:-}" = "--in-xvfb" ]; then
    export SDL_AUDIODRIVER=dummy
    for kind in computer people; do
        d=$(mktemp -d "${TMPDIR:-/tmp}/kvidle-XXXXXX")
        for s in video Midy Zvuky Fonty; do ln -s "$game/$s" "$d/$s"; done
        button=$([ $kind = computer ] && echo "400 430" || echo "400 250")
        cat >"$d/game.script" <<SCRIPT
frames 5
click 400 300
until HlavniMenu 60
click 260 150
until TypHry 5
click $button
until NovaHra 5
click 420 195
until JmenaHracu 5
click 770 570
until Dorna 5
frames 2
click 278 382
frames 1
click 278 278
frames 1
wait 3000
state playing.json
idle 20
SCRIPT
        "$game/kvadrilon" --window --dir "$d" --script "$d/game.script" >"$d/out.txt" 2>&1 &
        pid=$!
        for _ in $(seq 100); do [ -s "$d/playing.json" ] && break; sleep 0.1; done
        sleep 3
        c0=$(cpu_of $pid); t0=$(date +%s.%N)
        sleep 10
        c1=$(cpu_of $pid); t1=$(date +%s.%N)
        moves=$(grep -o '"NextMoveIndex":[0-9]*' "$d/playing.json")
        awk -v k=$kind -v m="$moves" -v c0=$c0 -v c1=$c1 -v t0=$t0 -v t1=$t1 -v tick=$tick \
            'BEGIN { printf "waiting for the player, %-9s %.4f CPU s per wall s (%s)\n", k, (c1 - c0) / tick / (t1 - t0), m }'
        kill $pid; wait $pid 2>/dev/null || true
        rm -rf "$d"
    done
    exit 0
fi
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --in-xvfb "$build"

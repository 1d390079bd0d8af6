#!/usr/bin/env bash
# The game's performance figures in one run, each as a ratio:
#   - the cost of a frame (main menu, chess at the start, the busiest chess frame) against the
#     17 ms frame budget, from build/bench/kvbench;
#   - a move across the network, from the other computer's click to this board (median, 90th
#     percentile and worst of 100 moves over this machine's loopback), against the 17 ms frame;
#   - in a window under Xvfb, each against its limit and beside the figure before the program
#     learnt to keep quiet: start-up to the first frame presented (three starts, against
#     0.25 s); the CPU the real program uses while idle on the main menu and during a chess game
#     (against 0.02 CPU s per wall s) and in the lobby of a network game, host and joiner
#     (against 0.03); the memory of the copy on the main menu (against 80 MB resident).
# Usage: bench/run.sh [BUILD_DIR]      (a Release build with benchmarks, the default)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--in-xvfb" ]; then build=$2; else build=$(cd "${1:-build}" && pwd); fi
game="$build/game"
tick=$(getconf CLK_TCK)

cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A private game folder linked to the generated data.
game_dir() {
    local d
    d=$(mktemp -d "${TMPDIR:-/tmp}/kvbench-XXXXXX")
    for s in video Midy Zvuky Fonty; do ln -s "$game/$s" "$d/$s"; done
    echo "$d"
}

# CPU seconds per wall second of process $1 over $2 seconds.
cpu_ratio() {
    local c0 c1 t0 t1
    c0=$(cpu_of "$1"); t0=$(date +%s.%N)
    sleep "$2"
    c1=$(cpu_of "$1"); t1=$(date +%s.%N)
    awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v tick="$tick" \
        'BEGIN { printf "%.4f", (c1 - c0) / tick / (t1 - t0) }'
}

wait_for() { # wait_for SECONDS COMMAND...: until the command succeeds
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.05
    done
}

# Inside Xvfb: the window measurements, one line each on stdout.
if [ "${1:-}" = "--in-xvfb" ]; then
    export SDL_AUDIODRIVER=dummy

    # Start-up and the main menu: the program as a person starts it, three times (the last copy
    # stays for the main menu's CPU and memory).
    for run in 1 2 3; do
        d=$(game_dir)
        t0=$(date +%s.%N)
        KV_REPORT_STARTUP=1 "$game/kvadrilon" --window --dir "$d" 2>"$d/err.txt" &
        pid=$!
        wait_for 20 grep -q "first frame presented" "$d/err.txt" ||
            { echo "error the program showed no frame"; cat "$d/err.txt"; kill $pid; exit 1; }
        t1=$(sed -n 's/.*first frame presented at \([0-9.]*\).*/\1/p' "$d/err.txt")
        awk -v t0="$t0" -v t1="$t1" 'BEGIN { printf "startup %.4f\n", t1 - t0 }'
        [ $run = 3 ] && break
        kill $pid; wait $pid 2>/dev/null || true
        rm -rf "$d"
    done
    sleep 5 # the intro lasts about 3.5 s
    echo "idle_menu $(cpu_ratio $pid 10)"
    echo "rss_menu $(awk '/^VmRSS/ { print $2 / 1024 }' /proc/$pid/status)"
    kill $pid; wait $pid 2>/dev/null || true
    rm -rf "$d"

    # A chess game: four moves clicked, then the program on its own with the clocks running.
    d=$(game_dir)
    cat >"$d/game.script" <<'SCRIPT'
frames 5
click 400 300
until HlavniMenu 60
click 260 150
until TypHry 5
click 400 250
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
click 278 122
frames 1
click 278 226
frames 1
click 382 434
frames 1
click 330 330
frames 1
click 122 70
frames 1
click 174 174
frames 1
state playing.json
idle 20
SCRIPT
    "$game/kvadrilon" --window --dir "$d" --script "$d/game.script" >"$d/out.txt" 2>&1 &
    pid=$!
    wait_for 20 test -s "$d/playing.json" ||
        { echo "error the game did not start"; cat "$d/out.txt"; kill $pid; exit 1; }
    grep -q '"CurrentScreen":"Dorna"' "$d/playing.json" && grep -q '"NextMoveIndex":5' "$d/playing.json" ||
        { echo "error the four moves were not played"; kill $pid; exit 1; }
    sleep 3
    echo "idle_game $(cpu_ratio $pid 10)"
    kill $pid; wait $pid 2>/dev/null || true
    rm -rf "$d"
    exit 0
fi

[ -x "$build/bench/kvbench" ] || { echo "no $build/bench/kvbench: build with benchmarks first"; exit 2; }
out=$(mktemp -d "${TMPDIR:-/tmp}/kvbench-out-XXXXXX")
trap 'rm -rf "$out"' EXIT

echo "Frames (headless, $(nproc) cores):"
(cd "$out" && "$build/bench/kvbench" --benchmark_filter='Frame$' --benchmark_min_time=2 \
    --benchmark_format=csv >"$out/frames.csv" 2>"$out/frames.err") ||
    { cat "$out/frames.err"; exit 1; }
awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    { name = $1; gsub(/"/, "", name); sub(/^BM_/, "", name)
      printf "  %-26s %8.3f ms   %.4f of the 17 ms budget\n", name,
          $col["\"frame_us\""] / 1000, $col["\"of_17ms_budget\""] }' "$out/frames.csv"

echo "A move across the network (click there to this board, 100 moves):"
(cd "$out" && "$build/bench/kvbench" --benchmark_filter=Network --benchmark_format=csv \
    >"$out/net.csv" 2>"$out/net.err") || { cat "$out/net.err"; exit 1; }
awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    { for (k = 1; k <= 3; ++k) {
          split("median_ms p90_ms max_ms", key, " "); split("median,90th percentile,worst", label, ",")
          v = $col["\"" key[k] "\""]
          printf "  %-26s %8.1f ms   %.2f of the 17 ms frame\n", label[k], v, v / 17 } }' \
    "$out/net.csv"

# Each window figure against its limit, beside the figure measured before the program learnt to
# keep quiet (the software renderer, rendered songs, frames not presented again, pictures decoded
# while the window opens).
echo "In a window under Xvfb (figure, ratio to its limit, before):"
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --in-xvfb "$build" >"$out/window.txt" 2>&1 ||
    { cat "$out/window.txt"; exit 1; }
bench/net_idle_cpu.sh "$build" >>"$out/window.txt" 2>&1 || { cat "$out/window.txt"; exit 1; }
awk 'function row(label, v, unit, limit, before) {
         printf "  %-28s %8.4f %-15s %6.3f of %s   before %s\n", label, v, unit, v / limit,
             limit " " unit, before }
     $1 == "startup"   { n++; lo = (n == 1 || $2 < lo) ? $2 : lo; hi = ($2 > hi) ? $2 : hi }
     $1 == "idle_menu" { menu = $2 }
     $1 == "rss_menu"  { rss = $2 }
     $1 == "idle_game" { game = $2 }
     /^lobby, host/    { host = $3 }
     /^lobby, joiner/  { joiner = $3 }
     $1 == "error"     { print "  " $0; bad = 1 }
     END {
         if (bad) exit 1
         row("start-up to first frame, min", lo, "s", 0.25, "0.46-0.49 s")
         row("start-up to first frame, max", hi, "s", 0.25, "0.46-0.49 s")
         row("idle on the main menu", menu, "CPU s/wall s", 0.02, "0.040-0.046")
         row("idle in a chess game", game, "CPU s/wall s", 0.02, "0.055-0.060")
         row("idle in the lobby, host", host, "CPU s/wall s", 0.03, "0.050-0.055")
         row("idle in the lobby, joiner", joiner, "CPU s/wall s", 0.03, "0.047")
         row("memory on the main menu", rss, "MB resident", 80, "145-157 MB")
     }' "$out/window.txt"

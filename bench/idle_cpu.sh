#!/usr/bin/env bash
# The CPU the real program uses while it idles on the main menu in a window under Xvfb:
# CPU seconds per wall second over 10 s, measured after the intro has ended.
# Usage: bench/idle_cpu.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
game=$(cd "$build/game" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in video Midy Zvuky Fonty; do ln -s "$game/$d" "$work/$d"; done

tick=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    "$game/kvadrilon" --window --dir "$work" >"$work/out.txt" 2>&1 &
runner=$!
pid=""
for _ in $(seq 50); do
    pid=$(pgrep -n -x kvadrilon || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the program did not start"; cat "$work/out.txt"; exit 1; }
sleep 5 # the intro lasts about 3.5 s
c0=$(cpu_of "$pid"); t0=$(date +%s.%N)
sleep 10
c1=$(cpu_of "$pid"); t1=$(date +%s.%N)
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v tick="$tick" 'BEGIN {
    cpu = (c1 - c0) / tick; wall = t1 - t0;
    printf "idle CPU on the main menu: %.3f CPU s per wall s (%.1f %% of one core) over %.1f s\n", cpu / wall, 100 * cpu / wall, wall }'

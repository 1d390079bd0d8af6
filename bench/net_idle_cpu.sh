#!/usr/bin/env bash
# The CPU a host and a joiner use while they wait in the lobby of a network game, each in a
# window under Xvfb on this machine: CPU seconds per wall second over 10 s. Both copies are
# driven into the lobby by a script and then run frames in real time at the timer's pace, with
# the network handled between frames, as the window's own loop does.
# Usage: bench/net_idle_cpu.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
game=$(cd "$build/game" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
port=$((20000 + $$ % 1000 * 20))
for who in host joiner; do
    mkdir "$work/$who"
    for d in video Midy Zvuky Fonty; do ln -s "$game/$d" "$work/$who/$d"; done
done
to_list='until HlavniMenu 400
click 260 155
frames 5
click 400 339
waitfor SitovaHra 2000
frames 5'
cat >"$work/host.script" <<EOF
$to_list
click 304 189
frames 2
click 770 570
waitfor SitoveNastaveni 2000
waitchat připojil 30000
wait 30000
EOF
cat >"$work/joiner.script" <<EOF
$to_list
wait 1500
click 400 178
frames 2
click 304 248
waitfor SitoveJmeno 3000
frames 2
click 770 570
waitfor SitoveNastaveni 3000
wait 30000
EOF

tick=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cat >"$work/run.sh" <<EOF
"$game/kvadrilon" --window --dir "$work/host" --script "$work/host.script" --port $port \
    >"$work/host.out" 2>&1 &
echo \$! >"$work/host.pid"
sleep 1
"$game/kvadrilon" --window --dir "$work/joiner" --script "$work/joiner.script" --port $port \
    >"$work/joiner.out" 2>&1 &
echo \$! >"$work/joiner.pid"
wait
EOF
KVADRILON_LAN=lo SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
    sh "$work/run.sh" &
runner=$!
for _ in $(seq 100); do
    [ -s "$work/joiner.pid" ] && break
    sleep 0.1
done
[ -s "$work/joiner.pid" ] || { echo "the copies did not start"; cat "$work"/*.out; exit 1; }
host=$(cat "$work/host.pid")
joiner=$(cat "$work/joiner.pid")
sleep 12 # intro, finding the game, joining
h0=$(cpu_of "$host"); j0=$(cpu_of "$joiner"); t0=$(date +%s.%N)
sleep 10
h1=$(cpu_of "$host"); j1=$(cpu_of "$joiner"); t1=$(date +%s.%N)
kill "$host" "$joiner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
awk -v h0="$h0" -v h1="$h1" -v j0="$j0" -v j1="$j1" -v t0="$t0" -v t1="$t1" -v tick="$tick" 'BEGIN {
    wall = t1 - t0;
    printf "lobby, host:   %.3f CPU s per wall s (%.1f %% of one core) over %.1f s\n", (h1 - h0) / tick / wall, 100 * (h1 - h0) / tick / wall, wall;
    printf "lobby, joiner: %.3f CPU s per wall s (%.1f %% of one core) over %.1f s\n", (j1 - j0) / tick / wall, 100 * (j1 - j0) / tick / wall, wall }'

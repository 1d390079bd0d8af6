#!/usr/bin/env bash
# Builds the Debian package of a Release build, unpacks it into a scratch folder and starts the
# unpacked program once in script mode there: it must find its data through its own location and
# keep its settings in the player's data folder, not in the build.
# Usage: scripts/package_check.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kvpackage-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB >"$scratch/cpack.txt" 2>&1) || { cat "$scratch/cpack.txt"; exit 1; }
deb=$(ls -t "$build"/kvadrilon_*.deb | head -1)
fail() { echo "package check: $*"; exit 1; }

fields=$(dpkg-deb -f "$deb" Depends Recommends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libenet7 libsodium23 \
         fonts-liberation timgm6mb-soundfont stockfish; do
    grep -q "$p" <<<"$fields" || fail "$(basename "$deb") does not name $p: $fields"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/kvadrilon usr/share/kvadrilon/video/staleobr.dxg usr/share/kvadrilon/Midy/song01.mid \
         usr/share/kvadrilon/Fonty/garait.ttf usr/share/applications/cz.kvadrilon.Kvadrilon.desktop \
         usr/share/metainfo/cz.kvadrilon.Kvadrilon.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/kvadrilon.png usr/share/man/man6/kvadrilon.6.gz; do
    [ -e "$root/$f" ] || fail "the package holds no $f"
done

# The intro, the main menu, a screen of another archive, and back.
printf 'frames 210\nclick 260 150\nuntil TypHry 5\nkey Esc\nuntil HlavniMenu 5\nstate s.json\nshot s.png\n' \
    >"$scratch/check.script"
mkdir "$scratch/home" "$scratch/elsewhere"
(cd "$scratch/elsewhere" && env -u XDG_DATA_HOME HOME="$scratch/home" \
    "$root/usr/bin/kvadrilon" --headless --script "$scratch/check.script") >"$scratch/out.txt" 2>&1 ||
    { cat "$scratch/out.txt"; fail "the installed program failed"; }
[ -s "$scratch/out.txt" ] && { cat "$scratch/out.txt"; fail "the installed program reported errors"; }
mine="$scratch/home/.local/share/kvadrilon"
[ "$(stat -c %s "$mine/nastaveni.sdo" 2>/dev/null)" = 24 ] || fail "no settings file in $mine"
grep -q '"CurrentScreen":"HlavniMenu"' "$mine/s.json" || fail "the script did not reach the main menu"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the program wrote into the folder it was started in"
echo "package check: $(basename "$deb") ($(du -k "$deb" | cut -f1) kB) installs and starts from its own folder"

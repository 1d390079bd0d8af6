#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generator and its tests need.
# Runs apt-get only when something is missing; uses sudo when not root.
set -euo pipefail
pkgs=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      libenet-dev libsodium-dev libcairo2-dev libfreetype-dev libfontconfig-dev nlohmann-json3-dev
      fonts-liberation fonts-ebgaramond timgm6mb-soundfont python3-fonttools vorbis-tools
      libgtest-dev libbenchmark-dev xvfb xauth
      pgn-extract iproute2 stockfish
      dpkg-dev file desktop-file-utils appstream # the package and the checks of its desktop files
      clang libclang-rt-14-dev llvm-14) # the checked build and the fuzz targets
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

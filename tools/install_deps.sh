#!/usr/bin/env bash
# Installs the Debian packages the build, the game and its tests need, only
# those not installed yet. Safe to run again.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libx11-dev libsdl2-mixer-dev libfluidsynth-dev libsdl2-ttf-dev
    libfontconfig-dev libpng-dev zlib1g-dev
    libgtest-dev libbenchmark-dev
    fonts-ipafont-gothic timgm6mb-soundfont
    xvfb x11-utils x11-apps xdotool imagemagick time jq
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

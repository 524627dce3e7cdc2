#!/usr/bin/env bash
# Installs what is missing, builds the game and its stand-in assets into
# build/, and starts it from there (its saved files go to build/game/).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target zurizuri
cd build
exec ./zurizuri

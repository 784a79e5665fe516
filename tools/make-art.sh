#!/usr/bin/env bash
# Redraws every picture of the game into resources/ with our own generator.
# Usage: tools/make-art.sh [build-folder]   (default: build-art)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-art}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velmar-art
QT_QPA_PLATFORM=offscreen "$build/bin/velmar-art" resources
echo "Pictures written to resources/."

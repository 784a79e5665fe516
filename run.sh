#!/usr/bin/env bash
# Velmar's one entry point for players and developers.
#   ./run.sh game    install what is missing, build, start the game
#   ./run.sh test    install what is missing, build from scratch, run every test
#   ./run.sh bench   build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 4)

configure() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

case "${1:-game}" in
  test)
    ./scripts/install-deps.sh
    rm -rf build-test
    configure build-test
    cmake --build build-test -j "$jobs"
    cd build-test
    ctest --output-on-failure -j "$jobs"
    ;;
  game)
    ./scripts/install-deps.sh
    configure build
    cmake --build build -j "$jobs"
    if [[ -x build/bin/Velmar ]]; then
      exec build/bin/Velmar
    fi
    echo "The game window is not built yet: only the game's rules and their tests exist so far."
    ;;
  bench)
    ./scripts/install-deps.sh
    configure build-bench
    cmake --build build-bench -j "$jobs" --target benchmarks
    for b in build-bench/bin/bench_*; do
      [[ -x "$b" ]] && "$b"
    done
    ;;
  *)
    echo "usage: $0 [game|test|bench]" >&2
    exit 2
    ;;
esac

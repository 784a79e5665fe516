#!/usr/bin/env bash
# Velmar's one entry point for players and developers.
#   ./run.sh game    install what is missing, build, start the game
#   ./run.sh test    install what is missing, build from scratch, run every test
#   ./run.sh bench   build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 4)

configure() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}"
}

case "${1:-game}" in
  test)
    ./scripts/install-deps.sh
    rm -rf build-test build-sanitize
    configure build-test
    cmake --build build-test -j "$jobs"
    (cd build-test && ctest --output-on-failure -j "$jobs")
    # The unit and window tests once more under AddressSanitizer and UBSan; the end-to-end scripts
    # drive the real program and stay on the normal build.
    configure build-sanitize -DVELMAR_SANITIZE=ON
    cmake --build build-sanitize -j "$jobs"
    cd build-sanitize
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure -j "$jobs" -E '^e2e_'
    ;;
  game)
    ./scripts/install-deps.sh
    configure build
    cmake --build build -j "$jobs"
    exec build/bin/Velmar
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

#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game in a window.
#   ./play.sh            the DOS edition (fishing)
#   ./play.sh vadedur    the Windows edition
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
program=${1:-fishing}
shift || true
exec "build/$program" --game-dir build/game "$@"

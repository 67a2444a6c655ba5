#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game in a window.
#   ./play.sh            the DOS edition (fishing)
#   ./play.sh vadedur    the Windows edition
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# shellcheck disable=SC2046  # the generator option is two words or none
cmake -S . -B build $(scripts/generator.sh build) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
program=${1:-fishing}
shift || true
exec "build/$program" --game-dir build/game "$@"

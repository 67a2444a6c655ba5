#!/usr/bin/env bash
# Prints the CMake generator option for a build folder: Ninja when it is installed and
# the folder is new (Ninja starts a library's users compiling before the library is
# linked and keeps every core busy; a folder made with another generator keeps it).
#
#   cmake -S . -B build $(scripts/generator.sh build) ...
if [[ ! -f $1/CMakeCache.txt ]] && command -v ninja >/dev/null; then
  echo "-G Ninja"
fi

// The headless host a fuzz target runs on, installed once per process.
#pragma once

#include <filesystem>

#include "host/host.h"

// A headless run without a script is stopped once 30 virtual seconds have gone by.
// The host is taken past that point at once, after which polls and waits just go on:
// a long run of inputs that each poll or wait a little never reaches it.
inline void fuzz_install_headless_host(const std::filesystem::path& game_dir = {}) {
  host::Options o;
  o.headless = true;
  o.game_dir = game_dir;
  host::install(host::make_headless_host(o));
  try {
    host::get().sleep_us(31'000'000);
  } catch (const host::ScriptEnded&) {
  }
}

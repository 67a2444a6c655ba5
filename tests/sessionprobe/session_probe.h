// The session probes' shared body: one fishing session on chosen settings, headless
// under a script or in a window, with its trace and summary. sessionprobe runs it on the
// DOS platform (tests/sessionprobe/sessionprobe.cpp), "winprobe session" on the Windows
// platform with that edition's own tackle options (tests/winprobe/winprobe.cpp); each
// passes what its platform adds in a SessionProbePlatform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/edition.h"
#include "programs/entry.h"

struct SessionProbePlatform {
  const char* name = "sessionprobe";  // in messages
  lib::Edition edition = lib::Edition::Dos;
  PlatformShell shell;
  // The platform's timer ticks so far (the fight's and the bite's pace).
  uint64_t (*timer_ticks)() = nullptr;
  // The platform's own option at args[i]: the number of words it takes (0 when it is
  // none of the platform's, -1 on an error, with `error` set).
  int (*take_option)(const std::vector<std::string>& args, size_t i, std::string& error) = nullptr;
  // After the settings are made and before the session runs: false refuses the run
  // (exit status 2), with its message printed.
  bool (*before_session)() = nullptr;
  // Each pass of the session's loop, after the shared work.
  void (*on_pass)() = nullptr;
  // Appended to every trace line of a pass (starting with a space).
  std::string (*trace_tail)() = nullptr;
  // The summary's mouse line.
  void (*print_mouse)() = nullptr;
};

// Parses the probe's options (sessionprobe's and the platform's), runs the program's
// start-up and the session, and gives the exit status.
int session_probe_main(const std::vector<std::string>& args, const char* argv0, const SessionProbePlatform& platform);

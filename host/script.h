// Headless input scripts: what a test does to the game, line by line, on the virtual clock.
//
//   wait MS                  let MS milliseconds of virtual time pass
//   move X Y                 put the pointer at X, Y
//   motion DX DY             move the held mouse by DX, DY frame pixels, as the window
//                            reports it while the game holds the mouse at its own speed
//   down [left|right]        press a button (left when not named)
//   up [left|right]          release it
//   click X Y [left|right]   move, press, hold, release
//   key NAME                 press and release a key: Escape, Enter, Backspace, Space, Tab,
//                            F1..F12, Left, Right, Up, Down, Home, End, PgUp, PgDn, Ins, Del,
//                            a letter or a digit
//   type TEXT                type the characters of TEXT (the rest of the line)
//   shot FILE.png            write what the display shows to FILE.png
//   await FILE TEXT          (--realtime only) later lines wait until FILE holds TEXT,
//                            their times counted from then; after 120 s the run ends
//                            with status 4, naming both
//   close                    close the window, as through the window manager: the
//                            first poll or wait once earlier input is handed out ends
//                            the run as a closed window does (the program's close)
//   close display            the display goes away (an X server killed) at that point:
//                            the run ends as a lost display does
//   # ...                    a comment, on a line of its own or after a command (a word
//                            that starts with '#' begins it; a "type" line types its
//                            '#'); blank lines are ignored
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace host {

// How long "click" holds the button down, in virtual milliseconds.
constexpr uint64_t kClickHoldMs = 60;
// The longest a script may run, in virtual microseconds (about 31 years): times stay far
// from what 64 bits hold, also with the run's time-outs added.
constexpr uint64_t kMaxScriptUs = uint64_t(1) << 50;

struct ScriptStep {
  enum class Kind : uint8_t { Event, Shot, Close, LoseDisplay, Await };
  uint64_t at_us = 0;  // virtual time, from the start of the run
  Kind kind = Kind::Event;
  Event event;
  std::string file;  // Shot, Await
  std::string text;  // Await: what the file must hold
  int line = 0;
};

struct Script {
  std::vector<ScriptStep> steps;
  uint64_t end_us = 0;  // the time the last line is done
  bool awaits = false;  // it has an "await" line
};

// Parses a script. On an error returns nullopt and sets error to "line N: what".
std::optional<Script> parse_script(std::string_view text, std::string& error);

// The events of one key press, as the script's "key NAME" produces them;
// nullopt for an unknown name.
std::optional<std::vector<Event>> key_events(std::string_view name);
// The events of typing one character.
std::vector<Event> char_events(uint8_t ch);

}  // namespace host

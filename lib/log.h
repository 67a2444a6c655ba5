// The game's append-only text logs ("EVENTS.LOG", "CATCHES.DAT", "hwtest.txt",
// "session.dat", "ntdebug.dat"). Each append opens the file, writes and closes it,
// so a log survives a crash up to its last line.
#pragma once

#include <cstdint>

// The start-up option "Log": fish events are appended to EVENTS.LOG while it is on.
// Start-up sets it; the world model reads it.
extern uint8_t log_enabled;

// Appends text (and a line end when newline is set) to the file, through the path
// resolver. Returns 0 when enabled is 0 (nothing is touched) or the file cannot be
// opened, else 1.
int log_append_text(int enabled, const char* file_name, const char* text, int newline);
// The same with the value written in decimal.
int log_append_int(int enabled, const char* file_name, long value, int newline);

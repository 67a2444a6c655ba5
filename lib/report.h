// Saying what went wrong with the game's files and start-up, one way everywhere.
//
// A reader that finds a data file missing, cut short or damaged, where the game carries
// on without it (a font, picture, cursor, species, settings or venue file), calls
//
//     report_file_problem("fish/roach.gsf", "cut short: no END");
//
// once for that file and goes on as before: one line "fish/roach.gsf: cut short: no END"
// goes to standard error always and, while Log = 1, to EVENTS.LOG. The same file and
// text are reported only once a run, however often the reader is called.
//
// Where start-up cannot go on, the program shows its own message (the text screen, the
// Windows notice) and calls
//
//     report_startup_failure("cursors/MSCUR1.OVC: cannot be read");
//
// which writes "Quillmere cannot start: cursors/MSCUR1.OVC: cannot be read" to standard
// error (and EVENTS.LOG while Log = 1), and makes the program end with a non-zero
// status (app_exit_status). Name the file or the step that failed and what was wrong;
// report_last_problem() gives the last file problem reported, for a failure caused by it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void report_file_problem(std::string_view file, std::string_view what);
// One line as it stands, every time (a save that failed, lib/save_reports.h).
void report_line(const std::string& line);
void report_startup_failure(std::string_view what);

// The usual WHAT for a file that was read but could not be used: "empty", or
// "damaged: not a readable KIND (N bytes)".
std::string report_unreadable(size_t size, std::string_view kind);
// The usual WHAT for a file that could not be read at all: "cannot be read", with the
// reason when the folder it was looked for in comes from ENVIRON.INF and is not set there
// ("cannot be read (ENVIRON.INF sets no FONTDIR)").
std::string report_missing(const char* folder, std::string_view environ_word);

// "FILE: WHAT" of the last file problem reported this run, or "" when none.
const std::string& report_last_problem();
// Whether start-up failure was reported this run, and what it said.
bool report_startup_failed();
const std::string& report_startup_failure_text();
// Forgets what was reported (a new run in the same process: tests).
void report_reset();
// Quiet: nothing is written (fuzz targets, which feed damaged files by the million).
void report_quiet(bool quiet);

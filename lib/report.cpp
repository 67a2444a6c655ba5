/*
 * Records file problems and start-up failure for the run and writes report lines to standard error
 * and the event log. File problems are checked against the lines already written, quiet mode
 * suppresses all writing, and report_reset clears the record.
 */
#include "lib/report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "lib/log.h"

namespace {

std::vector<std::string> g_reported;
std::string g_last_problem;
std::string g_startup_failure;
bool g_startup_failed = false;
bool g_quiet = false;

void write_line(const std::string& line) {
  if (g_quiet) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  log_append_text(log_enabled, "EVENTS.LOG", line.c_str(), 1);
}

}  // namespace

void report_file_problem(std::string_view file, std::string_view what) {
  std::string line = std::string(file) + ": " + std::string(what);
  // Kept even when quiet or a repeat, so report_last_problem always names the latest problem.
  g_last_problem = line;
  if (g_quiet) return;  // nothing kept either: a fuzz target reports without end
  // A linear search over every line kept, so the same file and text are written once a run.
  if (std::find(g_reported.begin(), g_reported.end(), line) != g_reported.end()) return;
  g_reported.push_back(line);
  write_line(line);
}

void report_line(const std::string& line) { write_line(line); }

void report_startup_failure(std::string_view what) {
  g_startup_failed = true;
  g_startup_failure = std::string(what);
  write_line("Quillmere cannot start: " + g_startup_failure);
}

std::string report_unreadable(size_t size, std::string_view kind) {
  // A zero size gives "empty" whatever the kind; otherwise size 12 and kind "font" give "damaged:
  // not a readable font (12 bytes)".
  if (size == 0) return "empty";
  return "damaged: not a readable " + std::string(kind) + " (" + std::to_string(size) + " bytes)";
}

std::string report_missing(const char* folder, std::string_view environ_word) {
  if (folder) return "cannot be read";
  return "cannot be read (ENVIRON.INF sets no " + std::string(environ_word) + ")";
}

const std::string& report_last_problem() { return g_last_problem; }
bool report_startup_failed() { return g_startup_failed; }
const std::string& report_startup_failure_text() { return g_startup_failure; }

void report_quiet(bool quiet) { g_quiet = quiet; }

void report_reset() {
  g_reported.clear();
  g_last_problem.clear();
  g_startup_failure.clear();
  g_startup_failed = false;
}

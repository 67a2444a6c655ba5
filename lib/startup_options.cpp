/*
 * Holds the start-up option globals with their defaults. It reads keys of the Fishing section as
 * text, as numbers (reporting a value that is not one), or as on/off.
 */
#include "lib/startup_options.h"

#include <cstring>
#include <string>

#include "lib/ini.h"
#include "lib/log.h"
#include "lib/report.h"

StartupOptions startup_options;
uint16_t rod_colour1 = 10432;
uint16_t rod_colour2 = 13569;
uint16_t ipx_socket_number = 34460;

void startup_log_step(const char* text) { log_append_text(startup_options.hardware_test, HWTEST_FILE, text, 1); }

const char* fishing_option(const char* key, const char* default_value) {
  return ini_read_string("Fishing", key, default_value, FISHING_INI);
}

namespace {

// Whether text starts with a decimal number (blanks and a sign before it allowed).
bool is_number(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+' || *text == '-') ++text;
  return *text >= '0' && *text <= '9';
}

}  // namespace

long fishing_option_number(const char* key, const char* default_value) {
  const char* value = fishing_option(key, default_value);
  // A value that is the default pointer itself is never checked, so defaults are not reported. "
  // -12" passes; "x5" is reported.
  if (value != default_value && !is_number(value))
    report_file_problem(FISHING_INI, std::string(key) + " = \"" + value + "\" is not a number: 0 is used");
  return ini_to_int(value);
}

// A missing key reads as "0", so it is off. Any other text, "no" included, is on.
bool fishing_option_on(const char* key) { return std::strcmp(fishing_option(key, "0"), "0") != 0; }

#include "lib/startup_options.h"

#include <cstring>

#include "lib/ini.h"
#include "lib/log.h"

StartupOptions startup_options;
uint16_t rod_colour1 = 10432;
uint16_t rod_colour2 = 13569;
uint16_t ipx_socket_number = 34460;

void startup_log_step(const char* text) { log_append_text(startup_options.hardware_test, HWTEST_FILE, text, 1); }

const char* fishing_option(const char* key, const char* default_value) {
  return ini_read_string("Fishing", key, default_value, FISHING_INI);
}

long fishing_option_number(const char* key, const char* default_value) {
  return ini_to_int(fishing_option(key, default_value));
}

bool fishing_option_on(const char* key) { return std::strcmp(fishing_option(key, "0"), "0") != 0; }

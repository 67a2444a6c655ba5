#include "lib/startup_options.h"

#include "lib/log.h"

StartupOptions startup_options;
uint16_t rod_colour1 = 10432;
uint16_t rod_colour2 = 13569;
uint16_t ipx_socket_number = 34460;

void startup_log_step(const char* text) { log_append_text(startup_options.hardware_test, HWTEST_FILE, text, 1); }

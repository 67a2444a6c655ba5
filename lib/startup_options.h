// The start-up options: read once from section "Fishing" of inf/fishing.ini by the
// start-up and never saved. Every layer reads them.
//
// Two options live with the code that owns them: log_enabled (lib/log.h) and
// info_mode (lib/timer.h); sound_timer_divisor is in lib/timer.h too.
#pragma once

#include <cstdint>

struct StartupOptions {
  uint8_t net_debug_enabled = 0;         // NETDEBUG: ntdebug.dat emptied and written
  int16_t flow_speed = 100;              // FLOWSPEED, percent
  uint8_t vbe_banked = 0;                // the video start-up's choice: 1 banked VBE 1.2
  uint8_t session_debug = 0;             // JDEBUG
  uint8_t debug_screens = 0;             // JDEBUG
  int16_t line_quality = 2;              // Linequal, 1..5
  uint8_t hardware_test = 0;             // hwtest "1": start-up steps go to hwtest.txt
};

extern StartupOptions startup_options;
extern uint16_t rod_colour1;         // Rodcolour1 (5:5:5)
extern uint16_t rod_colour2;         // Rodcolour2 (5:5:5)
extern uint16_t ipx_socket_number;   // NETSOCKET, 34460 by default: keep it unsigned

constexpr const char* FISHING_INI = "inf/fishing.ini";

// The value of a key of section "Fishing" of inf/fishing.ini, or the default text.
const char* fishing_option(const char* key, const char* default_value);
// The same as a number (an unparsable value reads as 0).
long fishing_option_number(const char* key, const char* default_value);
// On for any value but "0".
bool fishing_option_on(const char* key);

// The file the hardware test writes.
constexpr const char* HWTEST_FILE = "hwtest.txt";
// Appends a start-up step line to hwtest.txt while the hardware test is on.
void startup_log_step(const char* text);

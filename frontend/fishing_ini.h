// inf/fishing.ini: the start-up options (section "Fishing") and the realism level
// names (section "Levels"). Boolean keys are on for any value but "0" (hwtest only
// for "1"); numbers are decimal, an unparsable value reading as 0.
#pragma once

constexpr const char* FISHING_INI = "inf/fishing.ini";

// The value of a key of section "Fishing", or the default text.
const char* fishing_option(const char* key, const char* default_value);
// The same as a number.
long fishing_option_number(const char* key, const char* default_value);
// On for any value but "0".
bool fishing_option_on(const char* key);

// hwtest: on only for "1".
bool startup_read_hwtest();
// The DOS program's options, in the order start-up reads them: Log, JINFO, JDEBUG,
// NETSPEED, Linequal, NETSOCKET, FLOWSPEED, NETDEBUG, Rodcolour1, Rodcolour2.
void startup_read_options();
// The Windows program's: Log, JINFO, JDEBUG, Linequal, NETDEBUG, Rodcolour1,
// Rodcolour2, flowspeed, GameTimer (read, without effect).
void startup_read_windows_options();
// GameTimer and SoundTimer, with their defaults for values below 1.
int startup_game_timer();
int startup_sound_timer();

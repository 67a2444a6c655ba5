// inf/fishing.ini: the start-up options (section "Fishing") and the realism level
// names (section "Levels"). Boolean keys are on for any value but "0" (hwtest only
// for "1"); numbers are decimal, an unparsable value reading as 0.
#pragma once

// FISHING_INI and the key readers fishing_option, fishing_option_number and
// fishing_option_on live with the options (the session reads keys too).
#include "lib/startup_options.h"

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

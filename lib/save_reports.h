// What the player is told of the game's saves: every save that failed is one line on
// standard error (and EVENTS.LOG while Log = 1),
//
//     Could not save data/general.set: No space left on device. Your earlier file is kept.
//
// and the first of a run is also shown on screen in a message box of our own, in both
// programs, through the hook below, which the program's entry sets while the screen
// can show it. A damaged file kept as NAME.bad before it was saved over is reported
// once as a file problem (lib/report.h).
#pragma once

#include <string>
#include <vector>

#include "host/files.h"

// Hears the host's save notices from now on (the entry calls it at every start).
void save_reports_watch();
// The line for a failed save.
std::string save_failure_message(const host::SaveNotice& failed);
// Shows the message box with that line; none while the screen cannot show one.
extern void (*save_failure_box)(const std::string& message);
// The box is shown once a run: forgets that it was (a new run in the same process).
void save_reports_reset();
// What the listener does with notices (tests call it directly).
void save_reports_hear(const std::vector<host::SaveNotice>& notices);

// The match's results after a session that is not free practice: ranked, credited,
// saved and shown by the front end's results sheet, which the program's entry sets
// here (the session cannot reach the front end). With none set (a probe's session),
// the session ends without results.
#pragma once

extern void (*session_results_hook)();

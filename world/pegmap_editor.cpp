// The peg editor's seam: the match settings' "Edit peg data" calls it. The editor's own
// work replaces this file with the real one.
#include "world/pegmap.h"

void pegmap_run_editor(int, int) {}

// What worldprobe's modes share: the usage, and the check of a venue and peg named on
// the command line.
#pragma once

// Prints every mode's usage; returns 2, the status of a bad command line.
int worldprobe_usage();
// Whether venue V (from 0) and its peg P (from 1) exist; otherwise says which does not.
bool worldprobe_peg_exists(int venue, int peg);

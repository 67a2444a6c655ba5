// The message box of a save that failed, ours in both programs: gsn/savefail.gsn
// ("File not saved", OK) over whatever screen is up, with the message written into it
// ("Could not save data/general.set: No space left on device. Your earlier file is
// kept."). lib/save_reports.h shows it through its hook, the first time in a run.
#pragma once

#include <string>
#include <vector>

constexpr const char* kSaveFailurePage = "gsn/savefail.gsn";
// Where the box writes the message: the lines' left and right ends, the first line's
// top, the line pitch, and how many lines there are room for.
constexpr int kSaveFailureTextX1 = 132, kSaveFailureTextX2 = 508, kSaveFailureTextY = 184;
constexpr int kSaveFailureLinePitch = 16, kSaveFailureLines = 4;

// Shows the box and waits for OK (a click on it, Enter or Escape), then puts back the
// screen, the pointer, its cursor and the font as they were. Nothing when the page
// cannot be drawn (the message is on standard error all the same).
void save_failure_box_show(const std::string& message);
// The message's lines as the box writes them in its font: broken between words to fit
// its width (a word wider than a line between characters), at most kSaveFailureLines.
std::vector<std::string> save_failure_box_lines(const std::string& message);

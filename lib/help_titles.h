// The help index's list: the title of every page in gsn/ that has one, sorted.
#pragma once

#include <string>
#include <vector>

// A page's title is the text of its "INDEX" command. Only an INDEX that is the
// first word of its line counts (every other line is skipped after its first
// word), and reading stops at "END" or at the end of the file.
// Returns false when the page is missing or has no title.
bool help_read_title(const char* path, std::string& title);

struct HelpEntry {
  std::string title;
  std::string path;  // "gsn/" + file name
};

// Reads the titles of every "gsn/*.gsn" file (directories and unreadable files
// skipped, the extension matched without regard to case). The files are taken in
// name order and each found title goes to the front of the list, as the game
// has always built it.
std::vector<HelpEntry> help_scan_pages();
// Sorts by title, ascending and without regard to case; equal titles keep their order.
void help_sort_titles(std::vector<HelpEntry>& entries);
// The scroll bar's largest position for a list of n titles, 14 rows showing.
int help_scroll_maximum(int n);

struct ScrollBar;

// The help screen: the index page with every title, a scroll bar, and the
// chosen page in the viewer.
void help_show_index();
// The scroll bar's callback: the list's 14 rows from the bar's position.
void help_draw_list(ScrollBar* bar);
// The list row (0..13) under a pointer position, or -1.
int help_row_at(int x, int y);

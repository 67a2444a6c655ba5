/*
 * Builds the help index's list: every .gsn file in gsn/ is read for its INDEX title, and the found
 * entries are reversed, then stable-sorted by title ignoring case; help_scroll_maximum turns the
 * list's length into the scroll bar's last position.
 */
#include "lib/help_titles.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "host/files.h"
#include "lib/markup_reader.h"

namespace {

constexpr int kVisibleRows = 14;

bool has_gsn_extension(std::string_view name) {
  // Needs more than four characters, so a name that is only ".gsn" is skipped.
  return name.size() > 4 && host::iequals(name.substr(name.size() - 4), ".gsn");
}

}  // namespace

bool help_read_title(const char* path, std::string& title) {
  FILE* file = host::open_file(path, "r");
  if (!file) return false;
  bool found = false;
  char word[kPageWordMax + 1];
  int len;
  while ((len = page_read_word(file, word)) >= 0) {
    // A word longer than kPageWordMax is treated as unknown, so its line is skipped rather than
    // looked up.
    PageOp op = len > kPageWordMax ? PAGE_OP_UNKNOWN : page_lookup_word(word, false);
    if (op == PAGE_OP_INDEX) {
      title = page_read_line(file);
      found = true;
      break;
    }
    if (op == PAGE_OP_END) break;
    page_skip_line(file);
  }
  std::fclose(file);
  return found;
}

std::vector<HelpEntry> help_scan_pages() {
  std::vector<HelpEntry> entries;
  for (const std::string& name : host::list_dir("gsn", host::ListKind::Files)) {
    if (!has_gsn_extension(name)) continue;
    HelpEntry e;
    e.path = "gsn/" + name;
    if (help_read_title(e.path.c_str(), e.title)) entries.push_back(std::move(e));
  }
  // Since the sort is stable, equal titles keep this reversed name order.
  std::reverse(entries.begin(), entries.end());  // newest at the front
  help_sort_titles(entries);
  return entries;
}

void help_sort_titles(std::vector<HelpEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const HelpEntry& a, const HelpEntry& b) { return host::icompare(a.title, b.title) < 0; });
}

// For example, 20 titles give 6, so the last screen shows titles 6 through 19; 14 or fewer give 0.
int help_scroll_maximum(int n) { return n > kVisibleRows ? n - kVisibleRows : 0; }

// What kind of page each of the game's pages is, and where the game expects
// its buttons: the page lint checks the pages against this table.
#pragma once

#include <string>
#include <vector>

enum class PageKind {
  Other,        // general rules only (a page with INDEX counts as help)
  Notice,       // shown in the viewer; closed by a [CLOSE] button
  KeyOnly,      // drawn before the game ends; any key goes on; no buttons
  Help,         // a help page: INDEX, closed by a [CLOSE] button
  WindowsHelp,  // the Windows keys page: no INDEX (reached from Session keys), closed by [CLOSE]
  YesNo,        // drawn; the game waits for YES or NO
  Panel,        // drawn; the game runs its own mouse loop over fixed places
};

struct RuleRect {
  const char* what;
  int x1, y1, x2, y2;
};

struct PageRules {
  PageKind kind = PageKind::Other;
  std::vector<RuleRect> buttons;       // buttons that must be at these places
  std::vector<RuleRect> unlabelled;    // buttons the game labels itself
  std::vector<RuleRect> caller_draws;  // areas the game draws over the page
  int shown_x = 0, shown_y = 0;        // where the game shows the page (its whole CONTAINER on screen)
};

// The rules for a page file name such as "exitos.gsn" (letter case ignored).
const PageRules& page_rules_for(const std::string& file_name);

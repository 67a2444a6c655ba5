// What the member information window's pieces share: the tabs' pages (the statistics
// of one match kind, all matches, the levels) and the tables tab.
#pragma once

#include <cstdint>
#include <string>

#include "lib/screen.h"

// The tab shown (0 practice ... 6 tables) and the table chosen on the tables tab (1 to
// 9; starts at 2 and lasts the run).
constexpr int kRankTabs = 7;
extern int16_t rank_chosen_table;

// A weight as pounds, ounces and drams for any 64-bit count ("P lb, O oz, D dr"); cut
// to "P lb, O oz" and then "P lb" while it is wider than `width` in the current font
// at spacing 1 (a shadow's pixel included).
std::string rank_weight_text(int64_t drams, int width = 1 << 20);

void rank_draw_info_page(int tab, DrawTarget target);
void rank_draw_tab_caption(int tab, uint16_t colour, DrawTarget target);
void rank_draw_kind_page(int kind, DrawTarget target);
void rank_draw_all_matches_page(DrawTarget target);
void rank_draw_levels_page(DrawTarget target);
void rank_draw_tables_page(DrawTarget target);
void rank_draw_table_menu(DrawTarget target);
// The chosen table's rows, from the files (step 1 saves the current member's first).
void rank_draw_table(int table, DrawTarget target);

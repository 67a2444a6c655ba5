// The results sheets: after a match, its ranked results (every peg's angler, the
// judging mode's figure and the fish counted), each angler's catch card and each
// catch's notice on its peg; from the menu's "Last results", the last match's sheet
// again from data/results.his. The ranking and the file are world/match_results.
#pragma once

#include <cstdint>
#include <string>

#include "world/match_results.h"

struct CatchNode;

// The page of ten rows of the results table, and of twelve catches of a catch card.
extern int16_t results_page;
extern int16_t results_angler_page;

// What the sheet's heading names.
struct ResultsMatch {
  int kind = 0, venue = 0, tournament = 0, month = 0, hour = 0, duration = 0;
  std::string species_name;  // the specimen match's species ("" when unknown)
};

// The heading of the match just fished, from the current kind's settings.
ResultsMatch results_current_match();

// After a match that is not free practice (the session's results hook): ranks, credits
// the member's place, writes data/results.his, and shows the table until Close.
void results_show_match();
// "Last results": the last match's sheet from data/results.his until Close. 0 when the
// file is missing or too short (nothing is shown), 1 when it was shown.
int results_show_history();
// The Windows program's "Last results": the same sheet, paged by "<" and ">" (one page a
// press) until Close; 0 when the file is missing or too short (nothing is shown).
int winadd_browse_results_history();

// The heading over the backdrop, into the back buffer.
void results_draw_header(const ResultsMatch& match);
// The table of the match being shown (results_list, figures read live), into the back
// buffer; and its clicks until Close.
void results_draw_table();
void results_table_loop();
// A row's catch card over the table (back buffer), and its clicks until Close.
void results_draw_angler(const MatchResult& r);
void results_show_angler(const MatchResult& r);
// A catch's notice on its peg's picture (nothing when the peg has none), until a click.
void results_show_record_notices(const MatchResult& r, const CatchNode& fish);
// The table of a results file's entries, and its clicks until Close.
void results_draw_history_table(const ResultsHistory& history);
void results_history_table_loop(const ResultsHistory& history);

// The catch card's texts. A catch's records: "All time record ", else "Venue record ",
// else "Peg record ", then "& " and "Personal record" for a personal record too.
std::string results_record_text(uint8_t flags);
// "Float", "Ledger", "Spinning", "Fly" for styles 0 to 3; "" for any other.
const char* results_style_text(int style);

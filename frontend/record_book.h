// The record book of the association: the record catches of each species, for a
// venue, a peg, a member or of all time. The book reads its own copy of one record file
// at every drawing and never writes one.
#pragma once

#include <cstdint>
#include <string>

#include "world/records.h"

// The record book's views.
enum RecordBookView { BOOK_VENUE = 1, BOOK_PEG = 2, BOOK_MEMBER = 3, BOOK_ALL_TIME = 4 };

// The list the open book has loaded, the catalogue index of its first row (a multiple of
// 25) and the book's arguments, kept for redrawing it after the detail and the notice.
extern RecordBookEntry* record_list;
extern int16_t record_book_first;
extern int record_book_view, record_book_index, record_book_peg;

constexpr int kBookRows = 25;

// The record file a view shows ("<None>" when it has none): index is the venue
// (views 1, 2) or the member slot (view 3).
std::string records_book_file(int view, int index, int peg);

// The record book; runs until Close, then frees the list it loaded.
void records_show_book(int view, int index, int peg);

// The screen's parts. The book: background, rows of the current page, titles and
// buttons on the back buffer (the view's file is loaded afresh into record_list).
void records_draw_book();
// One click of the book: 1 on Close, 0 when the book must be drawn again.
int records_book_loop();
// The detail page of the species at that catalogue index over the book (back buffer).
void records_draw_detail(int species);
void records_detail_loop(int species);
// The record's place on its peg, with the fish rising there until a click.
void records_show_catch_notice(int species);
// A text in dark grey, then two pixels right in white.
void records_draw_title_text(int x, int y, const char* text);

// What the book shows, as texts (the current venue catalogue and species catalogue).
// The title line of a view, the part before a venue's name in view 1 included.
std::string records_book_title(int view, int index, int peg);
// The venue of a record: its Name, or "Unknown venue : " and the stored reference.
std::string records_venue_text(const RecordBookEntry& e);
// The peg of a record: its Name ("Unknown peg" when it has none), or "Peg " and the
// number when the venue is unknown.
std::string records_peg_text(const RecordBookEntry& e);
// The temperature as stored (a signed byte) and " celsius".
std::string records_temperature_text(const RecordBookEntry& e);
// The average weight in drams: 0 when none is counted.
int32_t records_average_weight(const RecordBookEntry& e);

// The catalogue index of the species on the row at x, y of the book; -1 off the rows
// or past the last species.
int records_book_row_at(int x, int y);
// Whether "<" and ">" have a page to go to.
bool records_book_has_earlier();
bool records_book_has_later();

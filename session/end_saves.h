// The session's end saves as one set, and what a closed window saves of them.
//
// Everything the session's tear-down writes (the four record lists, the other pegs'
// records, the match's results, the member's statistics) reaches the disk together
// (host::save_set_begin .. save_set_commit): a game stopped half-way leaves all of
// them old, or, once the set's list is down, all new at the next start.
//
// The DOS program's close (a window closed, the display lost) while a session runs
// saves what the session's own end would (session_save_on_close, which the program's
// entry runs through a SaveOnClose): the minutes fished, the record lists, the other
// pegs' records and the statistics, as far as the tear-down has not saved them yet.
#pragma once

// What the tear-down has done of its saves so far.
enum SessionEndStep {
  END_MINUTES = 1,       // the minutes fished added to the member's statistics
  END_RECORD_LISTS = 2,  // the four record lists saved (and freed after)
  END_OTHER_PEGS = 4,    // the other pegs' records saved (a match)
};

// The set-up has loaded the record lists: from here a close saves.
void session_end_saves_arm();
// The tear-down's saves begin: the set opens.
void session_end_saves_begin();
void session_end_saves_did(int step);
// The tear-down's saves are written as one set; a close saves nothing more.
void session_end_saves_commit();
// Adds the session's whole minutes and the current style's to the member's statistics.
void session_add_member_minutes();
// A close's saver: what the session's end has not saved yet, written as one set.
void session_save_on_close();

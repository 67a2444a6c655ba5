// The fishing session: set-up, the loop of passes and tear-down.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// The whole session on the player's peg: set-up, the loop until the player finishes,
// the match time runs out or the server ends the match, then tear-down.
void session_run();
// Runs the passes until the end.
void session_loop();
// One pass of the loop, its wait for the next tick included; non-zero ends the loop.
int session_pass();
// The set-up and tear-down halves that touch files and other subsystems.
void session_load_records();
void session_save_records();
// The day's variation of each species' stock figures.
void session_vary_fish_stock(SpeciesRecord* list);
// Each pass while the tackle is in the water: reels in while the left button is held
// (showing the reel icon), puts the glasses back after; true when it just drew the
// reel icon.
bool hud_update_reel_icon();
// The tackle has come out of the water: near the landing point on the bank, or with
// less than 16 units of line out.
bool session_tackle_out();
// In a match, one game tick of every other peg's computer angler (not for a network
// client, nor once the match is over).
void session_run_other_anglers();
// The session's slow mouse ratios: keys MickeyX, MickeyY and MickeyA of section
// Fishing of inf/fishing.ini (128, 128, 10000).
void session_mouse_ratios();
// The weather line's box of the panel with the catch summary, presented.
void session_redraw_catch_line();

// The weather effect over rows that were just presented.
void session_redraw_weather_effect();
// Waits for the game timer's next tick (the countdown started by the caller).
void session_wait_tick();
// Whether the match's finish whistle (played as the loop ends) still sounds on the
// voice (the Windows program: the slot): the tear-down lets it play out.
bool session_finish_whistle_on_voice(int voice);

// Tests and probe tools: run at the end of every loop pass (before its wait), and once
// when the loop has ended, before the tear-down.
extern void (*session_pass_hook)();
extern void (*session_end_hook)();
// Tests and probe tools: run after each key the loop reads has been turned into a
// command and the command has run (also for keys that give command 0).
extern void (*session_command_hook)(int16_t command);

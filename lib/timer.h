// The game timer: one countdown of timer ticks that game loops pace themselves with,
// and the time-of-day clock that match and session times are measured on.
//
// DOS form: start-up reprograms the timer chip to GameTimer interrupts a second and
// hooks the user timer tick (INT 1Ch) with timer_tick_handler, which counts ticks,
// runs the sound library's update every sound_timer_divisor-th tick and passes on to
// the previous handler at about the old 18.2 Hz. The BIOS time-of-day count advances
// with every interrupt, so game time runs about 14.5 times real time at the default
// rate.
#pragma once

#include <cstdint>

// SoundTimer: the sound update runs every n-th tick (default 4).
extern int16_t sound_timer_divisor;
// JINFO: every countdown wait ends at once.
extern uint8_t info_mode;

constexpr int kDefaultGameTimer = 3;
constexpr int16_t kDefaultSoundTimer = 4;

// Programs the timer to rate interrupts a second (divisor = low 16 bits of
// 1193181 / rate; a rate below 1 takes the default 3) and hooks the tick handler.
void timer_install(int rate);
// Back to the BIOS rate (18.2 Hz) and the previous handler.
void timer_remove();
// The divisor timer_install programmed.
uint16_t timer_divisor();

// The one countdown of the program: starting it anywhere restarts it for everyone.
void timer_countdown_start();
// Ticks since the start; 10000 while info_mode is on.
int32_t timer_countdown_elapsed();
// 1 when n ticks have passed (and stops the countdown) or info_mode is on;
// -1 when no countdown runs; 0 while fewer than n ticks have passed.
int timer_countdown_expired(int32_t n);

// The BIOS time-of-day count: 18.2 counts make one game second.
int32_t clock_read_ticks();
// Whole seconds between two readings of the count, across midnight too.
int32_t clock_seconds_between(int32_t earlier, int32_t later);
// "H : MM . SS" in a static buffer, valid until the next call.
const char* clock_format_hms(int32_t seconds);

// The INT 1Ch handler (run by the emulated interrupt).
void timer_tick_handler();

// The sound library's periodic update, run from the tick handler while sound is
// available. The sound layer fills this slot when it starts and empties it when it
// stops; an empty slot means no sound.
using TimerSoundUpdate = void (*)();
void timer_set_sound_update(TimerSoundUpdate update);

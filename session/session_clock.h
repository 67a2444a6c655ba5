// The session clock (game time of day and match time) and the scene's lighting by the
// hour and the weather.
#pragma once

#include <cstdint>

// The daylight table: hour of the game clock to brightness.
float session_daylight_factor(int hour);
// The brightness for an hour: 1.0, or with "Light effects" the daylight factor, less
// 0.2 at full cloud and plus 0.2 at full sunshine with "Weather effects", at least 0.1.
// The one place the factor is worked out: the loop compares it with light_factor by ==.
float session_light_factor(int hour);

// Whole seconds since session_start_ticks (across midnight too).
int32_t session_elapsed_seconds();
// Seconds of the game day: elapsed + the match kind's start hour x 3600, less 86400
// when above it.
int32_t session_time_of_day();
int32_t session_time_of_day_at(int32_t elapsed_seconds, int start_hour);
int session_hour();
// In a match, sets session_over once the elapsed seconds reach the duration.
void session_check_time_up();
// Whether the match is over after that many seconds: in a match, once they reach the
// match kind's duration in minutes x 60; free practice never.
bool session_time_up_at(int32_t elapsed_seconds);
// Draws the time of day in the clock box when it changed, presenting its rows.
void session_draw_clock();
// The lighting for the current hour: when it changed, the scene is loaded again, lit,
// drawn, and the rig, rod, line and panel redrawn over it; the whole screen is
// presented. Nothing without "Light effects" (or in the Windows program).
void scene_apply_lighting();

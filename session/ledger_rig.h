// A ledger rig of 4 drams or more on the bottom: it rolls with the flow unless it is
// heavy enough to hold, and its bite indicator hangs by the line's slack and twitches
// in the flow and the wind between bites. Each frame while the rig is in the water the
// tackle update runs indicator_update, then ledger_flow_step.
#pragma once

#include <cstdint>

// The indicator's twitch phase (rig_phase); 0 is at rest.
constexpr int16_t kIndicatorTwitching = 3;

// The frame the line's slack lets a swing tip or bobbin hang at:
// trunc((slack_ratio - 1) x 100) / 5, kept to 0..9 (9 for a ratio that is no number).
int indicator_slack_frame(float slack_ratio);
// Tries to start a twitch of the indicator from the flow under the rig, or from the
// wind; 1 when one started (rig_phase 3, rig_target, rig_timer, float_cock_state set).
int indicator_flow_twitch(int kind);
int indicator_wind_twitch(int kind);
// One frame of the indicator between bites: the rig sinks, a swing tip or bobbin
// follows the slack, a twitch may start or takes its next step. 1 when it changed or
// a twitch started.
int indicator_update();
// One frame of the ledger rolling with the flow (hold = ledger weight + half the bait's
// must be at most 20, 50 or 80 on flow speed 1, 2 or 3); the rig then lies at its
// cell's depth. 1 when it moved.
int ledger_flow_step();

// The ledger in flight, drawn on the screen: its small dark lead (mode not 0), or the
// scene put back (mode 0).
void ledger_draw_in_flight(float x, float y, int mode);
// Where the landed ledger rig enters the water: nothing of its own, the line's entry
// marker shows it from the next pass.
void indicator_draw_entry_point(float x, float y);

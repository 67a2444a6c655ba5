// The float in the water: its phases after a cast (landing, rising, the bait sinking,
// cocking to its rest height, twitches), the drift with the flow and holding against
// it. The same drift, without bottom holding, moves freeline ledger and fly tackle.
//
// The float's shown height (pixels above the surface) is session_state.indicator_frame.
#pragma once

// The flow under a screen point (the peg map's cell): speed 0 still, 1..3; direction
// 0..7 from north clockwise, 8 none. Off the map (reeled below the screen) the water
// is taken as still.
struct RigFlow {
  int speed = 0;
  int direction = 8;
};
RigFlow rig_flow_at(float x, float y);
// Speed 1..3 in one of the eight directions.
bool rig_flowing(const RigFlow& f);
// A point of the screen (0..639, 0..479) over water (a map depth above 0).
bool rig_on_water(float x, float y);
// Moves the tackle by d in the flow's direction (a diagonal by 0.6 d each way), put
// back when it would leave the screen or come onto land; true when it moved.
bool rig_move_with_flow(int direction, float d);

// The shown height of the cocked float at a point: its Length while rising or where
// the water is shallower than the set depth, else Length less the bait's weight the
// float cannot carry (not below 0).
int float_rest_height(float x, float y);
// One frame of drift and depth following. 1 when the rig moved or the shown height
// changed, and on every call while the rig is held against the flow.
int float_flow_step();
// One frame of the phase machine; 1 when the float must be redrawn.
int float_phase_step();
// One frame of flow drift of freeline ledger or fly tackle: 1 when the tackle lies on
// flowing water (also when the move was undone).
int tackle_drift_with_flow();
// Freeline and fly tackle have no phases: 0.
int tackle_freeline_phase_step();

// A float that has just landed: hidden under the surface (phase "just landed"), its
// count at 0, the bait at the surface.
void float_land();
// A float pulled under by reeling: as just landed, hidden 5 frames longer.
void float_restart_after_pull();

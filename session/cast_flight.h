// The cast's flight and where it comes down: the arc from the reel out over the water,
// drifted by the wind, and the legal landing or the refusal banner.
#pragma once

#include <cstdint>

enum CastLanding { CAST_LEGAL = 0, CAST_ON_LAND = 1, CAST_OUTSIDE = 2 };

// The power the flight flies with for the player's cast power: the Windows program's
// rod (current_rod) adds its CAST.
int cast_flight_power(int power);

// The flight's steps for a power, the peg's casting allowance (Castadd, kept to
// -40..400) and the tackle weight in drams: at least 1, at most 4000 (before a fly's
// half as many again).
int cast_flight_steps(int power, int castadd, int weight);

// The wind's drift a step (multiplied by the step's number in the flight).
struct CastDrift {
  float dx = 0.0f, dy = 0.0f;
};
// The drift of a flight of `steps` for the weight (at least 1 dram counts) and wind;
// none unless the member's "conditions effect tackle" switch is exactly 1.
CastDrift cast_wind_drift(int steps, int weight, int wind_x, int wind_y);

// Where a flight that ends at the screen point lands: the peg's map cell (x / 5, y / 5)
// must be columns 1..127 and rows 1..95, and water.
CastLanding cast_landing_at(float x, float y);

// A flight from the reel at (320, 480) toward the aim, a step at a time: the arc's
// height h by the style's factor, the speed divisor u from the height on the screen,
// the wind's drift growing with the step's number. A fly flies half its (longer) steps
// at twice the pace.
struct CastFlight {
  int steps = 1;  // e: the arc's phases are fractions of it
  int count = 1;  // the steps flown
  float d = 0.0f, arc = 1.0f, pace = 1.0f;
  CastDrift drift;
  float x = 320.0f, y = 480.0f, h = 0.0f, u = 1.0f;
  int k = 0;

  bool done() const { return k >= count; }
  void step();
};
CastFlight cast_flight_begin(float aim_x, int power, int castadd, int weight, int style, int wind_x, int wind_y);

// The two pixels of the tackle's shadow on the water, saved while they are drawn on
// the screen; only pixels on the screen are saved and put back.
struct CastShadow {
  int x = 0, y = 0;
  uint16_t saved[2] = {};
  bool on[2] = {};
  void put_back();
  void draw(float x, float y);
};
// One step of the flight as it is drawn on the screen: the shadow and the flying
// tackle put back, the flight moved on a step, both drawn again.
void cast_flight_frame(CastFlight& f, CastShadow& shadow);

// The refusal banner of a landing that is not legal, its buzzer and 200 ticks' pause;
// the tackle is out of the water.
void cast_show_illegal(CastLanding landing);

// The flight from (320, 480) toward the aim and the landing: a legal one through
// tackle_land, else the refusal banner, its buzzer and 200 ticks' pause. Drawn on the
// screen (the flying tackle, its shadow on the water); the flight presents nothing.
void cast_fly_tackle(float aim_x, int power);

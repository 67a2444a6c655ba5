// The shipped pegs' casting allowances (Castadd), tried through the flight itself: a
// straight cast at power 60 lands in the water with any shipped tackle and style, and
// on the canal a full-power cast reaches the far bank.
#include <gtest/gtest.h>

#include <string>

#include "host/files.h"
#include "lib/game_settings.h"
#include "lib/ini.h"
#include "lib/member_table.h"
#include "session/cast_flight.h"
#include "world/pegmap.h"
#include "world/venue.h"

namespace {

struct Landing {
  CastLanding where;
  float x, y;
};

Landing straight_cast(int power, int castadd, int weight, int style) {
  CastFlight f = cast_flight_begin(320.0f, power, castadd, weight, style, 0, 0);
  while (!f.done()) f.step();
  return {cast_landing_at(f.x, f.y), f.x, f.y};
}

TEST(CastContent, StraightCastsLandInTheWaterAndReachTheCanalsFarBank) {
  host::set_game_dir(QUILL_GAME_DIR);
  member_table[current_member] = MemberRecord{};  // no wind on the tackle
  // The shipped tackle weighs 3 drams (no float, the lightest bait) to 26 (the
  // heaviest float with the heaviest bait); the lightest float rig 5; a fly 3 (the
  // flies weigh a dram).
  constexpr int kLightest = 3, kHeaviest = 26, kLightestFloatRig = 5, kFly = 3;
  for (int v = 0; v < venue_count(); ++v) {
    const bool canal = venue_get_key(v, "ref", "") == "TOLLGATE";
    const int pegs = ini_to_int(venue_get_key(v, "Pegs", "0").c_str());
    for (int p = 1; p <= pegs; ++p) {
      SCOPED_TRACE("venue " + std::to_string(v) + " peg " + std::to_string(p));
      ASSERT_EQ(pegmap_load_file(venue_get_peg_key(p, v, "data", "<None>").c_str()), 1);
      const int castadd = ini_to_int(venue_get_peg_key(p, v, "Castadd", "0").c_str());
      for (int style : {STYLE_FLOAT, STYLE_LEDGER, STYLE_SPINNING, STYLE_FLY})
        for (int w : {kLightest, kHeaviest}) {
          if (style == STYLE_FLY) w = kFly;
          const Landing l = straight_cast(60, castadd, w, style);
          EXPECT_EQ(l.where, CAST_LEGAL) << "style " << style << ", " << w << " dr: lands at " << l.x << "," << l.y;
        }
      if (canal) {
        const Landing l = straight_cast(100, castadd, kLightestFloatRig, STYLE_FLOAT);
        EXPECT_EQ(l.where, CAST_ON_LAND) << "full power lands at " << l.x << "," << l.y;
        EXPECT_LT(l.y, 240.0f) << "on the far bank";
      }
    }
  }
}

}  // namespace

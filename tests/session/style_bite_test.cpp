// Every fishing style's bite reaches its own sequence: a table of the five rigs, each
// with a bite on a reeled bait, told apart by what its sequence leaves behind.
#include <gtest/gtest.h>

#include "session/float_bite.h"
#include "session/indicator.h"
#include "session/strike.h"
#include "tests/session/session_fixture.h"
#include "world/species.h"

namespace {

class StyleBite : public SessionFixture {};

TEST_F(StyleBite, EachRigsBiteGoesToItsSequence) {
  struct Rig {
    const char* name;
    uint8_t style;
    int16_t ledger_weight;
    int reaction;      // a reeled bait's, or the lure's let-go (it takes no notice of reeling)
    bool box, marker;  // the indicator's box drawn, the line marker drawn
  } rigs[] = {
      {"float", STYLE_FLOAT, 0, BITE_RETRIEVED, false, false},
      {"ledger", STYLE_LEDGER, 4, BITE_RETRIEVED, true, false},
      {"freeline", STYLE_LEDGER, 1, BITE_RETRIEVED, false, true},
      {"fly", STYLE_FLY, 0, BITE_RETRIEVED, false, true},
      {"spinning", STYLE_SPINNING, 0, BITE_LET_GO, false, false},
  };
  SpeciesRecord species;
  species.BITESTRIKE[0] = species.BITESTRIKE[1] = 0;
  for (const Rig& r : rigs) {
    ImageRecord* scene = session_state.scene_picture;
    session_state_reset();
    session_state.scene_picture = scene;
    session_state.status_lines_on = 0;
    scene_draw();
    tackle_selection.fishing_style = r.style;
    session_state.tackle.ledger_weight = r.ledger_weight;
    session_state.tackle.bait_weight = 0;
    session_state.tackle.float_length = 8;
    tackle_at(320, 220, 600);
    strike_last_reaction = -1;
    strike_run_style_bite(&species, 100, true);
    EXPECT_EQ(strike_last_reaction, r.reaction) << r.name;
    int box_changed = 0;
    for (int y = kIndicatorBoxTop; y <= kIndicatorBoxBottom; ++y)
      for (int x = kIndicatorBoxLeft; x <= kIndicatorBoxRight; ++x)
        box_changed += screen_get_pixel(x, y, DRAW_BACK) != scene_pixels()[y * 640 + x];
    EXPECT_EQ(box_changed > 1000, r.box) << r.name;
    EXPECT_EQ(session_state.marker_under_block != nullptr, r.marker) << r.name;
    if (r.style == STYLE_FLOAT) {
      EXPECT_EQ(session_state.rig_phase, RIG_LANDED) << "the float pulled under";
    }
  }
}

}  // namespace

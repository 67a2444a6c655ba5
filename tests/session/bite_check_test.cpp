// The gates in front of the bite decision: a bait lost to a missed bite, and the
// fishing styles whose bite sequences are not built, stop a bite before any draw.
#include <gtest/gtest.h>

#include "lib/member_table.h"
#include "lib/rnd.h"
#include "session/bite_check.h"
#include "session/float_bite.h"
#include "session/strike.h"
#include "tests/session/session_fixture.h"
#include "world/species.h"

namespace {

using BiteGate = SessionFixture;

// A raw value queued after the gates: a decision that ran would take it.
constexpr int kSentinel = 4321;

bool no_draw_taken() { return rnd_script_pending() == 1; }

TEST_F(BiteGate, ALostBaitBitesNoMoreUntilTheNextCast) {
  member_table[0].switches[LOSE_BAIT_ON_MISSED_BITE] = 1;
  bait_on_hook = 0;
  tackle_selection.fishing_style = STYLE_FLOAT;
  rnd_script_push(kSentinel);
  EXPECT_FALSE(session_check_bites(false));
  EXPECT_TRUE(no_draw_taken());
  // With the switch off a bare hook still fishes: the decision runs (and draws the
  // species, which has no population and so no bite).
  member_table[0].switches[LOSE_BAIT_ON_MISSED_BITE] = 0;
  SpeciesRecord only;
  SpeciesRecord* const saved = species_catalogue;
  species_catalogue = &only;
  EXPECT_FALSE(session_check_bites(false));
  EXPECT_FALSE(no_draw_taken());
  species_catalogue = saved;
  rnd_script_clear();
}

TEST_F(BiteGate, OnlyTheFloatHasItsBiteSequenceYet) {
  bait_on_hook = 1;
  for (int style : {int(STYLE_LEDGER), int(STYLE_SPINNING), int(STYLE_FLY)}) {
    tackle_selection.fishing_style = uint8_t(style);
    rnd_script_clear();
    rnd_script_push(kSentinel);
    EXPECT_FALSE(session_check_bites(true)) << "style " << style;
    EXPECT_TRUE(no_draw_taken()) << "style " << style;
  }
  rnd_script_clear();
}

}  // namespace

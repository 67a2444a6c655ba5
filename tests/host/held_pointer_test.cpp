// The held pointer: places seen become motion, the host's own putting back does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/held_pointer.h"

namespace {

using host::GamePoint;
using host::HeldPointer;

// A 1280 by 960 window: the middle at 640,480, the middle half 320..959 by 240..719.
constexpr int kW = 1280, kH = 960;
constexpr GamePoint kMiddle{640, 480};

// One row of the table: Seen rows pass p and us to seen() and check the motion and put_back it
// returns; PutAt rows only call put_at.
struct Step {
  const char* what;
  enum { Seen, PutAt } kind;
  GamePoint p;
  uint64_t us;
  int dx, dy;
  bool put_back;
};

TEST(HeldPointer, PlacesBecomeMotionButTheHostsOwnPutBacksDoNot) {
  // Worked row: after {650, 470}, seeing {300, 600} gives dx 300-650 = -350 and dy 600-470 = 130,
  // and put_back is true because x 300 lies left of the middle half's 320.
  const Step steps[] = {
      {"pulled into the window as the hold begins", Step::Seen, {0, 300}, 1000, 0, 0, false},
      {"the first put-back arrives: only where it is", Step::Seen, kMiddle, 2000, 0, 0, false},
      {"a mouse's move", Step::Seen, {650, 470}, 3000, 10, -10, false},
      {"an absolute jump toward the edge: counted, put back", Step::Seen, {300, 600}, 4000, -350, 130, true},
      {"the host puts it back", Step::PutAt, kMiddle, 4000, 0, 0, false},
      {"a move made before the put-back arrives counts from where it was", Step::Seen, {290, 610}, 4500, -10, 10, false},
      {"the put-back arrives", Step::Seen, kMiddle, 5000, 0, 0, false},
      {"another jump, inside the middle half", Step::Seen, {900, 300}, 6000, 260, -180, false},
      {"to the right edge", Step::Seen, {1279, 300}, 7000, 379, 0, true},
      {"put back", Step::PutAt, kMiddle, 7000, 0, 0, false},
      {"never seen: after the wait positions count from the next seen", Step::Seen, {1270, 310}, 7000 + 300'000, -9, 10, true},
  };
  // The hold opens with a put-back to the middle at time 0, so the table starts as if the host had
  // just placed the pointer.
  HeldPointer held;
  held.begin();
  held.put_at(kMiddle, 0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // A PutAt row has no expected values, so it checks nothing.
    if (s.kind == Step::PutAt) {
      held.put_at(s.p, s.us);
      continue;
    }
    const HeldPointer::Seen seen = held.seen(s.p, kW, kH, s.us);
    EXPECT_EQ(seen.dx, s.dx);
    EXPECT_EQ(seen.dy, s.dy);
    EXPECT_EQ(seen.put_back, s.put_back);
  }
}

TEST(HeldPointer, WithoutAPutBackTheFirstPlaceSeenIsWhereItStarts) {
  HeldPointer held;
  held.begin();
  // With no put_at, the first place seen gives no motion, and {705, 490} then gives 5 and -10,
  // inside the middle half.
  EXPECT_EQ(held.seen({700, 500}, kW, kH, 0).dx, 0);
  const HeldPointer::Seen s = held.seen({705, 490}, kW, kH, 10);
  EXPECT_EQ(s.dx, 5);
  EXPECT_EQ(s.dy, -10);
  EXPECT_FALSE(s.put_back);
}

}  // namespace

#include <gtest/gtest.h>

#include <utility>

#include "lib/colour_clamp.h"
#include "lib/rnd.h"

namespace {

TEST(Random, SequenceFromSeedOne) {
  rnd_seed(1);
  EXPECT_EQ(rnd_raw(), 16838);
  EXPECT_EQ(rnd_raw(), 5758);
  EXPECT_EQ(rnd_raw(), 10113);
  EXPECT_EQ(rnd_raw(), 17515);
}

TEST(Random, IntStaysInRange) {
  rnd_seed(12345);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 20000; ++i) {
    int v = rnd_int(1, 100);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 100);
    saw_low |= v == 1;
    saw_high |= v == 100;
    ASSERT_EQ(rnd_int(5, 5), 5);
  }
  EXPECT_TRUE(saw_low);
  EXPECT_TRUE(saw_high);
}

TEST(ColourClamp, ChannelsStayWithinFiveBits) {
  EXPECT_EQ(gfx_scale_colour_clamped(0x7FFF, 2.0f), 0x7FFF);
  EXPECT_EQ(gfx_scale_colour_clamped((20 << 10) | (10 << 5) | 3, 1.5f), (30 << 10) | (15 << 5) | 4);
  EXPECT_EQ(gfx_scale_colour_clamped((20 << 10) | (30 << 5) | 3, 1.2f), (24 << 10) | (31 << 5) | 3);
  EXPECT_EQ(gfx_scale_colour_clamped(0x7FFF, -1.0f), 0);
  EXPECT_EQ(gfx_scale_colour_clamped((8 << 10) | (16 << 5) | 31, 0.5f), (4 << 10) | (8 << 5) | 15);
}

}  // namespace

TEST(Rnd, ScriptedValuesComeFirstAndLeaveTheGeneratorWhereItWas) {
  rnd_seed(1);
  rnd_script_push(0);
  rnd_script_push(32767 + 32768);  // masked to 15 bits
  rnd_script_push(16384);
  EXPECT_EQ(rnd_int(0, 99), 0);
  EXPECT_EQ(rnd_int(0, 99), 99);
  EXPECT_FLOAT_EQ(rnd_fraction(), 0.5f);
  EXPECT_EQ(rnd_script_pending(), 0);
  EXPECT_EQ(rnd_raw(), 16838);  // the seeded sequence is untouched
  rnd_script_push(5);
  rnd_script_clear();
  EXPECT_EQ(rnd_raw(), 5758);
}

TEST(Rnd, RawValueForAnIntegerIsTheFirstThatReachesIt) {
  struct Case { int a, b, v; } cases[] = {{0, 100, 0}, {0, 100, 37}, {0, 100, 100}, {1, 6, 4}, {-5, 5, -1}};
  for (const Case& c : cases) {
    int r = rnd_raw_for_int(c.a, c.b, c.v);
    rnd_script_push(r);
    EXPECT_EQ(rnd_int(c.a, c.b), c.v) << c.a << ".." << c.b << " -> " << c.v;
    if (r > 0) {
      rnd_script_push(r - 1);
      EXPECT_EQ(rnd_int(c.a, c.b), c.v - 1);
    }
  }
  EXPECT_EQ(rnd_script_pending(), 0);
  // Values already queued stay queued, in their order.
  rnd_script_push(5);
  const int fifty = rnd_raw_for_int(0, 100, 50);
  EXPECT_EQ(rnd_script_pending(), 1);
  EXPECT_EQ(rnd_raw(), 5);
  rnd_script_push(fifty);
  EXPECT_EQ(rnd_int(0, 100), 50);
}

TEST(Rnd, ScriptedDrawsNoteWhatEachAskedFor) {
  rnd_script_clear();
  rnd_seed(1);
  rnd_int(3, 4);  // from the generator: not noted
  rnd_script_push(0);
  rnd_script_push(0);
  rnd_script_push(16384);
  rnd_int(-7, 130);
  rnd_fraction();
  EXPECT_FLOAT_EQ(rnd_toward(-6.75f), -3.375f);
  rnd_int(0, 1);  // the queue is empty again: not noted
  const std::vector<RndDraw>& got = rnd_script_draws();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, RndDraw::Int);
  EXPECT_EQ(got[0].lo, -7);
  EXPECT_EQ(got[0].hi, 130);
  EXPECT_EQ(got[1].kind, RndDraw::Fraction);
  EXPECT_EQ(got[2].kind, RndDraw::Toward);
  EXPECT_EQ(got[2].lo, -6);
  rnd_script_clear();
  EXPECT_TRUE(rnd_script_draws().empty());
}

// A draw over a small range is worked in whole numbers: the same values as the single
// precision formula, trunc(a + (b - a + 1) * r / 32768), for every raw value.
TEST(Rnd, SmallRangesGiveWhatSinglePrecisionGives) {
  auto single = [](int a, int b, int raw) {
    const float v = float(a) + float(int64_t(b) - int64_t(a) + 1) * float(raw) / 32768.0f;
    return int(v);
  };
  for (int a : {0, 1, 3, 70, 128, 254})
    for (int b = a; b < 255; b += 11) {
      rnd_script_clear();  // the queue's notes of what each draw asked for start afresh
      for (int raw = 0; raw < 32768; ++raw) {
        rnd_script_push(raw);
        ASSERT_EQ(rnd_int(a, b), single(a, b, raw)) << a << ".." << b << " raw " << raw;
      }
    }
  // Wider, negative and reversed ranges keep the formula itself.
  for (auto [a, b] : {std::pair{-5, 5}, {0, 255}, {70, 479}, {10, 3}, {-100000, 100000}})
    for (int raw : {0, 1, 16383, 16384, 32767}) {
      rnd_script_push(raw);
      EXPECT_EQ(rnd_int(a, b), single(a, b, raw)) << a << ".." << b << " raw " << raw;
    }
}

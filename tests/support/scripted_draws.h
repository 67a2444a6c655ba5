// Scripted random draws that check what they were asked for: each queued draw names
// the bounds the code must ask for and the value it then gets, so a formula that draws
// over a wrong range fails as surely as one that compares wrongly.
//
//   quill_test::ScriptedDraws draws({quill_test::draw(0, 100, 40), quill_test::draw(0, 70, 12)});
//   EXPECT_TRUE(strike_hook_test(nullptr, 0, 300));
//   EXPECT_TRUE(draws.taken());  // both taken, in order, each over its bounds; no more
//
// A value past the last is queued too: a draw the code should not have made takes it,
// and taken() names it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "lib/rnd.h"

namespace quill_test {

struct ScriptedDraw {
  RndDraw::Kind kind = RndDraw::Int;
  int lo = 0, hi = 0;  // the bounds the code asks for (rnd_toward: its span, truncated)
  int raw = 0;         // the raw value handed out
};

// rnd_int(lo, hi) gives v.
inline ScriptedDraw draw(int lo, int hi, int v) { return {RndDraw::Int, lo, hi, rnd_raw_for_int(lo, hi, v)}; }
// rnd_fraction gives raw / 32768.
inline ScriptedDraw fraction(int raw) { return {RndDraw::Fraction, 0, 32767, raw}; }
// rnd_toward(x), x truncated to `span`, gives |x| x raw / 32768 with the sign of x.
inline ScriptedDraw toward(int span, int raw) { return {RndDraw::Toward, span, span, raw}; }

class ScriptedDraws {
 public:
  static constexpr int kSentinel = 12345;

  ScriptedDraws() { rnd_script_clear(); }
  ScriptedDraws(std::initializer_list<ScriptedDraw> draws) { queue(draws); }
  ~ScriptedDraws() { rnd_script_clear(); }
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;

  // Starts afresh with these draws.
  void queue(std::vector<ScriptedDraw> draws) {
    rnd_script_clear();
    want_ = std::move(draws);
    for (const ScriptedDraw& d : want_) rnd_script_push(d.raw);
    rnd_script_push(kSentinel);
  }

  // Every queued draw taken, in order, each asking for its bounds, and none beyond.
  ::testing::AssertionResult taken() const {
    const std::vector<RndDraw>& got = rnd_script_draws();
    for (size_t i = 0; i < got.size() && i < want_.size(); ++i) {
      const RndDraw& g = got[i];
      const ScriptedDraw& w = want_[i];
      if (g.kind != w.kind || g.lo != w.lo || g.hi != w.hi)
        return ::testing::AssertionFailure() << "draw " << i << " asked for " << describe(g.kind, g.lo, g.hi)
                                             << ", not " << describe(w.kind, w.lo, w.hi);
    }
    if (got.size() < want_.size())
      return ::testing::AssertionFailure() << got.size() << " of " << want_.size() << " draws taken; the next is "
                                           << describe(want_[got.size()].kind, want_[got.size()].lo,
                                                       want_[got.size()].hi);
    if (got.size() > want_.size())
      return ::testing::AssertionFailure() << "one draw too many: " << describe(got.back().kind, got.back().lo,
                                                                                 got.back().hi);
    return ::testing::AssertionSuccess();
  }

 private:
  static std::string describe(RndDraw::Kind kind, int lo, int hi) {
    std::ostringstream s;
    if (kind == RndDraw::Int) s << "rnd_int(" << lo << ", " << hi << ")";
    else if (kind == RndDraw::Fraction) s << "rnd_fraction()";
    else s << "rnd_toward(" << lo << ")";
    return s.str();
  }

  std::vector<ScriptedDraw> want_;
};

}  // namespace quill_test

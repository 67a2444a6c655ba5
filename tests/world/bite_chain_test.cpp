// The bite decision as the session runs it once a frame: the species pick, the shoal
// gate, the six place checks once each in a drawn order, the six fixed checks in
// their order, the first failure ending it, each check counted, and after a full pass
// the shoal counter back at 0 and the fish weighed. Every draw is scripted, so each
// row also shows that the chain takes exactly the draws it should.
#include <cstring>
#include <memory>

#include "tests/world/bite_fixture.h"
#include "world/bite_chain.h"

namespace {

using bite::BiteFixture;

constexpr int kFixed[6] = {CHECK_TIME,  CHECK_WEATHER,      CHECK_CONDITIONS,
                           CHECK_MONTH, CHECK_FISH_PER_MIN, CHECK_FISH_CAUTION};

// Draws each check takes when it passes, in this fixture (float fishing in mid-water).
int draws_when_passing(int check) {
  switch (check) {
    case CHECK_DEPTH: return 2;  // up and down
    case CHECK_AREA: return 2;   // cover and bed
    case CHECK_CONDITIONS: return 4;
    default: return 1;
  }
}

class BiteChain : public BiteFixture {
 protected:
  // One species that passes every check whatever the draws (every bite-column factor
  // weight 0 makes each draw 0, below thresholds above 0), except FISH CAUTION, which
  // needs a draw of 22 or more out of rnd(0, 100).
  void SetUp() override {
    BiteFixture::SetUp();
    fresh();
  }
  // The species and inputs anew.
  void fresh() {
    reset_inputs();
    owner = std::make_unique<SpeciesRecord>();
    s = owner.get();
    std::strcpy(s->REF, "ROACH");
    s->GENERAL[1] = 50;   // population
    s->GENERAL[2] = 100;  // caution: S = (800 / 8 + 100) x 0.5 = 100
    s->GENERAL[3] = 50;   // feeding depth, with every depth-column weight 0
    s->SHOAL = 1;
    s->shoal_counter = 1;
    s->SMELL = 1;
    s->GREED = 100;
    s->MINSIZE = 10;
    s->MAXSIZE = 1000;
    s->FLOAT[1] = 50;
    s->AREA[AREA_STILL][1] = 50;
    for (auto& d : s->DEPTH) d[1] = 50;
    for (auto& t : s->TIME) t[1] = 50;
    for (auto& m : s->MONTH) m[1] = 50;
    for (auto& t : s->TEMP) t[1] = 50;
    for (int b = 0; b < 10; ++b) {
      s->CLOUD[b][1] = s->RAIN[b][1] = s->SUN[b][1] = 50;
      s->CLOUD[b][0] = s->RAIN[b][0] = s->SUN[b][0] = 50;  // size: p = 150 / 3 = 50 percent
    }
    s->factors[FACT_COND][0] = 1;
    SpeciesWeatherEntry we;
    we.figures[1] = 50;
    std::strcpy(we.ref, "SUN");
    s->weather_entries.push_back(we);
    SpeciesBaitEntry be;
    be.figures[1] = 50;
    std::strcpy(be.prefix, "MAG");
    s->bait_entries.push_back(be);

    pegmap_set_depth(bite::kColumn, bite::kRow, 200);
    bite_inputs.tackle_depth = 100;
    bite_inputs.tackle_total_weight = 0;
    bite_inputs.line_strength = 0;
    bite_inputs.hook_size = 24;  // a fish under 128 drams: no hook-size draw
  }

  // The species pick at level 0: ten draws of the one species, the first taken by a
  // draw above 60; the others are no more populous and draw nothing further.
  static void script_pick() {
    bite::draw_is(0, 0, 0);
    bite::draw_is(1, 100, 61);
    for (int i = 1; i < 10; ++i) bite::draw_is(0, 0, 0);
  }

  // Makes one check fail on its first draw (DEPTH: before any) and gives the raw
  // values it then draws.
  std::vector<int> break_check(int check) {
    auto weight = [&](FactorKind k) { s->factors[k][1] = 1000; };
    switch (check) {
      case CHECK_BAIT: weight(FACT_BAIT); break;
      case CHECK_STYLE: weight(FACT_STYL); break;
      case CHECK_DEPTH: s->SMELL = 0; return {};
      case CHECK_AREA: weight(FACT_TOP); break;
      case CHECK_WATER_DEPTH: weight(FACT_DPTH); break;
      case CHECK_WATER_FLOW: weight(FACT_FLOW); break;
      case CHECK_TIME: weight(FACT_TIME); break;
      case CHECK_WEATHER: weight(FACT_WTHR); break;
      case CHECK_CONDITIONS: weight(FACT_COND); break;
      case CHECK_MONTH: weight(FACT_MNTH); break;
      case CHECK_FISH_PER_MIN:
        bite_inputs.session_fish_count = 10;
        bite_inputs.session_seconds = 60;
        break;
      case CHECK_FISH_CAUTION: return {0};
    }
    return {32767};
  }

  // Scripts one decision: the pick, the place checks in `order` (with order draws that
  // must be passed over queued before each: 6, or a check already run), then the fixed
  // checks, stopping at `failing`; after a full pass the weight's draws (r = 1, so no
  // size class, then the top of rnd(MINSIZE, w)). Returns the checks in the order run.
  std::vector<int> script_decision(const std::vector<std::vector<int>>& order, int failing) {
    const std::vector<int> failing_draws = failing >= 0 ? break_check(failing) : std::vector<int>{};
    std::vector<int> ran;
    auto run = [&](int check) {
      ran.push_back(check);
      if (check == failing) {
        for (int raw : failing_draws) rnd_script_push(raw);
        return false;
      }
      if (check == CHECK_FISH_CAUTION) rnd_script_push(32767);
      else
        for (int i = 0; i < draws_when_passing(check); ++i) rnd_script_push(0);
      return true;
    };
    script_pick();
    for (const std::vector<int>& draws : order) {
      for (int v : draws) bite::draw_is(0, 6, v);
      if (!run(draws.back())) return ran;
    }
    for (int check : kFixed)
      if (!run(check)) return ran;
    bite::draw_is(1, 250, 1);
    rnd_script_push(32767);
    return ran;
  }

  std::unique_ptr<SpeciesRecord> owner;
  SpeciesRecord* s = nullptr;
};

TEST_F(BiteChain, PlaceChecksInTheDrawnOrderThenTheFixedOnesUntilOneFails) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> order;  // per place check: the order draws, the last one taken
    int failing;                          // -1: none
  };
  const std::vector<std::vector<int>> in_order = {{0}, {1}, {2}, {3}, {4}, {5}};
  const Case cases[] = {
      {"a full pass", in_order, -1},
      {"a full pass, last first, passing over 6 and checks already run",
       {{6, 5}, {5, 4}, {3}, {6, 4, 2}, {1}, {5, 0}}, -1},
      {"BAIT fails second", {{3}, {0}}, CHECK_BAIT},
      {"STYLE fails first", {{1}}, CHECK_STYLE},
      {"DEPTH fails last", {{5}, {4}, {3}, {1}, {0}, {2}}, CHECK_DEPTH},
      {"AREA fails", {{0}, {3}}, CHECK_AREA},
      {"WATER DEPTH fails", {{2}, {4}}, CHECK_WATER_DEPTH},
      {"WATER FLOW fails", {{5}}, CHECK_WATER_FLOW},
      {"TIME fails", in_order, CHECK_TIME},
      {"WEATHER fails", in_order, CHECK_WEATHER},
      {"CONDITIONS fails", in_order, CHECK_CONDITIONS},
      {"MONTH fails", in_order, CHECK_MONTH},
      {"FISH PER MIN fails", in_order, CHECK_FISH_PER_MIN},
      {"FISH CAUTION fails", in_order, CHECK_FISH_CAUTION},
  };
  for (const Case& c : cases) {
    fresh();
    std::vector<int> ran = script_decision(c.order, c.failing);
    rnd_script_push(bite::kSentinel);
    BiteDecision d = bite_chain_decide(s);
    EXPECT_EQ(rnd_script_pending(), 1) << c.what << ": draws taken";

    int32_t expect[12][2] = {};
    for (int check : ran) ++expect[check][check == c.failing ? 0 : 1];
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(s->check_counters[k][0], expect[k][0]) << c.what << ": failures of check " << k;
      EXPECT_EQ(s->check_counters[k][1], expect[k][1]) << c.what << ": passes of check " << k;
    }
    if (c.failing < 0) {
      EXPECT_EQ(d.species, s) << c.what;
      // w = trunc(trunc(1 x 0.1 x 1000) x 0.5) = 50, the top of rnd(10, 50).
      EXPECT_EQ(d.weight, 50) << c.what;
      EXPECT_EQ(s->shoal_counter, 0) << c.what;
    } else {
      EXPECT_EQ(d.species, nullptr) << c.what;
      EXPECT_EQ(s->shoal_counter, 1) << c.what;
    }
  }
}

TEST_F(BiteChain, AShoalOfNStopsAtTheGateNMinusOneTimesThenGoesOn) {
  struct Case {
    int shoal, counter, stops;
  };
  // The counter starts at SHOAL when the file is read, and is 0 after a bite.
  for (Case c : {Case{3, 0, 2}, {3, 3, 0}, {1, 0, 0}, {5, 2, 2}, {0, 0, 0}}) {
    s->SHOAL = int16_t(c.shoal);
    s->shoal_counter = c.counter;
    for (int call = 0; call < c.stops; ++call) {
      rnd_script_clear();
      script_pick();
      rnd_script_push(bite::kSentinel);
      EXPECT_EQ(bite_chain_decide(s).species, nullptr) << c.shoal << " call " << call;
      EXPECT_EQ(rnd_script_pending(), 1) << c.shoal << " call " << call << ": went past the gate";
      EXPECT_EQ(s->shoal_counter, c.counter + call + 1);
    }
    rnd_script_clear();
    script_decision({{0}, {1}, {2}, {3}, {4}, {5}}, -1);
    rnd_script_push(bite::kSentinel);
    EXPECT_EQ(bite_chain_decide(s).species, s) << "SHOAL " << c.shoal << " from " << c.counter;
    EXPECT_EQ(rnd_script_pending(), 1);
    EXPECT_EQ(s->shoal_counter, 0);
  }
}

}  // namespace

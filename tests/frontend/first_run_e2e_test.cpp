// A player's first run: no settings saved yet, the events log switched on, straight out
// again from the main menu. The log holds no complaint about the shipped content, and
// the saved settings carry the day's weather drawn for the first-run month, September.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "host/files.h"
#include "lib/ini.h"
#include "tests/support/game_run.h"

namespace qt = quill_test;

namespace {

int number(const char* base, const char* key, int n) {
  return std::atoi(ini_read_numbered(base, key, n, "0", "inf/weather.ini"));
}

TEST(FirstRun, LogIsCleanAndTheDaysWeatherFitsSeptember) {
  for (uint32_t seed : {1u, 7u, 4242u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    qt::GameCopy game;
    ASSERT_FALSE(game.exists("data/general.set")) << "a first run starts without settings";
    game.set_ini("Fishing", "Log", "1");
    qt::RunResult r = game.run({.program = "fishing", .script = qt::login_script() + "click 430 390\nwait 500\n", .seed = seed});
    ASSERT_EQ(r.status, 0) << r.describe();

    ASSERT_TRUE(game.exists("EVENTS.LOG"));
    std::istringstream log(game.read_text("EVENTS.LOG"));
    for (std::string line; std::getline(log, line);)
      for (const char* word : {"ERROR", "INVALID", "UNKNOWN"})
        EXPECT_EQ(line.find(word), std::string::npos) << "EVENTS.LOG: " << line;

    auto set = game.read("data/general.set");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size(), 85u);
    auto i16 = [&](size_t at) { return int16_t((*set)[at] | (*set)[at + 1] << 8); };
    const int month = i16(20);  // free practice, the first-run kind
    ASSERT_EQ(month, 9);
    host::set_game_dir(game.dir());
    const int type = i16(44);
    EXPECT_GE(type, number("Month", "Weather Min", month));
    EXPECT_LE(type, number("Month", "Weather Max", month));
    struct Range {
      const char* what;
      int value;
      const char *min, *max;
    };
    const Range ranges[] = {
        {"temperature", i16(46), "Min temp", "Max temp"}, {"cloud", (*set)[48], "Cloud Min", "Cloud Max"},
        {"rain", (*set)[49], "Rain Min", "Rain Max"},     {"sun", (*set)[50], "Sun Min", "Sun Max"},
        {"wind x", std::abs(i16(51)), "Wind Min", "Wind Max"},
        {"wind y", std::abs(i16(53)), "Wind Min", "Wind Max"},
    };
    for (const Range& rg : ranges) {
      EXPECT_GE(rg.value, number("Weather", rg.min, type)) << rg.what << " of weather " << type;
      EXPECT_LE(rg.value, number("Weather", rg.max, type)) << rg.what << " of weather " << type;
    }
  }
}

}  // namespace

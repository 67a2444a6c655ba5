// The fishing session in a real SDL window on a virtual X display (Xvfb), played
// through scripts/window-run.sh as a player would, beside the same session headless:
// the still-water match that ends by time, a fish struck in its hold, played and
// booked, a legal cast, the first fish played from the menu and found in the
// record book, vadedur's session played by its own keys, a match set up from the menu
// with its results kept, a tackle set-up saved as headless, and rain and snow keeping
// the pace. What does not depend on the machine's load is checked;
// the pace (the session's real seconds, passes and ticks a real second, the cast's
// step times, the share of a core) is printed on "pace:" lines, never checked here:
// scripts/window-pace.sh runs these tests and measures it against the game's figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/fishing_runs.h"
#include "tests/frontend/match_runs.h"
#include "tests/frontend/results_file_check.h"
#include "tests/frontend/tackle_runs.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/record_bytes.h"

namespace qt = quill_test;
namespace fr = fishing_runs;
using probe::summary_value;
using probe::with;

namespace {

// The login by clicks: the welcome box's Continue, then the members list's Continue,
// where the pointer stays (the session holds the mouse from then on, so a headless
// run to compare with leaves it there too).
const std::string kHeadlessLogin = "wait 2000\nclick 320 280\nwait 300\nclick 460 415\n";

// A window script line that waits for the window to show the picture `png` (or only
// its part x0, y0, x1, y1), for at most `seconds`: scripts/window-run.sh's "look".
std::string look(const std::filesystem::path& png, const std::vector<int>& part = {}, int seconds = 60) {
  std::string line = "look " + png.string() + " " + std::to_string(seconds);
  for (int v : part) line += " " + std::to_string(v);
  return line + "\n";
}

// A window script that waits for the screens it needs instead of guessing how long a
// loaded machine takes to bring them up. `steps` is a headless script in which a line
// "screen" marks a screen the window must show before the lines after it are played
// ("screen X0 Y0 X1 Y1": only that part of it), and "headless wait MS" waits only in
// the headless run. A headless run of `program`
// with `args`, on a copy of the game folder the window run starts from (`game`, or the
// build's), takes a shot at each mark; the window script looks for that shot there.
std::string with_screens(const qt::GameCopy& work, const qt::GameCopy* game, const char* program,
                         const std::vector<std::string>& args, const std::string& steps) {
  std::string headless_script, window_script;
  std::vector<std::string> shots;
  for (const std::string& line : qt::lines_of(steps)) {
    if (line.rfind("screen", 0) == 0) {
      std::istringstream in(line.substr(6));
      std::vector<int> part;
      for (int v; in >> v;) part.push_back(v);
      shots.push_back("screen_" + std::to_string(shots.size() + 1) + ".png");
      headless_script += "shot " + shots.back() + "\n";
      window_script += look(work.work_dir() / shots.back(), part);
    } else if (line.rfind("headless ", 0) == 0) {
      headless_script += line.substr(9) + "\n";
    } else {
      headless_script += line + "\n";
      window_script += line + "\n";
    }
  }
  qt::GameCopy headless(game ? game->dir() : qt::game_dir());
  const qt::RunResult h = headless.run({.program = program, .script = headless_script, .extra_args = args});
  for (const std::string& shot : shots) {
    std::error_code ec;
    std::filesystem::copy_file(headless.shot(shot), work.work_dir() / shot,
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << "the headless run took no " << shot << ": " << h.describe() << "\n" << h.out;
  }
  return window_script;
}

// The login by clicks, each once its screen is up: the welcome box's Continue (not in
// vadedur, which opens on the members list), then the list's, where the pointer stays
// (the session holds the mouse from then on, so a headless run to compare with leaves
// it there too). With `then` the window then also waits for the screen after the
// list: the menu, or sessionprobe's session, whose picture hardly changes while
// nothing is done (input timed from its start then reaches it).
enum class Then { Nothing, Next };
std::string login_steps(const char* program, Then then = Then::Nothing) {
  std::string steps = "headless wait 2000\n";
  if (std::string(program) != "vadedur") steps += "screen\nclick 320 280\nheadless wait 1000\n";
  steps += "screen\nclick 460 415\n";
  if (then == Then::Next) steps += "headless wait 1500\nscreen\n";
  return steps;
}
std::string window_login(const qt::GameCopy& work, const qt::GameCopy* game, const char* program,
                         const std::vector<std::string>& args = {}, Then then = Then::Nothing) {
  return with_screens(work, game, program, args, login_steps(program, then));
}

// scripts/window-run.sh playing `script` into `program` (sessionprobe unless said) with
// `args`, in the working folder of `work` (where a --shot-end file or a script's shot
// lands); on the game folder of `game` itself when given, else on a copy of the build's.
qt::RunResult window_run(const qt::GameCopy& work, const std::string& script, const std::vector<std::string>& args,
                         const qt::GameCopy* game = nullptr, const char* program = "sessionprobe") {
  std::ofstream(work.work_dir() / "window.txt") << script;
  std::vector<std::string> command = {"/bin/bash", (qt::source_dir() / "scripts/window-run.sh").string(), program,
                                      "window.txt"};
  command.insert(command.end(), args.begin(), args.end());
  qt::Environment env = {{"QUILL_BUILD", qt::binary_dir().string()}};
  if (game) env.push_back({"QUILL_WINDOW_GAME", game->dir().string()});
  return qt::run_command(command, work.work_dir(), env, 240);
}

double number(const std::string& out, const std::string& line, const std::string& key) {
  const std::string v = summary_value(out, line, key);
  return v.empty() ? -1.0 : std::stod(v);
}

// The lines of a run's output that start with `prefix`.
std::vector<std::string> lines_starting(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& l : qt::lines_of(out))
    if (l.rfind(prefix, 0) == 0) found.push_back(l);
  return found;
}

// Pixels that differ between two pictures in rows `top` down, outside columns x0..x1:
// their count and the first.
std::string differences(const qt::Image& a, const qt::Image& b, int top, int x0, int x1) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  long n = 0;
  std::string first;
  for (int y = top; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if ((x >= x0 && x <= x1) || a.at(x, y) == b.at(x, y)) continue;
      if (n++ == 0) first = " (the first at " + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  return n == 0 ? "" : std::to_string(n) + " pixels differ" + first;
}

const std::vector<std::string> kHeron = {"--venue", "0", "--peg", "1", "--hour", "12"};

}  // namespace

// The still-water match of three minutes ends by time by itself, exit 0, and its end
// looks as headless below the control panel, but for the rod's columns.
TEST(WindowSession, StillWaterMatchEndsByTimeAsHeadless) {
  const std::vector<std::string> args =
      with(kHeron, {"--kind", "1", "--minutes", "3", "--float", "0", "--bait", "4", "--switches", "none", "--rig",
                    "320", "220", "--shot-end", "end.png"});
  qt::GameCopy headless;
  const qt::RunResult h =
      headless.run({.program = "sessionprobe", .script = kHeadlessLogin + "wait 20000\n", .extra_args = args});
  ASSERT_EQ(h.status, 0) << h.describe();

  qt::GameCopy window;
  const qt::RunResult w = window_run(window, window_login(window, nullptr, "sessionprobe", args), args);
  for (const std::string& l : lines_starting(w.out, "window-run:")) std::printf("pace: still water: %s\n", l.c_str());
  std::printf("pace: still water: %.3f real s, %.1f passes a real second, %.1f%% of a core\n",
              number(w.out, "session:", "seconds"), number(w.out, "pace:", "passes a second"),
              100 * number(w.out, "pace:", "share of a core"));
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;
  EXPECT_EQ(summary_value(w.out, "session:", "over"), "1");
  EXPECT_EQ(summary_value(w.out, "session:", "quit early"), "0");
  EXPECT_GE(number(w.out, "session:", "game seconds"), 180);

  const auto a = qt::read_png(headless.shot("end.png")), b = qt::read_png(window.shot("end.png"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(differences(*a, *b, 61, 300, 340), "");
}

// The fixture fish struck in its hold and reeled in with the button held: landed, and
// the four record files as the headless run writes them but for the day it was caught.
TEST(WindowSession, AFishStruckInTheHoldIsPlayedAndBookedAsHeadless) {
  const std::vector<std::string> args = with(kHeron, {"--kind", "0", "--rig", "320", "300", "--switches", "no_snaps"});
  const std::string play =
      probe::kStrikeAndReel + "key Space\nwait 2000\nkey Escape\nwait 1000\nclick 270 280\n";
  qt::GameCopy headless;
  probe::use_bite_fixture(headless, "testbite", 6, 20);
  const qt::RunResult h = headless.run(
      {.program = "sessionprobe", .script = kHeadlessLogin + "wait 6700\n" + play + "wait 500\n", .extra_args = args});
  ASSERT_EQ(h.status, 0) << h.describe();
  ASSERT_NE(h.out.find("fish: TESTBITE, 350 drams, outcome 1"), std::string::npos) << h.out;

  qt::GameCopy window;
  probe::use_bite_fixture(window, "testbite", 6, 20);
  // The strike once the float is under, as the headless run shows it in the hold (a
  // loaded machine runs the session slower than real time: a strike timed by the
  // clock alone would come before the bite).
  const qt::RunResult w = window_run(
      window,
      with_screens(window, &window, "sessionprobe", args,
                   login_steps("sessionprobe", Then::Next) + "wait 6700\nscreen 280 260 360 340\n") +
          play,
      args, &window);
  for (const std::string& l : lines_starting(w.out, "fight:")) std::printf("pace: fight: %s\n", l.c_str());
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;
  EXPECT_NE(w.out.find("fish: TESTBITE, 350 drams, outcome 1"), std::string::npos) << w.out;
  EXPECT_EQ(lines_starting(w.out, "fight:").size(), 1u) << w.out;

  // One entry each: the count, then 139 bytes, of which 130..134 are the day (the
  // window's clock is the real one, the headless run's Saturday 1 January 2000).
  for (const char* file : probe::kBiteRecordFiles) {
    auto hb = headless.read(file), wb = window.read(file);
    ASSERT_TRUE(hb && wb) << file;
    ASSERT_EQ(hb->size(), 2u + 139u) << file;
    ASSERT_EQ(wb->size(), hb->size()) << file;
    for (size_t i = 2 + 130; i <= 2 + 134; ++i) (*hb)[i] = (*wb)[i] = 0;
    EXPECT_EQ(*wb, *hb) << file;
  }
}

// The legal cast in a three-minute match (about 12 real seconds, time for the cast
// on a loaded machine too): the bale arm opened, the cast key, 700 ms of
// sweep and 300 ms of power land the tackle in the water at the power the hold gave,
// every step of the power the game took while the button was down (on a quiet machine
// 40 or so, a power step every 2 ticks: scripts/window-pace.sh judges that, as a
// loaded machine takes fewer steps in 300 ms); the trace times every step of the
// sweep and of the power.
TEST(WindowSession, ALegalCastLandsAtThePowerItsHoldGives) {
  const std::vector<std::string> args = with(kHeron, {"--kind", "1", "--minutes", "3", "--switches", "none", "--trace"});
  qt::GameCopy window;
  const qt::RunResult w = window_run(window,
                                     window_login(window, nullptr, "sessionprobe", args, Then::Next) +
                                         "wait 1000\nkey b\nwait 50\nkey c\nwait 700\ndown left\nwait 300\nup left\n",
                                     args);
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;

  // The sweep's steps (x, time) and the power's times.
  std::vector<std::pair<int, double>> sweep;
  std::vector<double> power;
  std::vector<int> power_values;
  for (const std::string& l : lines_starting(w.out, "cast: ")) {
    // "sweep x X us T" or "power P x X us T"
    std::istringstream in(l.substr(6));
    std::string kind, word;
    int value = 0, x = 0;
    unsigned long long us = 0;
    in >> kind;
    if (kind == "sweep") {
      in >> word >> x >> word >> us;
      sweep.push_back({x, double(us)});
    } else {
      in >> value >> word >> x >> word >> us;
      power.push_back(double(us));
      power_values.push_back(value);
    }
  }
  // Enough steps to judge: on a quiet machine 50 or so of the sweep and 40 of the
  // power; a loaded one takes fewer in the same real time.
  ASSERT_GE(sweep.size(), 10u) << w.out;
  ASSERT_GE(power.size(), 10u) << w.out;
  // A crossing is 111 steps of 5 pixels, from 40 to 595.
  const double step_s = (sweep.back().second - sweep.front().second) / 1e6 / double(sweep.size() - 1);
  const double power_ms = (power.back() - power.front()) / 1e3 / double(power.size() - 1);
  std::printf("pace: cast: a sweep crossing in %.3f real s (%zu steps of %.2f ms), a power step every %.2f ms\n",
              111 * step_s, sweep.size(), step_s * 1e3, power_ms);
  for (size_t i = 1; i < sweep.size(); ++i) EXPECT_EQ(sweep[i].first - sweep[i - 1].first, 5) << "step " << i;

  // The cast's command line: the power and where the tackle went.
  const std::vector<std::string> commands = lines_starting(w.out, "command 2:");
  ASSERT_FALSE(commands.empty()) << w.out;
  const std::string cast = commands.back();
  const double cast_power = number(cast, "command 2:", "cast_power");  // the number before the next field
  std::printf("pace: cast power: %.0f from a 300 ms hold\n", cast_power);
  // The power counts the steps taken while the button was held, one each, and the
  // cast flies at it.
  for (size_t i = 0; i < power_values.size(); ++i) EXPECT_EQ(power_values[i], int(i) + 1) << "power step " << i;
  EXPECT_EQ(cast_power, double(power_values.size())) << cast;
  EXPECT_NE(cast.find("tackle_in_water 1"), std::string::npos) << cast;
}

// A ledger bite on the swing tip in a window, struck in its hold: a fish on (result 1,
// reaction 7). The bite's own pace (its seconds, the timer's ticks a real second and the
// share of a core it took) is printed with the session's.
TEST(WindowSession, ALedgerBiteOnTheSwingTipIsStruckInItsHold) {
  const std::vector<std::string> args =
      with(kHeron, {"--kind", "0", "--rig", "320", "300", "--switches", "none", "--bite", "1", "TESTALL", "350"});
  qt::GameCopy window;
  probe::use_fixture_species(window, "testall", false);
  probe::write_rod_set(window, {.ledger = 1, .style = 1});
  const qt::RunResult w = window_run(
      window,
      window_login(window, &window, "sessionprobe", args, Then::Next) +
          "wait 11000\nkey Space\nwait 2000\nkey Escape\nwait 1000\nclick 270 280\n",
      args, &window);
  for (const std::string& l : lines_starting(w.out, "bite pace:")) std::printf("pace: ledger bite: %s\n", l.c_str());
  std::printf("pace: ledger bite session: %.1f passes a real second, %.1f%% of a core\n",
              number(w.out, "pace:", "passes a second"), 100 * number(w.out, "pace:", "share of a core"));
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;
  EXPECT_NE(w.out.find("bite: result 1, reaction 7 (hold), struck"), std::string::npos) << w.out;
}

// The first fish of the record book's runs in a window, from the menu as a player plays
// it (fishing_runs' folder, the same clicks with time for each screen to come up in
// real time): it ends by Exit with status 0, each record file holds the one fish, and
// the window showed the book as a headless run on the folder it left shows it.
TEST(WindowSession, TheFirstFishFromTheMenuIsInTheBookAsHeadless) {
  qt::GameCopy window;
  fr::use_test_biter(window);
  const std::string screen = "wait 1000\n";
  // Up to the menu after the session, each screen is waited for.
  const std::string script =
      with_screens(window, &window, "fishing", {},
                   login_steps("fishing", Then::Next) + "move 320 240\nwait 500\n" + fr::kGoFishing + "screen\n" +
                       fr::kWeather + "screen\n" + fr::kForecastContinue + "screen\n" + fr::kStartSession +
                       "wait 3000\nscreen\n" + fr::kFloatCast + fr::kLandTheFish +
                       "key Escape\nwait 1000\nclick 270 280\nwait 3000\nscreen\n") +
      fr::kRecordBook + screen + "shot book.png\n" + fr::book_row(0) + fr::kView + screen + fr::kNoticeClick + screen +
      fr::kDetailX + fr::kBookClose + screen + fr::kFishermen + screen + fr::kMemberRecords + screen + fr::kBookClose +
      fr::kMembersContinue + screen + fr::kGoFishing + screen + fr::kPegRecords + screen + fr::kBookClose +
      fr::kVenueRecords + screen + fr::kBookClose + fr::kCancel + screen + fr::kExit;
  const qt::RunResult w = window_run(window, script, {}, &window, "fishing");
  for (const std::string& l : lines_starting(w.out, "window-run:")) std::printf("pace: first fish: %s\n", l.c_str());
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;

  // One entry in each, the same in all: the fish, booked on the window's real day.
  const std::string record = window.read_text(probe::kBiteRecordFiles[0]);
  for (const char* file : probe::kBiteRecordFiles) EXPECT_EQ(window.read_text(file), record) << file;
  ASSERT_EQ(record.size(), 141u);
  EXPECT_EQ(record.substr(0, 2), std::string("\1\0", 2)) << "one entry";
  const auto f = qt::record_fields_of(std::vector<uint8_t>(record.begin(), record.end()));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->species, "TESTBITE");
  EXPECT_EQ(f->number_caught, 1);
  EXPECT_EQ(f->weight_caught, f->record_weight);

  qt::GameCopy headless(window.dir());
  const qt::RunResult h = headless.run(
      {.script = qt::login_script() + fr::kRecordBook + "shot book.png\n" + fr::kBookClose + fr::kExit});
  ASSERT_EQ(h.status, 0) << h.describe();
  const auto a = qt::read_png(window.shot("book.png")), b = qt::read_png(headless.shot("book.png"));
  ASSERT_TRUE(a) << "the window's shot";
  ASSERT_TRUE(b);
  EXPECT_EQ(qt::differing_pixels(*a, *b), 0);
}

// vadedur's session in a window as headless (VadedurSession.PlayedFromTheMenuByItsOwnKeys):
// from the menu, the bale arm and the cast by keys (the power held longer than
// headless: a real window's power steps come slower), the test bite's fish struck by
// the right button in its hold and reeled in, its page left by Enter, Escape and YES,
// then Exit to Windows and YES: status 0, the fish booked and the settings saved. The
// mouse speed is 9 (one pixel a pixel) so that the finish question's YES is clicked
// where it stands: the box keeps the session's speed.
TEST(WindowSession, VadedursSessionIsPlayedByItsOwnKeys) {
  qt::GameCopy window;
  probe::use_bite_fixture(window, "testbite", 6, 20, false);
  window.set_ini("Fishing", "TESTFISH", "TESTBITE");
  fr::use_guest_without_snaps(window);
  window.write("data/sndsets.dat", std::string{1, 1, 1, 1, 1, 5, 9, 0});
  const std::string script =
      window_login(window, &window, "vadedur", {}, Then::Next) + "click 220 100\nwait 1500\nclick 537 395\nwait 4000\n"
      "key b\nwait 100\nkey c\nwait 700\ndown left\nwait 700\nup left\nwait 3000\n"
      "type /\nwait 5500\ndown right\nwait 100\nup right\nwait 300\ndown left\nwait 6000\nup left\nwait 1000\n"
      "key Enter\nwait 1000\nkey Escape\nwait 1000\nclick 270 280\nwait 3000\nclick 430 390\nwait 1000\n"
      "click 275 258\n";
  const qt::RunResult w = window_run(window, script, {}, &window, "vadedur");
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;
  for (const char* file : probe::kBiteRecordFiles) {
    const auto bytes = window.read(file);
    ASSERT_TRUE(bytes) << file;
    ASSERT_EQ(bytes->size(), 141u) << file;
    EXPECT_EQ((*bytes)[0], 1) << file << ": one entry";
  }
  EXPECT_EQ(window.read("data/sndsets.dat"), (std::vector<uint8_t>{1, 1, 1, 1, 1, 5, 9, 0}));
  EXPECT_TRUE(window.exists("data/equip.dat")) << "saved at the exit";
}

// The match from the menu of the headless runs (tests/frontend/match_runs.h) in a
// window, with time for each screen to come up in real time: it ends by Exit with
// status 0, its results file holds what the match's must (dated today), and its Last
// results looked as a headless run on the folder it left shows them.
TEST(WindowSession, AMatchFromTheMenuHasItsResultsKeptAsHeadless) {
  namespace mr = match_runs;
  qt::GameCopy window;
  const std::string screen = "wait 1000\n";
  // The match's end: its results table is waited for by its unchanging part, the
  // buttons and the words on the match below the anglers' rows (the headless match's
  // table shows them), for as long as a loaded machine may stretch the match.
  const std::string results =
      look(qt::source_dir() / "tests/frontend/golden/match_results_single.png", {0, 340, 640, 450}, 180) +
      "wait 500\n";
  const std::string script =
      window_login(window, &window, "fishing", {}, Then::Next) + "move 320 240\nwait 500\n" + mr::kMatchSettings +
      mr::kSingle + mr::times(mr::kShorter, 5) + mr::kCloseBox + fr::kGoFishing + screen + fr::kViewDraw + screen +
      mr::kSheetClose + "click 537 395\n" + results + mr::kFirstFisherman + screen + mr::kFirstCatch + screen +
      mr::kNoticeClick + mr::kCardClose + screen + mr::kSheetClose + screen + mr::kLastResults + screen +
      "shot last.png\n" + mr::kSheetClose + screen + fr::kExit;
  const qt::RunResult w = window_run(window, script, {}, &window, "fishing");
  for (const std::string& l : lines_starting(w.out, "window-run:")) std::printf("pace: match: %s\n", l.c_str());
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int year = local.tm_year + 1900;
  mr::expect_results_file(window,
                          {uint8_t(local.tm_mday), uint8_t(local.tm_mon + 1), uint8_t(year & 0xFF), uint8_t(year >> 8),
                           uint8_t(local.tm_wday)},
                          false);

  qt::GameCopy headless(window.dir());
  const qt::RunResult h = headless.run(
      {.script = qt::login_script() + mr::kLastResults + "shot last.png\n" + mr::kSheetClose + fr::kExit});
  ASSERT_EQ(h.status, 0) << h.describe();
  const auto a = qt::read_png(window.shot("last.png")), b = qt::read_png(headless.shot("last.png"));
  ASSERT_TRUE(a) << "the window's shot";
  ASSERT_TRUE(b);
  EXPECT_LE(qt::differing_pixels(*a, *b), qt::kTwoPointers);
}

namespace {

// The CPU seconds and real seconds of a window run, from window-run's own line.
struct RunCost {
  double seconds = -1, cpu = -1;
};
RunCost cost_of(const qt::RunResult& r) {
  RunCost c;
  for (const std::string& l : lines_starting(r.out, "window-run: exit")) {
    // "window-run: exit S after T s, CPU C s (P% of a core)"
    std::sscanf(l.c_str(), "window-run: exit %*d after %lf s, CPU %lf s", &c.seconds, &c.cpu);
  }
  return c;
}

}  // namespace

// A player's set-up on the tackle screen in a window writes the bytes the headless run
// writes; the screen left idle costs the machine next to nothing (printed as pace: the
// CPU of a long idle spell less a short one's, over the real time between them). The
// three runs, each on a display of its own, go side by side.
TEST(WindowSession, TheTackleScreenInAWindowSavesAsHeadlessAndIdlesQuietly) {
  auto open = [](const qt::GameCopy& game) {
    return window_login(game, &game, "fishing", {}, Then::Next) + "move 320 240\nwait 500\nclick 220 146\nwait 1500\n";
  };
  const std::string finish = "click 603 25\nwait 1000\n" + fr::kExit;
  qt::GameCopy window, short_idle, long_idle;
  std::string setup = open(window);
  for (const tackle_runs::SetUpStep& s : tackle_runs::kSetUp) setup += tackle_runs::clicks(s, 300);
  setup += finish;
  const std::string short_script = open(short_idle) + "wait 1000\n" + finish;
  const std::string long_script = open(long_idle) + "wait 16000\n" + finish;
  auto run_setup = std::async(std::launch::async, [&] { return window_run(window, setup, {}, &window, "fishing"); });
  auto run_short = std::async(std::launch::async,
                              [&] { return window_run(short_idle, short_script, {}, &short_idle, "fishing"); });
  const qt::RunResult b = window_run(long_idle, long_script, {}, &long_idle, "fishing");
  const qt::RunResult w = run_setup.get(), a = run_short.get();
  ASSERT_EQ(w.status, 0) << w.describe() << "\n" << w.out;
  const auto rod = window.read("data/rod.set");
  ASSERT_TRUE(rod);
  ASSERT_GE(rod->size(), 28u);
  EXPECT_EQ(std::vector<uint8_t>(rod->begin(), rod->begin() + 28), tackle_runs::kSetUpRodBytes);

  ASSERT_EQ(a.status, 0) << a.out;
  ASSERT_EQ(b.status, 0) << b.out;
  const RunCost ca = cost_of(a), cb = cost_of(b);
  std::printf("pace: tackle screen idle: %.1f%% of a core\n",
              cb.seconds > ca.seconds ? 100 * (cb.cpu - ca.cpu) / (cb.seconds - ca.seconds) : -1.0);
}

// Thirty seconds of rain and of snow in a window beside a dry run: the pace stays the
// session's and the weather costs little more of a core (printed as pace, judged by
// scripts/window-pace.sh); each run ends by time and comes back clean. The three runs,
// each on a display of its own, go side by side.
TEST(WindowSession, RainAndSnowKeepThePace) {
  struct Weather {
    const char* name;
    int type, minutes;
  } weathers[] = {{"dry", 2, 3}, {"rain", 7, 7}, {"snow", 11, 7}};
  std::vector<std::unique_ptr<qt::GameCopy>> copies;
  std::vector<std::future<qt::RunResult>> runs;
  for (const Weather& wt : weathers) {
    const std::vector<std::string> args =
        with(kHeron, {"--kind", "1", "--minutes", std::to_string(wt.minutes), "--switches", "weather", "--weather",
                      std::to_string(wt.type), "50", "50", "3", "-2", "--check-clean"});
    copies.push_back(std::make_unique<qt::GameCopy>());
    const qt::GameCopy& window = *copies.back();
    runs.push_back(std::async(std::launch::async, [&window, args, script = window_login(window, nullptr,
                                                                                         "sessionprobe", args)] {
      return window_run(window, script, args);
    }));
  }
  double dry_share = -1;
  for (size_t i = 0; i < runs.size(); ++i) {
    const Weather& wt = weathers[i];
    const qt::RunResult w = runs[i].get();
    ASSERT_EQ(w.status, 0) << wt.name << ": " << w.describe() << "\n" << w.out;
    EXPECT_NE(w.out.find("clean: yes"), std::string::npos) << wt.name;
    const double share = number(w.out, "pace:", "share of a core");
    if (wt.type == 2) dry_share = share;
    std::printf("pace: weather %s: %.3f real s, %.1f passes a real second, %.1f%% of a core, %.2f of the dry run's\n",
                wt.name, number(w.out, "session:", "seconds"), number(w.out, "pace:", "passes a second"), 100 * share,
                dry_share > 0 ? share / dry_share : -1.0);
  }
}

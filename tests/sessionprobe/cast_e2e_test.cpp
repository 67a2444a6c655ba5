// End-to-end casts through sessionprobe, headless on the virtual clock: the casting
// panel's sweep and power bar, the flight and the landing with its sounds in order,
// the wind's drift, each style's splash and tackle on the water, the fly's recast, the
// refused casts with their banners and buzzer, and the session's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/graphics/picture_writers.h"
#include "tests/sessionprobe/probe_run.h"
#include "tests/support/game_run.h"
#include "tests/support/png_image.h"
#include "tests/support/wav_effects.h"

namespace qt = quill_test;
using probe::effect;
using probe::first_missing_effect;
using probe::kFinish;
using probe::run_probe;
using probe::with;

namespace {

// One "command N: name value ..." line of the probe: the command and its fields.
using Fields = std::map<std::string, double>;

std::vector<Fields> commands_of(const std::string& out) {
  std::vector<Fields> all;
  for (const std::string& l : qt::lines_of(out)) {
    if (l.rfind("command ", 0) != 0) continue;
    std::istringstream in(l.substr(8));
    Fields f;
    std::string name;
    in >> f["command"] >> name;  // "N:"
    double v = 0;
    while (in >> name >> v) f[name] = v;
    all.push_back(f);
  }
  return all;
}

// The last line of a command, or an empty one.
Fields last_of(const std::vector<Fields>& all, int command) {
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->at("command") == command) return *it;
  return {};
}

const std::vector<std::string> kHeronWindy = {"--venue", "0",    "--peg",     "1",  "--kind", "0",  "--hour",
                                              "12",      "--weather", "1", "40", "60", "7", "-4"};

using probe::kLegalCast;

TEST(Casting, AFloatCastSweepsChargesFliesAndLandsWithItsSoundsInOrder) {
  qt::GameCopy game;
  const std::string script = kLegalCast +
                             "wait 350\nshot sweep.png\nwait 350\ndown left\nwait 150\nshot hold.png\nwait 150\n"
                             "up left\nwait 250\nshot flight.png\nwait 2500\nshot landed.png\n" +
                             kFinish;
  qt::RunResult r =
      run_probe(game, script, with(kHeronWindy, {"--switches", "conditions", "--sound-wav", "out.wav"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Fields> commands = commands_of(r.out);
  const Fields cast = last_of(commands, 2);
  ASSERT_FALSE(cast.empty()) << r.out;
  // 300 ms held: a power step every 2 ticks of 3.78 ms.
  EXPECT_NEAR(cast.at("cast_power"), 300 / 7.56, 2);
  EXPECT_EQ(cast.at("tackle_in_water"), 1);
  EXPECT_GT(cast.at("line_out"), 100);
  EXPECT_EQ(cast.at("bale_arm_on"), 1) << "the cast closed the bale arm";
  EXPECT_EQ(cast.at("status_lines_on"), 1);
  EXPECT_EQ(cast.at("screen_is_back"), 1) << "the panel and the ring are gone from the screen";
  // 700 ms of sweep at 5 pixels every 3 ticks from 40.
  EXPECT_NEAR(cast.at("cast_aim_x"), 40 + 5 * std::floor(700 / 11.34), 10);
  EXPECT_NE(cast.at("tackle_x"), 320 + 1.5 * (cast.at("cast_aim_x") - 320)) << "the wind drifts the cast";
  EXPECT_EQ(last_of(commands, 9).at("bale_arm_on"), 0) << "B opened the bale arm";

  for (const char* shot : {"sweep", "hold", "flight", "landed"})
    EXPECT_TRUE(qt::matches_golden(game.shot(std::string(shot) + ".png"), "sessionprobe", std::string("cast_") + shot));

  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  EXPECT_EQ(first_missing_effect(game, mix, {"balearm2", "balearm1", "cast", "drag", "splash02", "balearm1"}), "");
}

TEST(Casting, WithoutTheConditionsSwitchTheWindDoesNotMoveTheCast) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, kLegalCast + probe::kSweepAndPower + "wait 1500\n" + kFinish,
                              with(kHeronWindy, {"--switches", "none"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  const Fields cast = last_of(commands_of(r.out), 2);
  ASSERT_FALSE(cast.empty()) << r.out;
  EXPECT_EQ(cast.at("tackle_in_water"), 1);
  EXPECT_NEAR(cast.at("tackle_x"), 320 + 1.5 * (cast.at("cast_aim_x") - 320), 0.01);
}

// Whether the screen around (x, y) differs between two shots: the tackle's marker (or
// the lure's splash) drawn there.
bool drawn_at(const qt::Image& before, const qt::Image& after, double x, double y) {
  const int cx = int(x), cy = int(y);
  return qt::crop(before, cx - 2, cy - 2, cx + 3, cy + 3) != qt::crop(after, cx - 2, cy - 2, cx + 3, cy + 3);
}

// The other styles' casts with the shipped baits, no ledger in the rig yet: a ledger
// with a deadbait (14 drams) splashes heavily; a maggot on the ledger line (3 drams) is
// freelined and, like a fly, splashes lightly and shows as its small marker on the
// water, still there a while later on Heron Mere's still water; a spinner splashes
// heavily with its lure's splash in the ring. Every style but the fly closes the bale
// arm after the flight.
TEST(Casting, EachStyleSplashesWithItsSoundAndShowsItsTackle) {
  struct Style {
    const char* name;
    const char* style;
    const char* bait;
    const char* splash;
    bool marker;
  } const styles[] = {{"ledger", "1", "12", "splash01", false},
                      {"freeline", "1", "0", "fysplash", true},
                      {"spinning", "2", "14", "splash01", false},
                      {"fly", "3", "17", "fysplash", true}};
  for (const Style& st : styles) {
    SCOPED_TRACE(st.name);
    qt::GameCopy game;
    const std::string script = "wait 1000\nshot before.png\nkey C\nwait 700\ndown left\nwait 300\nup left\nwait 520\n"
                               "shot splash.png\nwait 2000\nshot landed.png\nwait 3000\nshot later.png\n" + kFinish;
    qt::RunResult r = run_probe(game, script,
                                {"--venue", "0", "--peg", "1", "--kind", "0", "--hour", "12", "--switches", "none",
                                 "--style", st.style, "--bait", st.bait, "--sound-wav", "out.wav"});
    ASSERT_EQ(r.status, 0) << r.describe();
    const Fields cast = last_of(commands_of(r.out), 2);
    ASSERT_FALSE(cast.empty()) << r.out;
    EXPECT_EQ(cast.at("tackle_in_water"), 1);
    EXPECT_EQ(cast.at("screen_is_back"), 1) << "the panel and the ring are gone from the screen";
    const auto before = qt::read_png(game.shot("before.png")), landed = qt::read_png(game.shot("landed.png")),
               later = qt::read_png(game.shot("later.png"));
    ASSERT_TRUE(before && landed && later);
    const double x = cast.at("tackle_x"), y = cast.at("tackle_y");
    EXPECT_EQ(drawn_at(*before, *landed, x, y), st.marker) << "the tackle on the water after the landing";
    EXPECT_EQ(drawn_at(*before, *later, x, y), st.marker) << "and 3 s later";
    if (std::string(st.name) == "spinning") {
      const auto splash = qt::read_png(game.shot("splash.png"));
      ASSERT_TRUE(splash);
      EXPECT_TRUE(qt::matches_golden(qt::crop(*splash, int(x) - 12, int(y) - 12, int(x) + 13, int(y) + 13),
                                     "sessionprobe", "cast_lure_splash"));
    }

    auto wav = probe::read_work_file(game, "out.wav");
    ASSERT_TRUE(wav);
    wav_effects::Mix mix(*wav);
    const bool fly = std::string(st.name) == "fly";
    std::vector<std::string> order = {"cast", "drag", st.splash};
    if (!fly) order.push_back("balearm1");
    EXPECT_EQ(first_missing_effect(game, mix, order), "");
    if (fly) {
      EXPECT_FALSE(mix.take(effect(game, "balearm1"), 0)) << "a fly cast leaves the bale arm alone";
    }
  }
}

// Space recasts a fly in the water: the line drawn back (castrev), then the same aim a
// little stronger, with a fly cast's sounds again.
TEST(Casting, SpaceRecastsAFlyAtTheSameAimTwoPowerStronger) {
  qt::GameCopy game;
  const std::string script = "wait 1000\nkey C\nwait 700\ndown left\nwait 300\nup left\nwait 2500\nkey Space\n"
                             "wait 2500\n" + kFinish;
  qt::RunResult r = run_probe(game, script,
                              {"--venue", "0", "--peg", "1", "--kind", "0", "--hour", "12", "--switches", "none",
                               "--style", "3", "--bait", "17", "--sound-wav", "out.wav"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Fields> c = commands_of(r.out);
  const Fields cast = last_of(c, 2), recast = last_of(c, 5);
  ASSERT_FALSE(cast.empty() || recast.empty()) << r.out;
  EXPECT_EQ(recast.at("cast_aim_x"), cast.at("cast_aim_x"));
  EXPECT_EQ(recast.at("cast_power"), cast.at("cast_power") + 2);
  EXPECT_EQ(recast.at("tackle_in_water"), 1);
  EXPECT_LT(recast.at("tackle_y"), cast.at("tackle_y")) << "a stronger cast lands further out";
  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  EXPECT_EQ(first_missing_effect(game, mix, {"cast", "drag", "fysplash", "castrev", "cast", "drag", "fysplash"}), "");
}

// The fixture peg: a plain picture, land on map rows 1..70, water on 71..95.
void install_castpeg(qt::GameCopy& game) {
  const std::filesystem::path fixture = qt::source_dir() / "tests/sessionprobe/fixtures/castpeg";
  for (const char* name : {"pegs.ini"}) {
    std::ifstream in(fixture / name, std::ios::binary);
    game.write(std::string("venues/CASTPEG/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::ifstream venue(fixture / "venue.ini", std::ios::binary);
  game.write("inf/venues.ini", game.read_text("inf/venues.ini") + std::string(std::istreambuf_iterator<char>(venue), {}));
  std::string map(49152, '\0');
  for (int c = 0; c < 128; ++c)
    for (int row = 71; row <= 95; ++row) map[size_t(c * 96 + row) * 4 + 3] = char(60);
  game.write("venues/CASTPEG/peg1.map", map);
  content::Picture plain;
  plain.width = 640;
  plain.height = 480;
  plain.pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) plain.pixels[size_t(y) * 640 + x] = y < 355 ? (9 << 10 | 16 << 5 | 6) : (6 << 10 | 12 << 5 | 20);
  std::string error;
  auto pcx = content::write_pcx(plain, error);
  ASSERT_TRUE(pcx) << error;
  game.write("graphics/castpeg.pcx", std::string(pcx->begin(), pcx->end()));
}

TEST(Casting, CastsOnLandAndOffThePegAreRefusedWithBannerAndBuzzer) {
  qt::GameCopy game;
  install_castpeg(game);
  // Full power at mid aim comes down on the land; a click at once casts at 40, off the
  // peg to the left.
  const std::string script =
      "wait 1000\nkey C\nwait 3100\ndown left\nwait 900\nup left\nwait 1200\nshot land.png\nwait 2000\n"
      "key C\ndown left\nwait 30\nup left\nwait 900\nshot outside.png\nwait 2500\n" +
      kFinish;
  qt::RunResult r = run_probe(game, script,
                              {"--venue", "3", "--peg", "1", "--kind", "0", "--hour", "12", "--switches", "none",
                               "--sound-wav", "out.wav"});
  ASSERT_EQ(r.status, 0) << r.describe();
  std::vector<Fields> casts;
  for (const Fields& f : commands_of(r.out))
    if (f.at("command") == 2) casts.push_back(f);
  ASSERT_EQ(casts.size(), 2u) << r.out;
  EXPECT_EQ(casts[0].at("cast_power"), 100);
  EXPECT_NEAR(casts[0].at("cast_aim_x"), 320, 40);
  EXPECT_EQ(casts[1].at("cast_aim_x"), 40);
  for (const Fields& c : casts) {
    EXPECT_EQ(c.at("tackle_in_water"), 0);
    EXPECT_EQ(c.at("screen_is_back"), 1) << "the banner goes after its pause";
  }
  EXPECT_TRUE(qt::matches_golden(game.shot("land.png"), "sessionprobe", "cast_illegal_land"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("outside.png")), 0, 200, 640, 236), "sessionprobe",
                                 "cast_illegal_outside"));

  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  std::vector<size_t> at;
  EXPECT_EQ(first_missing_effect(game, mix, {"cast", "illegal1", "cast", "illegal1"}, &at), "");
  // The buzzer plays whole: once taken out, nothing of it is left over its length.
  const size_t buzz = effect(game, "illegal1").size();
  ASSERT_EQ(at.size(), 4u);
  for (size_t i : {size_t(1), size_t(3)}) EXPECT_TRUE(mix.quiet(at[i], at[i] + buzz)) << "buzzer " << i;
  for (const char* splash : {"splash01", "splash02", "fysplash"})
    EXPECT_FALSE(mix.take(effect(game, splash), 0)) << splash;
}


// The session's keys one after another in practice: the panel, the bale arm, the cast,
// the tackle change (its screen's Finish at once), the tips browser and the finish box.
TEST(SessionKeys, EveryKeyWorksInPractice) {
  qt::GameCopy game;
  std::string script =
      "wait 1000\nshot start.png\nkey M\nwait 100\nshot m.png\nkey Right\nwait 100\nshot right.png\n"
      "key B\nwait 250\nshot b.png\nkey F8\nwait 250\nshot f8.png\nkey a\nwait 50\nkey A\nwait 50\ntype +\nwait 50\n"
      "key F9\nwait 700\ndown left\nwait 300\nup left\nwait 2500\nshot cast.png\n"
      "key Space\nwait 100\nkey T\nwait 300\nclick 603 25\nwait 300\nshot t.png\nkey H\nwait 300\nshot tips.png\n";
  for (int i = 0; i < 25; ++i) script += "click 386 315\nwait 60\n";
  script += "shot last.png\n";
  for (int i = 0; i < 25; ++i) script += "click 189 315\nwait 60\n";
  script += "shot first.png\nclick 435 315\nwait 200\nshot closed.png\nkey Up\nwait 300\nclick 435 315\nwait 200\n"
            "key Escape\nwait 300\nshot finish.png\nclick 365 280\nwait 300\nshot fishing_on.png\n" +
            kFinish;
  qt::RunResult r = run_probe(game, script, with(kHeronWindy, {"--switches", "none", "--sound-wav", "out.wav"}));
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Fields> c = commands_of(r.out);
  std::vector<int> order;
  for (const Fields& f : c) order.push_back(int(f.at("command")));
  // M, Right, B, F8, a, A, +, F9, Space (nothing for a float), T, H, Up, Esc (NO), Esc (YES).
  EXPECT_EQ(order, (std::vector<int>{6, 6, 9, 9, 11, 0, 0, 2, 0, 7, 10, 10, 1, 1}));
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0].at("status_lines_on"), 0);
  EXPECT_EQ(c[1].at("status_lines_on"), 1);
  EXPECT_EQ(c[2].at("bale_arm_on"), 0);
  EXPECT_EQ(c[3].at("bale_arm_on"), 1);
  for (int i : {4, 5, 6}) {
    EXPECT_EQ(c[size_t(i)].at("auto_retrieve"), 0) << "not spinning";
    EXPECT_FLOAT_EQ(float(c[size_t(i)].at("drag_setting")), 0.2f);
  }
  EXPECT_EQ(c[7].at("tackle_in_water"), 1);
  EXPECT_EQ(c[8].at("cast_power"), c[7].at("cast_power")) << "Space does not recast a float";
  EXPECT_EQ(c[9].at("tackle_in_water"), 0) << "the tackle change takes the tackle out";

  auto png = [&](const char* name) { return *qt::read_png(game.shot(name)); };
  // Hiding the panel shows the scene's top strip; showing it again gives the panel
  // back as it was (but for the clock).
  EXPECT_NE(qt::crop(png("start.png"), 0, 0, 640, 60), qt::crop(png("m.png"), 0, 0, 640, 60));
  EXPECT_EQ(qt::crop(png("start.png"), 0, 20, 640, 480), qt::crop(png("right.png"), 0, 20, 640, 480));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png("b.png"), 120, 2, 161, 19), "sessionprobe", "keys_bale_off"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png("f8.png"), 120, 2, 161, 19), "sessionprobe", "keys_bale_on"));
  EXPECT_TRUE(qt::matches_golden(game.shot("tips.png"), "sessionprobe", "keys_tips"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png("last.png"), 200, 305, 376, 326), "sessionprobe", "keys_tips_last"));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png("first.png"), 200, 305, 376, 326), "sessionprobe", "keys_tips_first"));
  // Close puts the screen back as the tackle change left it (the clock goes on).
  EXPECT_EQ(qt::crop(png("t.png"), 0, 20, 640, 400), qt::crop(png("closed.png"), 0, 20, 640, 400));
  EXPECT_TRUE(qt::matches_golden(qt::crop(png("finish.png"), 170, 160, 470, 310), "sessionprobe", "keys_finish"));
  EXPECT_EQ(qt::crop(png("t.png"), 0, 20, 640, 400), qt::crop(png("fishing_on.png"), 0, 20, 640, 400))
      << "NO goes on fishing";

  // B opens the bale arm, F8 closes it, F9 casts with it closed (no sound of it before
  // the flight) and closes it again after the splash.
  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  EXPECT_EQ(first_missing_effect(game, mix, {"balearm2", "balearm1", "cast", "drag", "splash02", "balearm1"}), "");

}

TEST(SessionKeys, SpinningTogglesAutomaticRetrieveAndStepsTheDrag) {
  qt::GameCopy game;
  // The drag keys a quarter of a second apart: the headless mixer starts the sounds
  // asked for within one of its buffers (0.19 s) together, and the same wave twice at
  // once is one louder wave in the WAV.
  const std::string script = "wait 1000\nkey a\nwait 50\nkey A\nwait 50\nkey F7\nwait 250\ntype +\nwait 250\ntype =\n"
                             "wait 250\nkey F3\nwait 250\ntype -\nwait 250\ntype _\nwait 250\nkey A\nwait 50\ntype +\n"
                             "wait 250\n" +
                             kFinish;
  qt::RunResult r = run_probe(game, script,
                              {"--venue", "0", "--peg", "1", "--kind", "0", "--switches", "none", "--bait", "14",
                               "--style", "2", "--sound-wav", "out.wav"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Fields> c = commands_of(r.out);
  ASSERT_GE(c.size(), 10u) << r.out;
  const int autos[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c[size_t(i)].at("auto_retrieve"), autos[i]);
  const float drags[] = {0.25f, 0.30f, 0.35f, 0.30f, 0.25f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c[size_t(3 + i)].at("command"), 0);
    EXPECT_NEAR(c[size_t(3 + i)].at("drag_setting"), drags[i], 1e-6);
  }
  EXPECT_EQ(c[8].at("auto_retrieve"), 0);
  EXPECT_NEAR(c[9].at("drag_setting"), 0.25, 1e-6) << "silent and still once automatic retrieve is off";
  // A tick of the drag knob for each of the five steps, and none after.
  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  std::vector<size_t> at;
  EXPECT_EQ(first_missing_effect(game, mix, std::vector<std::string>(5, "dragmove"), &at), "");
  ASSERT_EQ(at.size(), 5u);
  EXPECT_FALSE(mix.take(effect(game, "dragmove"), at.back() + 1)) << "automatic retrieve off: no tick";
}

TEST(SessionKeys, InAMatchTheTipsStayShutAndTheBoxTellsTheMinutesLeft) {
  qt::GameCopy game;
  const std::string script =
      "wait 1000\nshot before.png\nkey H\nwait 300\nshot h.png\nkey Escape\nwait 300\nshot finish.png\n"
      "click 270 280\nwait 200\n";
  qt::RunResult r = run_probe(game, script,
                              {"--venue", "0", "--peg", "1", "--kind", "1", "--minutes", "30", "--float", "0",
                               "--switches", "none"});
  ASSERT_EQ(r.status, 0) << r.describe();
  auto before = qt::read_png(game.shot("before.png")), h = qt::read_png(game.shot("h.png"));
  ASSERT_TRUE(before && h);
  EXPECT_EQ(qt::crop(*before, 0, 20, 640, 480), qt::crop(*h, 0, 20, 640, 480)) << "H does nothing in a match";
  EXPECT_TRUE(qt::matches_golden(qt::crop(*qt::read_png(game.shot("finish.png")), 170, 160, 470, 310), "sessionprobe",
                                 "keys_finish_match"));
}

TEST(SessionKeys, ReelInBeforeCastingRefusesCastAndTackleChangeSilently) {
  qt::GameCopy game;
  qt::RunResult r = run_probe(game, "wait 1000\nkey C\nwait 300\nkey T\nwait 300\n" + kFinish,
                              {"--venue", "0", "--peg", "1", "--kind", "0", "--float", "0", "--switches", "reel_in",
                               "--rig", "320", "300", "--sound-wav", "out.wav"});
  ASSERT_EQ(r.status, 0) << r.describe();
  const std::vector<Fields> c = commands_of(r.out);
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0].at("command"), 2);
  EXPECT_EQ(c[1].at("command"), 7);
  for (int i : {0, 1}) EXPECT_EQ(c[size_t(i)].at("tackle_in_water"), 1);
  auto wav = probe::read_work_file(game, "out.wav");
  ASSERT_TRUE(wav);
  wav_effects::Mix mix(*wav);
  const auto splash = mix.take(effect(game, "splash02"), 0);
  ASSERT_TRUE(splash);
  EXPECT_TRUE(mix.quiet(*splash, mix.size())) << "nothing sounds after the rig's landing";
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/host.h"
#include "host/script.h"
#include "tests/support/scratch_folder.h"

TEST(ScriptTest, StepsFallDueOnTheVirtualClock) {
  std::string err;
  auto s = host::parse_script("# start\nwait 100\nclick 10 20 right\nkey Enter\nshot a.png\n", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->steps.size(), 6u);  // move, press, release, key down, key up, shot
  EXPECT_EQ(s->steps[0].event.kind, host::Event::Kind::MouseMoveTo);
  EXPECT_EQ(s->steps[0].at_us, 100'000u);
  EXPECT_EQ(s->steps[1].event.button, host::Button::Right);
  EXPECT_EQ(s->steps[2].at_us, 100'000u + host::kClickHoldMs * 1000);
  EXPECT_EQ(s->steps[3].event.scancode, host::scan::Enter);
  EXPECT_EQ(s->steps[5].kind, host::ScriptStep::Kind::Shot);
  EXPECT_EQ(s->end_us, 100'000u + host::kClickHoldMs * 1000);
}

TEST(ScriptTest, TypingAndKeyNames) {
  std::string err;
  auto s = host::parse_script("type Hi 2\nkey F12\nkey q\n", err);
  ASSERT_TRUE(s) << err;
  std::string typed;
  for (const auto& st : s->steps)
    if (st.event.kind == host::Event::Kind::Text) typed += char(st.event.ch);
  EXPECT_EQ(typed, "Hi 2q");
  EXPECT_EQ(s->steps[12].event.scancode, host::scan::F12);
}

TEST(ScriptTest, CommentsAfterCommandsButATypeLineTypesItsHash) {
  std::string err;
  auto s = host::parse_script("key Enter          # answers the notice\n"
                              "\t# a comment line\n"
                              "wait 20\t#twenty\n"
                              "click 1 2 right # the right button\n"
                              "shot a#1.png #the file keeps its hash\n"
                              "type Peg #4 # all typed\n",
                              err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->steps.size(), 2u + 3u + 1u + 3u * 18u);
  EXPECT_EQ(s->steps[0].event.scancode, host::scan::Enter);
  EXPECT_EQ(s->steps[2].at_us, 20'000u);
  EXPECT_EQ(s->steps[3].event.button, host::Button::Right);
  EXPECT_EQ(s->steps[5].file, "a#1.png");
  std::string typed;
  for (const auto& st : s->steps)
    if (st.event.kind == host::Event::Kind::Text) typed += char(st.event.ch);
  EXPECT_EQ(typed, "Peg #4 # all typed");
  // A comment does not hide a command's missing or extra words.
  for (const char* bad : {"key # Enter", "wait #100", "move 1 # 2"}) EXPECT_FALSE(host::parse_script(bad, err)) << bad;
  EXPECT_TRUE(host::parse_script("close # now", err)) << err;
}

TEST(ScriptTest, BadLinesNameTheirLine) {
  // Numbers that do not fit: a wait that would wrap the run's clock round to an early
  // time (and end the run at once), coordinates beyond int.
  const char* bad[] = {"wait",         "wait -1",           "move 1",          "down middle",
                       "key Banana",   "jump",              "shot",            "wait 18446744073709552",
                       "wait 1125899906843", "move 2147483648 0", "click 0 -2147483649", "close now", "close display now",
                       "await", "await file"};
  for (const char* b : bad) {
    std::string err;
    auto s = host::parse_script(std::string("wait 1\n") + b + "\n", err);
    EXPECT_FALSE(s) << b;
    EXPECT_EQ(err.rfind("line 2:", 0), 0u) << err;
  }
}

// "close" closes the window once the input before it is handed out: the poll after it
// ends the run as a closed window does, once, and nothing after it arrives. The
// shutdown's polls and waits that follow just pass.
TEST(ScriptTest, CloseEndsTheRunAfterTheInputBeforeIt) {
  quill_test::ScratchFolder folder;
  folder.write("s.txt", "click 10 20\nclose\nkey Enter\n");
  host::Options o;
  o.headless = true;
  o.script = (folder / "s.txt").string();
  std::unique_ptr<host::Host> h = host::make_headless_host(o);
  ASSERT_TRUE(h);
  std::vector<host::Event::Kind> got;
  auto drain = [&] {
    host::Event e;
    for (int i = 0; i < 10000; ++i) {
      if (h->poll_event(e)) got.push_back(e.kind);
      h->wait_input_us(1000);
    }
  };
  EXPECT_THROW(drain(), host::WindowClosed);
  EXPECT_EQ(got, (std::vector<host::Event::Kind>{host::Event::Kind::MouseMoveTo, host::Event::Kind::MouseButton,
                                                 host::Event::Kind::MouseButton}));
  h->sleep_us(60'000'000);  // long past the grace a finished script has
  EXPECT_NO_THROW(drain());
  EXPECT_EQ(got.size(), 3u) << "the key after the close never comes";

  // "close display": the display goes away there instead.
  o.script.clear();
  o.script_text = "click 10 20\nclose display\nkey Enter\n";
  h = host::make_headless_host(o);
  ASSERT_TRUE(h);
  got.clear();
  EXPECT_THROW(drain(), host::DisplayLost);
  EXPECT_EQ(got.size(), 3u);
}

// "await FILE TEXT" holds the later lines on the host's clock until the file holds the
// text (a missing file holds nothing), and counts their times from then; it is refused
// without --realtime.
TEST(ScriptTest, AwaitHoldsTheLaterLinesUntilTheFileHoldsTheText) {
  quill_test::ScratchFolder folder;
  const std::string file = (folder / "log.txt").string();
  host::Options o;
  o.headless = true;
  o.script_text = "await " + file + " peg 8 is in\nwait 20\nkey Space\n";
  EXPECT_FALSE(host::make_headless_host(o)) << "await needs --realtime";
  o.realtime = true;
  auto h = host::make_headless_host(o);
  ASSERT_TRUE(h);
  host::Event ev;
  auto polled_within = [&](int ms) {
    const uint64_t until = h->now_us() + uint64_t(ms) * 1000;
    while (h->now_us() < until) {
      if (h->poll_event(ev)) return true;
      h->wait_input_us(2000);
    }
    return false;
  };
  EXPECT_FALSE(polled_within(100)) << "no file yet";
  folder.write("log.txt", "peg 7 is in\n");
  EXPECT_FALSE(polled_within(100)) << "not the text";
  folder.write("log.txt", "peg 7 is in\npeg 8 is in\n");
  const uint64_t seen = h->now_us();
  ASSERT_TRUE(polled_within(1000));
  EXPECT_EQ(ev.kind, host::Event::Kind::KeyDown);
  EXPECT_GE(h->now_us() - seen, 20'000u) << "the wait after it counts from then";
}

TEST(ScriptTest, AHeadlessHostPlaysScriptTextHeldInMemory) {
  host::Options o;
  o.headless = true;
  o.script_text = "wait 5\nkey Space\n";
  auto h = host::make_headless_host(o);
  ASSERT_TRUE(h);
  host::Event ev;
  EXPECT_FALSE(h->poll_event(ev));
  h->sleep_us(5'000);
  ASSERT_TRUE(h->poll_event(ev));
  EXPECT_EQ(ev.kind, host::Event::Kind::KeyDown);
  EXPECT_EQ(ev.scancode, host::scan::Space);
  o.script_text = "jump\n";
  EXPECT_FALSE(host::make_headless_host(o)) << "a bad line is refused as from a file";
}

// "motion" is the held mouse's relative motion in frame pixels; malformed ones name
// their line.
TEST(ScriptTest, MotionIsRelativeMotion) {
  std::string err;
  auto s = host::parse_script("wait 5\nmotion -5 7\n", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->steps.size(), 1u);
  EXPECT_EQ(s->steps[0].event.kind, host::Event::Kind::MouseMotion);
  EXPECT_EQ(s->steps[0].event.dx, -5);
  EXPECT_EQ(s->steps[0].event.dy, 7);
  EXPECT_EQ(s->steps[0].at_us, 5000u);
  for (const char* bad : {"motion 1", "motion 2147483648 0", "motion a b", "motion 1 2 3"}) {
    EXPECT_FALSE(host::parse_script(bad, err)) << bad;
    EXPECT_EQ(err.rfind("line 1:", 0), 0u) << err;
  }
}

#include <gtest/gtest.h>

#include "host/script.h"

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

TEST(ScriptTest, BadLinesNameTheirLine) {
  const char* bad[] = {"wait", "wait -1", "move 1", "down middle", "key Banana", "jump", "shot"};
  for (const char* b : bad) {
    std::string err;
    auto s = host::parse_script(std::string("wait 1\n") + b + "\n", err);
    EXPECT_FALSE(s) << b;
    EXPECT_EQ(err.rfind("line 2:", 0), 0u) << err;
  }
}

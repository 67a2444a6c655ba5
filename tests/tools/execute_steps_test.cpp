// Running a program: the display set again after it with fakes for the platform steps
// (the start-up's path, one banked retry, the end after both fail), and the program
// started with an argument vector, in its own folder, with descriptors 0-2 only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/run_program.h"
#include "lib/startup_options.h"
#include "tests/support/scratch_folder.h"
#include "tools/execute_steps.h"

namespace qt = quill_test;
namespace fs = std::filesystem;

namespace {

std::vector<int> g_tries;   // the banked flag of every mode set asked for
std::vector<int> g_answers; // what each answers, in turn
int g_ended = 0;

int fake_set(int banked) {
  const size_t i = g_tries.size();
  g_tries.push_back(banked);
  return i < g_answers.size() ? g_answers[i] : 0;
}
struct Ended {};
void fake_end() {
  ++g_ended;
  throw Ended{};
}

struct Case {
  const char* what;
  uint8_t banked_before;
  std::vector<int> answers;
  std::vector<int> tries;
  bool ends;
  uint8_t banked_after;
};

TEST(ExecuteDisplay, StartupPathThenOneBankedRetry) {
  const Case cases[] = {
      {"linear path sets", 0, {1}, {0}, false, 0},
      {"banked retry sets", 0, {0, 1}, {0, 1}, false, 1},
      {"both fail", 0, {0, 0}, {0, 1}, true, 1},
      {"banked start-up fails: no retry", 1, {0}, {1}, true, 1},
  };
  const ExecuteSteps saved = execute_steps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_tries.clear();
    g_answers = c.answers;
    g_ended = 0;
    execute_steps().set_graphics_mode = fake_set;
    execute_steps().end_after_video_failure = fake_end;
    startup_options.vbe_banked = c.banked_before;
    testing::internal::CaptureStdout();
    bool threw = false;
    try {
      execute_restore_display();
    } catch (const Ended&) {
      threw = true;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_tries, c.tries);
    EXPECT_EQ(threw, c.ends);
    EXPECT_EQ(startup_options.vbe_banked, c.banked_after);
    EXPECT_EQ(out.find("Cannot set video mode 110h - normally 640x480\nExiting program\n") != std::string::npos, c.ends)
        << out;
  }
  execute_steps() = saved;
  startup_options.vbe_banked = 0;
}

TEST(RunProgram, ArgumentsFolderAndOnlyTheStandardDescriptors) {
  qt::ScratchFolder dir;
  // A descriptor the game holds open (as the window's and the sound device's are).
  const int held = open("/dev/null", O_RDONLY);
  ASSERT_GE(held, 3);
  const std::string out = (dir / "out.txt").string();
  const int status = host::run_program(
      "/bin/sh", {"/bin/sh", "-c", "exec 1>\"$0\"; printf '%s|' \"$#\" \"$1\" \"$(pwd -P)\"; ls /proc/$$/fd", out, "a b;c"},
      dir.path());
  close(held);
  EXPECT_EQ(status, 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  const std::string here = fs::canonical(dir.path()).string();
  EXPECT_EQ(text.str(), "1|a b;c|" + here + "|0\n1\n2\n");
}

TEST(RunProgram, MissingOrNotExecutable) {
  qt::ScratchFolder dir;
  dir.write("plain.txt", "not a program");
  EXPECT_FALSE(host::is_runnable_program(dir / "plain.txt"));
  EXPECT_FALSE(host::is_runnable_program(dir / "missing"));
  EXPECT_FALSE(host::is_runnable_program(dir.path()));
  EXPECT_TRUE(host::is_runnable_program("/bin/sh"));
  EXPECT_EQ(host::run_program(dir / "missing", {"missing"}, dir.path()), -1);
  EXPECT_EQ(host::run_program(dir / "plain.txt", {"plain.txt"}, dir.path()), -1);
}

}  // namespace

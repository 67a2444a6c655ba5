// vadedur in a real SDL window on a virtual X display (Xvfb), driven with xdotool: its
// window is found by its title, shows what the headless run shows, and F12 ends it at
// once without writing anything. Skipped where Xvfb, xdotool or xwd is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/game_run.h"
#include "tests/support/png_image.h"

extern char** environ;

namespace qt = quill_test;
using namespace std::chrono_literals;

namespace {

constexpr const char* kTitle = "Quillmere (Windows) version 1.0";
// The title as xdotool's --name pattern (a regular expression) matches it exactly.
constexpr const char* kTitlePattern = "^Quillmere \\(Windows\\) version 1\\.0$";

bool have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its own environment additions; killed when it goes away.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env_add) {
    std::vector<std::string> env;
    // An addition replaces the variable of the same name.
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      const std::string name = var.substr(0, var.find('=') + 1);
      bool replaced = false;
      for (const auto& a : env_add) replaced = replaced || a.compare(0, name.size(), name) == 0;
      if (!replaced) env.push_back(var);
    }
    env.insert(env.end(), env_add.begin(), env_add.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  // The exit status once it has ended within `limit`, else -1.
  int wait_for(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

std::string shell_output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An xwd dump of a 24- or 32-bit TrueColor window, scaled down to 640 by 480 by
// taking the pixel at each scaled position.
std::optional<qt::Image> read_xwd(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 100) return std::nullopt;
  const uint32_t header = be32(b, 0), width = be32(b, 16), height = be32(b, 20), lsb_first = be32(b, 28) == 0;
  const uint32_t bpp = be32(b, 44), line = be32(b, 48), rmask = be32(b, 56), gmask = be32(b, 60),
                 bmask = be32(b, 64), colours = be32(b, 76);
  const size_t data = size_t(header) + size_t(colours) * 12;
  if ((bpp != 32 && bpp != 24) || width < 640 || height < 480 || data + size_t(line) * height > b.size())
    return std::nullopt;
  auto channel = [](uint32_t px, uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return uint8_t((px >> shift) & mask);
  };
  qt::Image img;
  img.width = 640;
  img.height = 480;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t* p = &b[data + size_t(y * height / 480) * line + size_t(x * width / 640) * (bpp / 8)];
      uint32_t px = 0;
      for (uint32_t i = 0; i < bpp / 8; ++i) px |= uint32_t(p[i]) << (8 * (lsb_first ? i : bpp / 8 - 1 - i));
      img.rgb.insert(img.rgb.end(), {channel(px, rmask), channel(px, gmask), channel(px, bmask)});
    }
  }
  return img;
}

double same_at_5_bits(const qt::Image& a, const qt::Image& b) {
  size_t same = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3)
    same += (a.rgb[i] >> 3) == (b.rgb[i] >> 3) && (a.rgb[i + 1] >> 3) == (b.rgb[i + 1] >> 3) &&
            (a.rgb[i + 2] >> 3) == (b.rgb[i + 2] >> 3);
  return double(same) / double(a.rgb.size() / 3);
}

TEST(VadedurWindow, FoundByItsTitleShowsTheMenuAndEndsOnF12) {
  if (!have("Xvfb") || !have("xdotool") || !have("xwd")) GTEST_SKIP() << "Xvfb, xdotool and xwd are needed";
  qt::GameCopy game;
  qt::RunResult headless =
      game.run({.program = "vadedur", .script = qt::login_script("vadedur") + "shot menu.png\nkey F12\n"});
  ASSERT_EQ(headless.status, 0) << headless.describe();
  auto menu = qt::read_png(game.shot("menu.png"));
  ASSERT_TRUE(menu);
  const auto before = std::make_pair(game.read("data/general.set"), game.read("data/sndsets.dat"));

  int number = 60 + int(::getpid() % 200);
  while (std::filesystem::exists(std::string("/tmp/.X11-unix/X") + std::to_string(number))) ++number;
  const std::string display = std::string(":") + std::to_string(number);
  Child xvfb({shell_output("command -v Xvfb"), display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
  ASSERT_TRUE(xvfb.started());
  for (int i = 0; i < 100 && !std::filesystem::exists(std::string("/tmp/.X11-unix/X") + std::to_string(number)); ++i)
    std::this_thread::sleep_for(50ms);
  {
    Child vadedur({(qt::binary_dir() / "vadedur").string(), "--seed", "1", "--game-dir", game.dir().string()},
                  {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                   // The X and SDL libraries keep allocations to the end under the
                   // sanitizers; the program's own are checked by the headless runs.
                   "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(vadedur.started());
    const std::string x = "DISPLAY=" + display + " ";
    const std::string window =
        shell_output(x + "timeout 10 xdotool search --sync --name '" + std::string(kTitlePattern) + "' 2>/dev/null | head -1");
    ASSERT_FALSE(window.empty()) << "no window titled " << kTitle << " within 10 s";
    EXPECT_EQ(shell_output(x + "xdotool search --name '" + std::string(kTitlePattern) + "' | wc -l"), "1");

    // The menu comes after the loading screen and the members list, which a right click
    // leaves (the menu takes no notice of one): shots until it is there (or 30 s pass).
    const std::filesystem::path dump = game.shot("window.xwd");
    double best = 0;
    for (int i = 0; i < 60 && best < 0.99; ++i) {
      std::this_thread::sleep_for(500ms);
      std::system((x + "xdotool click --window " + window + " 3").c_str());
      std::this_thread::sleep_for(100ms);
      std::system((x + "xwd -silent -id " + window + " -out " + dump.string()).c_str());
      if (auto shown = read_xwd(dump)) best = std::max(best, same_at_5_bits(*shown, *menu));
    }
    EXPECT_GE(best, 0.99) << "the window shows the headless menu";

    std::system((x + "xdotool windowfocus --sync " + window + " key --window " + window + " F12").c_str());
    EXPECT_EQ(vadedur.wait_for(2s), 0) << "F12 ends it within 2 s, status 0";
  }
  EXPECT_EQ(std::make_pair(game.read("data/general.set"), game.read("data/sndsets.dat")), before)
      << "nothing written";
}

}  // namespace

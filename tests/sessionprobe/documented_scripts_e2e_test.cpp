// The scripts the documentation hands a player run as they are written: the headless
// script example (found by its marker in README.md or a page under docs/, so it is
// tested wherever it lives) and scripts/window-session.txt, played headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

namespace qt = quill_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kExampleMarker = "<!-- headless script example";

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The documentation files: README.md and every Markdown file under docs/.
std::vector<fs::path> documentation() {
  std::vector<fs::path> files = {qt::source_dir() / "README.md"};
  for (const auto& e : fs::recursive_directory_iterator(qt::source_dir() / "docs"))
    if (e.is_regular_file() && e.path().extension() == ".md") files.push_back(e.path());
  return files;
}

// The first code block after the marker: indented by four spaces, or fenced by ```.
std::string block_after_marker(const std::vector<std::string>& lines, size_t marker) {
  size_t i = marker + 1;
  while (i < lines.size() && lines[i].find_first_not_of(" \t") == std::string::npos) ++i;
  std::string block;
  if (i < lines.size() && lines[i].rfind("```", 0) == 0) {
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) block += lines[i] + "\n";
    return block;
  }
  for (; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("    ", 0) == 0) block += l.substr(4) + "\n";
    else if (l.find_first_not_of(" \t") == std::string::npos) block += "\n";
    else break;
  }
  return block;
}

TEST(DocumentedScripts, TheHeadlessScriptExampleRunsAsWritten) {
  std::string example;
  int markers = 0;
  for (const fs::path& file : documentation()) {
    const std::vector<std::string> lines = qt::lines_of(read_text(file));
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(kExampleMarker) == std::string::npos) continue;
      ++markers;
      example = block_after_marker(lines, i);
    }
  }
  ASSERT_EQ(markers, 1) << "one \"" << kExampleMarker << "\" marker in README.md or docs/";
  ASSERT_NE(example.find("shot menu.png"), std::string::npos) << example;
  qt::GameCopy game;
  qt::RunResult r = game.run({.program = "fishing", .script = example, .seed = 1});
  EXPECT_EQ(r.status, 0) << r.describe() << "\n" << example;
  EXPECT_TRUE(fs::exists(game.shot("menu.png")));
  EXPECT_TRUE(game.exists("data/general.set")) << "left by the menu's Exit";
}

TEST(DocumentedScripts, TheWindowSessionScriptPlaysHeadless) {
  // As its header says to play it in a window: the login by clicks, the float reeled in,
  // a legal cast, and Escape with YES.
  qt::GameCopy game;
  const std::string script = read_text(qt::source_dir() / "scripts/window-session.txt");
  ASSERT_FALSE(script.empty());
  qt::RunResult r =
      game.run({.program = "sessionprobe",
                .script = script,
                .seed = 1,
                .extra_args = {"--venue", "0", "--peg", "1", "--kind", "0", "--float", "0", "--bait", "4", "--rig",
                               "320", "220"}});
  EXPECT_EQ(r.status, 0) << r.describe();
  EXPECT_NE(r.out.find("command 2: "), std::string::npos) << "the cast key reached the session\n" << r.out;
  EXPECT_NE(r.out.find("tackle: in water 1"), std::string::npos) << "the cast landed in the water\n" << r.out;
}

}  // namespace

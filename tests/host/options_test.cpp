// The command line both programs and the probe tools share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"

namespace {

// The outcome of one parse: opts is empty when the command line is refused, and error then holds
// the reason that the tests compare word for word.
struct Parsed {
  std::optional<host::Options> opts;
  std::string error;
  std::vector<std::string> words;
};

// Puts "prog" in front as argv[0], then points argv into the strings of args itself; args is a
// by-value copy, so those pointers stay good for the whole call.
Parsed parse(std::vector<std::string> args, bool collect_words) {
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p;
  // With collect_words false no word list is passed, and then a bare argument such as "depth" is
  // refused as an unknown option.
  p.opts = host::parse_options(int(argv.size()), argv.data(), p.error, collect_words ? &p.words : nullptr);
  return p;
}

TEST(Options, ReadsEachOptionAndItsValue) {
  Parsed p = parse({"--headless", "--script", "s.txt", "--seed", "42", "--game-dir", "g", "--sound-wav", "o.wav"},
                   false);
  ASSERT_TRUE(p.opts) << p.error;
  EXPECT_TRUE(p.opts->headless);
  EXPECT_EQ(p.opts->script, "s.txt");
  EXPECT_EQ(p.opts->seed, 42u);
  EXPECT_EQ(p.opts->game_dir, "g");
  EXPECT_EQ(p.opts->sound_wav, "o.wav");
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "x1"}, "--seed needs a number, not x1"},
      {{"--game-dir"}, "--game-dir needs a folder"},
      {{"--fast"}, "unknown option --fast"},
      {{"depth"}, "unknown option depth"},
      {{"--script", "s.txt"}, "--script needs --headless"},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args, false);
    EXPECT_FALSE(p.opts) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

TEST(Options, WordsAreCollectedWhenAskedForAndOptionValuesAreNotWords) {
  // --seed and --game-dir each take the one argument after them, so "5" and "folder" are values,
  // while "3", which follows the seed's value, is a word.
  Parsed p = parse({"depth", "--seed", "5", "3", "--game-dir", "folder", "--headless"}, true);
  ASSERT_TRUE(p.opts) << p.error;
  EXPECT_EQ(p.words, (std::vector<std::string>{"depth", "3"}));
  EXPECT_EQ(p.opts->seed, 5u);
  EXPECT_EQ(p.opts->game_dir, "folder");
  EXPECT_TRUE(p.opts->headless);
  // An unknown option is still refused.
  EXPECT_FALSE(parse({"depth", "--fast"}, true).opts);
}

}  // namespace

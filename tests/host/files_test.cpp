#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/files.h"

namespace fs = std::filesystem;

class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quill_resolver_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Inf");
    fs::create_directories(root_ / "data");
    std::ofstream(root_ / "Inf" / "Fishing.INI") << "x";
    host::set_game_dir(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ResolverTest, NamesResolveAsTheGameWritesThem) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"inf/fishing.ini", true},       {"INF\\FISHING.INI", true},  {"./inf//Fishing.ini", true},
      {"inf/../inf/fishing.ini", true}, {"../inf/fishing.ini", false}, {"/etc/passwd", false},
      {"C:\\inf\\fishing.ini", false}, {"<None>", false},           {"[none]", false},
      {"", false},                     {"inf/missing.ini", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::resolve_existing(c.name).has_value(), c.found) << c.name;
  }
  EXPECT_EQ(*host::resolve_existing("INF\\FISHING.INI"), root_ / "Inf" / "Fishing.INI");
}

TEST_F(ResolverTest, NewFilesKeepTheirNameAndNeedTheirFolder) {
  auto p = host::resolve_for_write("DATA\\General.set");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, root_ / "data" / "General.set");
  EXPECT_EQ(*host::resolve_for_write("inf/FISHING.ini"), root_ / "Inf" / "Fishing.INI");
  EXPECT_FALSE(host::resolve_for_write("nofolder/x.set"));
  EXPECT_FALSE(host::resolve_for_write("../x.set"));
  EXPECT_EQ(host::open_file("../escape.txt", "w"), nullptr);
}

TEST_F(ResolverTest, AtomicWriteReplacesWholeFile) {
  const char a[] = "first version";
  const char b[] = "second";
  ASSERT_TRUE(host::write_file_atomic("data/x.set", a, sizeof a));
  ASSERT_TRUE(host::write_file_atomic("DATA/X.SET", b, sizeof b));
  auto bytes = host::read_file("data/x.set");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), sizeof b);
  EXPECT_FALSE(host::write_file_atomic("missing/x.set", a, sizeof a));
  EXPECT_EQ(host::list_dir("data"), std::vector<std::string>{"x.set"});
}

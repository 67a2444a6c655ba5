// A throw-away game folder for the world model's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/files.h"
#include "lib/log.h"

// Each test gets its own empty game folder under the system temp directory, named from the process
// id and the test's name so that runs and tests never share one. SetUp points the host at it and
// turns logging on; TearDown turns logging off and deletes it.
class GameDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("quill_world_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same process id and test name left behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    host::set_game_dir(root_);
    log_enabled = 1;
  }
  void TearDown() override {
    log_enabled = 0;
    std::filesystem::remove_all(root_);
  }
  void write(const std::string& name, const std::string& text) {
    auto p = root_ / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream is destroyed at the end of this statement, so the file is closed and
    // complete before outside_moment is called.
    std::ofstream(p, std::ios::binary) << text;
    // Written by the test's hand: seen as a person's edit between two screens is.
    host::outside_moment();
  }
  // A missing file reads as an empty string.
  std::string read(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string events() { return read("EVENTS.LOG"); }
  // The next events() then shows only what was logged after this call.
  void clear_events() { std::filesystem::remove(root_ / "EVENTS.LOG"); }
  std::filesystem::path root_;
};

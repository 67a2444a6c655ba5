// The Windows platform in-process: a headless host on a scratch game folder, the
// Windows edition, and the platform brought up as the program's shell does; taken down
// again after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/files.h"
#include "host/host.h"
#include "lib/edition.h"
#include "lib/keyboard.h"
#include "lib/mouse.h"
#include "tests/support/scratch_folder.h"
#include "win/display.h"
#include "win/messages.h"
#include "win/mouse_device.h"
#include "win/platform_options.h"
#include "win/shell.h"

namespace win_test {

class WinPlatform : public ::testing::Test {
 protected:
  // Options of the platform and of the host (a script, a WAV file) for this test.
  virtual win::PlatformOptions platform() { return {}; }
  virtual void host_options(host::Options&) {}

  void SetUp() override {
    host::set_game_dir(folder_.path());
    lib::set_edition(lib::Edition::Windows);
    win::set_platform_options(platform());
    host::Options o;
    o.headless = true;
    o.game_dir = folder_.path();
    host_options(o);
    host::install(host::make_headless_host(o));
    ASSERT_EQ(win_shell_start(), 1);
    key_pending_code = key_pending_char = 0;
    mouse_speed_divisor = 1.0f;
  }
  void TearDown() override {
    win_shutdown();
    win::mouse_device_reset();
    win::set_platform_options({});
    mouse_reset_for_test();
    mouse_speed_divisor = 1.0f;
    app_active = 1;
    host::uninstall();
    lib::set_edition(lib::Edition::Dos);
  }
  quill_test::ScratchFolder folder_;
};

}  // namespace win_test

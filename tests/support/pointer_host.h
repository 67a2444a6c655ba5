// A host that records what a platform's mouse layer asks of the host's pointer
// ("capture", "release", "warp X,Y"); it has no input and no clock.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace quill_test {

class PointerHost final : public host::Host {
 public:
  explicit PointerHost(std::vector<std::string>& calls) : Host(host::Options{}), calls_(calls) {}
  bool headless() const override { return true; }
  uint64_t now_us() override { return 0; }
  void sleep_us(uint64_t) override {}
  bool poll_event(host::Event&) override { return false; }
  void wait_input_us(uint64_t) override {}
  void set_display(const host::Display& d) override { display_ = d; }
  void display_changed() override {}
  void set_pointer_captured(bool captured) override { calls_.push_back(captured ? "capture" : "release"); }
  void warp_pointer(int x, int y) override { calls_.push_back("warp " + std::to_string(x) + "," + std::to_string(y)); }

 private:
  std::vector<std::string>& calls_;
};

}  // namespace quill_test

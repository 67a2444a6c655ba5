// A host whose clock moves only when the test (or a sleep or wait) moves it, and which
// keeps every moment a stand-in asked to be woken at (wake_at). No input, no window;
// `headless` says which kind of host it stands for.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace quill_test {

class ClockHost final : public host::Host {
 public:
  explicit ClockHost(bool headless) : Host({}), headless_(headless) {}
  bool headless() const override { return headless_; }
  uint64_t now_us() override { return now; }
  void sleep_us(uint64_t us) override { now += us; }
  bool poll_event(host::Event&) override { return false; }
  void wait_input_us(uint64_t us) override { now += us; }
  void wake_at(uint64_t at_us) override { wakes.push_back(at_us); }
  void set_display(const host::Display& d) override { display_ = d; }
  void display_changed() override {}
  uint64_t now = 1'000'000;
  std::vector<uint64_t> wakes;

 private:
  bool headless_;
};

}  // namespace quill_test

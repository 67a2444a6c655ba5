// The host pointer while the window holds the mouse (the game has set a speed of its
// own): wherever the pointer is seen, in the window's units, is motion from where it was
// seen last, so relative devices and absolute ones (a tablet, a remote desktop's or a
// virtual machine's pointer, a test's absolute moves) move the game's pointer alike.
// When the pointer strays toward the window's edge the host puts it back in the middle;
// that move is the host's own and does not count, it only says where the pointer now
// is. When a hold begins the pointer is put in the middle at once, and nothing counts
// until it is seen there (a pointer outside the window is pulled in by the hold).
#pragma once

#include <cstdint>

#include "host/pointer_map.h"

namespace host {

class HeldPointer {
 public:
  // How long a put-back may take to be seen before positions count from wherever the
  // pointer is next seen.
  static constexpr uint64_t kPutBackWaitUs = 250'000;

  struct Seen {
    int dx = 0, dy = 0;     // the motion, in window units
    bool put_back = false;  // the pointer should be put back in the middle now
  };

  // The hold begins (again): the host puts the pointer in the middle (put_at).
  void begin();
  // The host puts the pointer at p now.
  void put_at(GamePoint p, uint64_t now_us);
  // The pointer seen at p in a window of that size.
  Seen seen(GamePoint p, int width, int height, uint64_t now_us);

 private:
  bool known_ = false;    // last_ is where the pointer was seen
  GamePoint last_;
  bool putting_ = false;  // a put-back to target_ not seen yet
  GamePoint target_;
  uint64_t put_us_ = 0;
};

}  // namespace host

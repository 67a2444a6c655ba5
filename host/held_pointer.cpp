#include "host/held_pointer.h"

namespace host {

namespace {

// Outside the middle half of the window on either axis.
bool near_edge(GamePoint p, int width, int height) {
  return p.x < width / 4 || p.x >= width - width / 4 || p.y < height / 4 || p.y >= height - height / 4;
}

}  // namespace

void HeldPointer::begin() {
  known_ = false;
  putting_ = false;
}

void HeldPointer::put_at(GamePoint p, uint64_t now_us) {
  putting_ = true;
  target_ = p;
  put_us_ = now_us;
}

HeldPointer::Seen HeldPointer::seen(GamePoint p, int width, int height, uint64_t now_us) {
  Seen s;
  if (putting_ && p == target_) {
    // The host's own move: where the pointer is from now on.
    putting_ = false;
    known_ = true;
    last_ = p;
    return s;
  }
  if (putting_ && now_us - put_us_ > kPutBackWaitUs) putting_ = false;  // never seen: go on from here
  if (!known_) {
    if (putting_) return s;  // the hold has just begun: the pointer is on its way to the middle
    known_ = true;
    last_ = p;
  } else {
    s.dx = p.x - last_.x;
    s.dy = p.y - last_.y;
    last_ = p;
  }
  s.put_back = !putting_ && near_edge(p, width, height);
  return s;
}

}  // namespace host

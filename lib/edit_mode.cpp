/*
 * Feeds each typed byte into the run-long code buffer and reports a full match.
 */
#include "lib/edit_mode.h"

#include <algorithm>
#include <iterator>

uint8_t edit_mode = 0;
EditModeCode edit_mode_code;

namespace {
constexpr uint8_t kCode[4] = {'w', 'e', 'i', 'r'};
}

bool edit_mode_key(int key) {
  EditModeCode& c = edit_mode_code;
  if (key == kEditModeResetKey) {
    c.count = 0;
    return false;
  }
  // Past four bytes the buffer stays frozen until the reset key.
  if (c.count >= 4) return false;
  c.typed[c.count++] = uint8_t(key);
  return c.count == 4 && std::equal(std::begin(c.typed), std::end(c.typed), std::begin(kCode));
}

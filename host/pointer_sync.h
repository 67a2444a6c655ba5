// The rule both platforms' mouse layers keep the host's pointer by: while the game moves
// the pointer at a speed of its own (the DOS session's mickey ratios, the Windows
// session's divisor) the host captures the mouse and reports relative motion; otherwise
// the mouse is free, the game's pointer follows the host's, and the host's pointer is
// put over the game's at frame pixel (x, y) when the capture ends.
#pragma once

namespace host {

// Asks the installed host (if any) to capture the mouse or let it go, as above.
void sync_pointer(bool captured, int x, int y);

}  // namespace host

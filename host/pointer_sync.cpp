/*
 * Hands the capture state to the installed host, and warps the pointer only on release.
 */
#include "host/pointer_sync.h"

#include "host/host.h"

namespace host {

void sync_pointer(bool captured, int x, int y) {
  if (!installed()) return;
  get().set_pointer_captured(captured);
  if (!captured) get().warp_pointer(x, y);
}

}  // namespace host

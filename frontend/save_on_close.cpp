#include "frontend/save_on_close.h"

#include <exception>
#include <vector>

namespace {

// The savers of the screens open now, outermost first; those of screens left by an
// exception stay until the entry runs or forgets them.
std::vector<void (*)()> g_savers;

}  // namespace

SaveOnClose::SaveOnClose(void (*save)()) : unwinding_(std::uncaught_exceptions()) { g_savers.push_back(save); }

SaveOnClose::~SaveOnClose() {
  // Left normally, the screen has saved its work itself; left by the window closing,
  // its saver waits for the entry.
  if (std::uncaught_exceptions() > unwinding_) return;
  if (!g_savers.empty()) g_savers.pop_back();
}

void save_on_close_run() {
  std::vector<void (*)()> savers;
  savers.swap(g_savers);
  for (auto it = savers.rbegin(); it != savers.rend(); ++it)
    if (*it) (*it)();
}

void save_on_close_forget() { g_savers.clear(); }

// The four match kinds' competitor lists let go between tests.
#pragma once

#include "lib/game_settings.h"
#include "world/angler.h"

inline void free_competitor_lists() {
  for (auto*& list : game_settings.competitor_lists) {
    angler_free_list(list);
    list = nullptr;
  }
}

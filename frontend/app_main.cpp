#include "frontend/app_main.h"

#include "host/files.h"
#include "lib/platform.h"
#include "lib/rnd.h"

int app_main() {
  rnd_seed_clock();
  console_print("\nQuillmere - Loading please wait...\n\n");
  return 0;
}

void app_emergency_shutdown() {}

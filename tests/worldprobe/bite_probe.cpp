/*
 * Runs worldprobe's "bite" mode inside the screen probe's session. It seeds the random generator
 * from the clock, reloads the bait catalogue and prepares the default bite scenario, then makes N
 * bite decisions a quarter second apart on the game timer. For each decision it prints the sound
 * frames mixed so far and the speaker tones that decision added. A last one-second wait lets the
 * final tone play out before the species list is freed.
 */
#include "tests/worldprobe/bite_probe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "lib/platform.h"
#include "lib/rnd.h"
#include "lib/sound.h"
#include "lib/timer.h"
#include "tests/screen_probe/screen_probe.h"
#include "tests/worldprobe/bitesim.h"
#include "tests/worldprobe/worldprobe.h"
#include "world/bait.h"
#include "world/bite_chain.h"
#include "world/bitetest.h"

namespace {

// Waits ms on the game timer, as a session loop waits for its next frame.
void wait_ms(int ms) {
  // Timer ticks for ms: the 1193181 Hz base clock over the divisor gives ticks a second. For
  // example, 250 ms with divisor 4511 gives 298295250 / 4511 = 66126, then / 1000 = 66 ticks. The
  // 64-bit product avoids overflow past about 1800 ms.
  const int32_t ticks = int32_t(int64_t(ms) * 1193181 / int64_t(timer_divisor()) / 1000);
  timer_countdown_start();
  while (timer_countdown_expired(ticks) == 0) platform_idle();
}

}  // namespace

int bite_probe(const std::vector<std::string>& args) {
  return screen_probe::run(args, std::filesystem::current_path().string(), [](const std::vector<std::string>& words) {
    // A non-numeric N reads as 0 under atoi and is refused with the usage text.
    if (words.size() != 2 || words[0] != "bite" || std::atoi(words[1].c_str()) < 1) return worldprobe_usage();
    const int decisions = std::atoi(words[1].c_str());
    rnd_seed_clock();
    bait_unload();
    bait_load_all();
    SpeciesRecord* list = bitesim_prepare(BiteScenario{});
    for (int k = 0; k < decisions; ++k) {
      // Both counters are read before the decision, so the printed difference and frame belong to
      // this decision alone.
      const long tones = bitetest_tone_count;
      const unsigned long long frame = snd_frames_mixed();
      BiteDecision d = bite_chain_decide(list);
      std::printf("decision %d frame %llu tones %ld bite %s\n", k, frame, bitetest_tone_count - tones,
                  d.species ? d.species->REF : "none");
      wait_ms(250);
    }
    wait_ms(1000);
    species_free_list(list);
    std::fflush(stdout);
    return 0;
  });
}

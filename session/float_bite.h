// The float bite: the movements a biting fish makes of the float (slide, lift, dip,
// bob, pause, settle, pull under), driven by the species' bite figures, the hold once
// the float is under, and the strike.
#pragma once

#include <cstdint>

struct SpeciesRecord;

// The float bite's movements (BiteMovement); also the reaction handed to
// strike_resolve, with 7 the fish holding the bait, 8 letting go unstruck and 9
// taking a retrieved bait.
enum BiteMovement : int {
  BITE_SLIDE = 0, BITE_LIFT = 1, BITE_DIP = 2, BITE_BOB = 3, BITE_PAUSE = 4, BITE_SETTLE = 5, BITE_PULL_UNDER = 6,
  BITE_HOLD = 7, BITE_LET_GO = 8, BITE_RETRIEVED = 9
};

// The fish weight in drams the float's sensitivity lets pull it fully under.
int float_sensitivity_limit(int sens);
// Plays a whole float bite: 1 hooked, 0 struck or pulled and not hooked, -1 not
// struck and not hooked. With retrieving set the fish takes at once (reaction 9).
int float_run_bite(SpeciesRecord* species, int32_t size, bool retrieving);

// The working values of the bite under way.
extern float bite_slide_dx, bite_slide_dy;
extern int16_t bite_residual, bite_bob_hold, bite_bob_phase, bite_step_count, bite_target;

// The Windows program has no PC speaker: where the DOS program sounds a short tone
// (a weather the fish know nothing of, the bite warning without sound, ...), the
// Windows program sounds nothing.
#include "lib/speaker.h"

void speaker_tone(int, int) {}

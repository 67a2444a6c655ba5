// The start-up options the timer reads, shared by both programs (the Windows program
// has no timer interrupt and reads JINFO only).
#include "lib/timer.h"

int16_t sound_timer_divisor = kDefaultSoundTimer;
uint8_t info_mode = 0;

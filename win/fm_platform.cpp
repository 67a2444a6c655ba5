// The Windows program has no FM chip and no FM player timer.
#include "lib/fm_platform.h"

void fm_port_out(uint16_t, uint8_t) {}
uint8_t fm_port_in(uint16_t) { return 0; }
int fm_timer_hook(void (*)()) { return 0; }
void fm_timer_unhook() {}
void fm_timer_chain() {}
uint32_t fm_timer_divisor() { return 65536; }

#include "frontend/member_info_screen.h"

// A seam until the information window is built: the members screen calls it from
// Information.
void rank_member_info_screen() {}

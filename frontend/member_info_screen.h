// The member information window: the logged-in member's statistics and rankings.
#pragma once

// Shows the window for current_member until Close. Not built yet: it returns at once.
void rank_member_info_screen();

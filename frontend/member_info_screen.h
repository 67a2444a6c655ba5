// The member information window: the logged-in member's statistics on six tabs and the
// association's tables on the seventh.
#pragma once

// Shows the window for current_member (whose statistics member_info holds) until Close.
void rank_member_info_screen();

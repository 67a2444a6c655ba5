// The record book of the association: the record catches of each species, for a
// venue, a peg or a member.
#pragma once

#include <string>

// A member's own record book file: "members/rec<slot>.dat".
std::string record_book_member_file(int slot);

// The record book; index is the venue (views 1, 2) or the member slot (view 3).
// Not built yet: it returns at once.
void records_show_book(int view, int index, int peg);

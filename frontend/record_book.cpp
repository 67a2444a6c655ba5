#include "frontend/record_book.h"

std::string record_book_member_file(int slot) { return "members/rec" + std::to_string(slot) + ".dat"; }

// A seam until the record book is built: the members screen calls it from Records.
void records_show_book(int, int, int) {}

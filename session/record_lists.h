// The session's four record lists: all-time ("data/records.dat"), personal
// ("members/rec<slot>.dat"), venue (the venue's "Records" key) and peg (the peg's).
#pragma once

void session_load_record_lists();
void session_save_record_lists();
void session_free_record_lists();
// The files of the lists ("<None>" for a venue or peg without one).
const char* session_personal_record_file();

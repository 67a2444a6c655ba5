// File helpers and running an external program (name parts: lib/file_names.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "lib/file_names.h"

// The length in bytes of an open file; its position is left unchanged (-1 on error).
long file_length(FILE* stream);
// Copies from the source's current position as many bytes as the source file holds,
// in blocks of 512 bytes. Only bytes actually read are written: 1 done, 0 on a short
// read, a failed write or no block buffer.
int file_copy_stream(FILE* source, FILE* destination);
// The same for n bytes.
int file_copy_bytes(FILE* source, FILE* destination, long n);
// Runs the program (a game path, or a name inside folder) with the working folder
// set to folder, with argv {program, folder, ""}, directly and never through a
// shell, and waits for it. Its exit status, or -1 when it cannot start or ends
// abnormally. The game's own working folder is not changed.
int file_run_program(const char* folder, const char* program);

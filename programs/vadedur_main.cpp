// "vadedur": the Windows edition, on the Windows platform layer.
#include "programs/entry.h"

int main(int argc, char** argv) { return run_program(argc, argv, lib::Edition::Windows); }

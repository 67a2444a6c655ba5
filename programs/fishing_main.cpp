// "fishing": the DOS edition, on the DOS stand-ins.
#include "programs/entry.h"

int main(int argc, char** argv) { return run_program(argc, argv, lib::Edition::Dos); }

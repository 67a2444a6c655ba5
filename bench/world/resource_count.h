// What a benchmark of the world model counts besides time: heap allocations and files
// opened, by every code of the benchmark program (its allocation functions and fopen
// are replaced by counting ones).
#pragma once

long bench_allocations();
long bench_files_opened();

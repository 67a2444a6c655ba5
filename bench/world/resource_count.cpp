/*
 * Counts the heap allocations and file opens of the whole benchmark program by replacing the
 * global operator new and the C fopen and fopen64 symbols. Each replacement bumps an atomic
 * counter, then forwards to malloc or to the next fopen definition. Callers read a counter before
 * and after the code they measure and take the difference.
 */
#include "bench/world/resource_count.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_files{0};

using FopenFn = FILE* (*)(const char*, const char*);
FILE* real_fopen(const char* name, const char* mode, const char* symbol) {
  // The lookup runs once, on the first call; RTLD_NEXT finds the next definition after this one,
  // so the call does not recurse into the counting fopen.
  static FopenFn fn = reinterpret_cast<FopenFn>(dlsym(RTLD_NEXT, symbol));
  return fn ? fn(name, mode) : nullptr;
}
}  // namespace

long bench_allocations() { return g_allocations.load(); }
long bench_files_opened() { return g_files.load(); }

// Counting replacements of the global allocation functions (malloc/free based).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, so a zero-size request asks for one byte instead.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
// Deletes go to free because the counting new takes its memory from malloc; frees are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Every file the game opens goes through the path resolver's fopen.
extern "C" FILE* fopen(const char* name, const char* mode) {
  ++g_files;
  return real_fopen(name, mode, "fopen");
}
extern "C" FILE* fopen64(const char* name, const char* mode) {
  ++g_files;
  return real_fopen(name, mode, "fopen64");
}

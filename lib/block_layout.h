// Fixed-size records kept in files as packed little-endian dumps, described once.
//
// A record type gets one function template that walks its fields in file order:
//
//   template <class Io> constexpr void layout(Io& io, MyRecord& r) {
//     io.i16(r.level); io.u8(r.in_use); io.bytes(r.name, sizeof r.name); ...
//   }
//
// and that one description serves the size check (block_disk_size), writing
// (block_to_bytes) and reading (block_overlay), whatever the compiler does to the
// record's layout in memory. Pointer words (list heads, `next` links) are 4 bytes on
// disk: written as 0, and left as they are in memory when read (readers replace them).
// Floating-point fields travel as their raw bits, so every value (a NaN too) comes back
// exactly as it was written.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace block_layout {

struct Counter {
  size_t n = 0;
  constexpr void u8(uint8_t&) { n += 1; }
  constexpr void i8(int8_t&) { n += 1; }
  constexpr void i16(int16_t&) { n += 2; }
  constexpr void u16(uint16_t&) { n += 2; }
  constexpr void i32(int32_t&) { n += 4; }
  constexpr void u32(uint32_t&) { n += 4; }
  constexpr void f32(float&) { n += 4; }
  constexpr void f64(double&) { n += 8; }
  template <class T>
  constexpr void pointer(T*&) { n += 4; }
  constexpr void bytes(void*, size_t count) { n += count; }
};

struct Writer {
  uint8_t* out;
  size_t n = 0;
  void put(uint32_t v, int count) {
    for (int i = 0; i < count; ++i) out[n++] = uint8_t(v >> (8 * i));
  }
  void u8(uint8_t& v) { put(v, 1); }
  void i8(int8_t& v) { put(uint8_t(v), 1); }
  void i16(int16_t& v) { put(uint16_t(v), 2); }
  void u16(uint16_t& v) { put(v, 2); }
  void i32(int32_t& v) { put(uint32_t(v), 4); }
  void u32(uint32_t& v) { put(v, 4); }
  void f32(float& v) { put(std::bit_cast<uint32_t>(v), 4); }
  void f64(double& v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    put(uint32_t(bits), 4);
    put(uint32_t(bits >> 32), 4);
  }
  template <class T>
  void pointer(T*&) { put(0, 4); }  // a link has no meaning on disk
  void bytes(void* p, size_t count) {
    std::copy_n(static_cast<const uint8_t*>(p), count, out + n);
    n += count;
  }
};

struct Reader {
  const uint8_t* in;
  size_t n = 0;
  uint32_t get(int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v |= uint32_t(in[n++]) << (8 * i);
    return v;
  }
  void u8(uint8_t& v) { v = uint8_t(get(1)); }
  void i8(int8_t& v) { v = int8_t(uint8_t(get(1))); }
  void i16(int16_t& v) { v = int16_t(uint16_t(get(2))); }
  void u16(uint16_t& v) { v = uint16_t(get(2)); }
  void i32(int32_t& v) { v = int32_t(get(4)); }
  void u32(uint32_t& v) { v = get(4); }
  void f32(float& v) { v = std::bit_cast<float>(get(4)); }
  void f64(double& v) {
    const uint64_t low = get(4);
    v = std::bit_cast<double>(low | uint64_t(get(4)) << 32);
  }
  template <class T>
  void pointer(T*&) { get(4); }  // kept as it is in memory; replaced before use
  void bytes(void* p, size_t count) {
    std::copy_n(in + n, count, static_cast<uint8_t*>(p));
    n += count;
  }
};

// The record's size on disk, for static_assert next to its layout.
template <class Block>
constexpr size_t block_disk_size() {
  Block b{};
  Counter c;
  layout(c, b);
  return c.n;
}

// The record's bytes on disk.
template <size_t N, class Block>
std::array<uint8_t, N> block_to_bytes(const Block& block) {
  static_assert(block_disk_size<Block>() == N);
  Block copy = block;
  std::array<uint8_t, N> out{};
  Writer w{out.data()};
  layout(w, copy);
  return out;
}

// A dump read over the record: the leading bytes given replace the record's, the rest
// keeps its values, as a raw read into the record would.
template <size_t N, class Block>
void block_overlay(Block& block, std::span<const uint8_t> bytes) {
  std::array<uint8_t, N> image = block_to_bytes<N>(block);
  std::copy_n(bytes.begin(), std::min(bytes.size(), N), image.begin());
  Reader r{image.data()};
  layout(r, block);
}

}  // namespace block_layout

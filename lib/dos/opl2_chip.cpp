#include "lib/dos/opl2_chip.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "host/opl_calls.h"
#include "lib/dos/sound_mix.h"
#include "lib/dos/timer_chip.h"
#include "lib/sound.h"

namespace dos {

namespace {

struct Write {
  uint64_t frame;
  uint16_t reg;
  uint8_t value;
};

constexpr size_t kQueueSize = 4096;  // a power of two

struct Opl2 {
  uint8_t index = 0;
  uint64_t writes = 0;
  std::FILE* trace = nullptr;
  // The core, once loaded for an audible run.
  bool tried = false;
  bool live = false;
  host::OplCalls calls;
  std::unique_ptr<std::byte[]> state;
  // Single producer (the game), single consumer (the mixer).
  std::array<Write, kQueueSize> queue{};
  std::atomic<size_t> head{0}, tail{0};
};

Opl2& chip() {
  static Opl2 c;
  return c;
}

void apply(Opl2& c, const Write& w) { c.calls.write_reg(c.state.get(), w.reg, w.value); }

// Loads the core the first time an audible run writes to the chip.
bool ensure_live(Opl2& c) {
  if (c.live) return true;
  if (c.tried || !sound_mix_audible()) return false;
  c.tried = true;
  std::string why;
  if (!host::load_opl(c.calls, why)) {
    std::fprintf(stderr, "fm: %s\n", why.c_str());
    return false;
  }
  c.state = std::make_unique<std::byte[]>(host::kOplChipBytes);
  c.calls.reset(c.state.get(), kSoundMixRate);
  c.live = true;
  return true;
}

uint64_t frame_of_write() {
  const uint64_t t = running_interrupt_due_us(), start = sound_output_start_us();
  const uint64_t since = t > start ? t - start : 0;
  return since * kSoundMixRate / 1'000'000 + kOpl2LeadFrames;
}

void write_register(Opl2& c, uint8_t reg, uint8_t value) {
  ++c.writes;
  const uint64_t frame = frame_of_write();
  if (c.trace) std::fprintf(c.trace, "%llu %02X %02X\n", static_cast<unsigned long long>(frame), reg, value);
  if (!ensure_live(c)) return;
  const size_t head = c.head.load(std::memory_order_relaxed);
  if (head - c.tail.load(std::memory_order_acquire) >= kQueueSize) {
    // Full: what is queued and this write go in now, with the mixer held.
    sound_mix_lock();
    for (size_t t = c.tail.load(std::memory_order_relaxed); t != head; ++t) apply(c, c.queue[t % kQueueSize]);
    c.tail.store(head, std::memory_order_release);
    apply(c, {frame, reg, value});
    sound_mix_unlock();
    return;
  }
  c.queue[head % kQueueSize] = {frame, reg, value};
  c.head.store(head + 1, std::memory_order_release);
}

}  // namespace

void opl2_port_out(uint16_t port, uint8_t value) {
  Opl2& c = chip();
  if (port == kOpl2Index) c.index = value;
  else if (port == kOpl2Data) write_register(c, c.index, value);
}

void opl2_mix(int32_t* mix, size_t frames, uint64_t first_frame) {
  Opl2& c = chip();
  if (!c.live || !mix) return;
  constexpr size_t kChunk = 256;
  int16_t out[kChunk * 2];
  size_t done = 0;
  size_t tail = c.tail.load(std::memory_order_relaxed);
  while (done < frames) {
    const size_t head = c.head.load(std::memory_order_acquire);
    // Writes due by this frame act first; the chip then runs to the next one due.
    while (tail != head && c.queue[tail % kQueueSize].frame <= first_frame + done) {
      apply(c, c.queue[tail % kQueueSize]);
      c.tail.store(++tail, std::memory_order_release);
    }
    size_t n = std::min(frames - done, kChunk);
    if (tail != head) n = std::min<size_t>(n, size_t(c.queue[tail % kQueueSize].frame - (first_frame + done)));
    c.calls.generate_stream(c.state.get(), out, uint32_t(n));
    // 6 dB down: half of the chip's sample, where v << 9 in the mix is v out.
    for (size_t i = 0; i < n * 2; ++i) mix[(done * 2) + i] += int32_t(out[i]) * 256;
    done += n;
  }
}

void opl2_set_trace(std::FILE* file) { chip().trace = file; }
bool opl2_live() { return chip().live; }
uint64_t opl2_write_count() { return chip().writes; }

void opl2_reset() {
  Opl2& c = chip();
  c.index = 0;
  c.writes = 0;
  c.head = 0;
  c.tail = 0;
  if (c.live) c.calls.reset(c.state.get(), kSoundMixRate);
}

}  // namespace dos

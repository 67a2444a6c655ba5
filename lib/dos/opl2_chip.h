// The AdLib card's FM chip (an OPL2) at ports 388h (register index) and 389h (data),
// as the DOS program's FM player drives it.
//
// The chip is the Nuked OPL3 core (host/opl_calls.h), run in its OPL2-compatible mode
// and mixed into the sound layer's output: in the mix callback the chip renders the
// frames of each buffer and is added, 6 dB down, into the library's 32-bit mix
// before its conversion, in a window and in --sound-wav alike. A run whose sound is
// silent (headless without --sound-wav) computes nothing.
//
// Timing: a write made in a timer interrupt acts at the frame the interrupt fell due
// ((t - output start) x 44100), plus the mixer's lead of 60 ms and the WAV writer's
// 8,192 frames, so the music is as steady as the timer; a write that arrives late acts
// at the next frame mixed. Writes reach the mixing thread through a fixed queue
// (nothing allocates or waits in the callback); a full queue is applied at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dos {

constexpr uint16_t kOpl2Index = 0x388;
constexpr uint16_t kOpl2Data = 0x389;
// Frames between a write's time and the frame it acts at.
constexpr uint64_t kOpl2LeadFrames = 10'838;

// A byte written to 388h or 389h.
void opl2_port_out(uint16_t port, uint8_t value);
// The mix callback's part: adds the chip's output for `frames` stereo frames to the
// 32-bit mix, the first of them frame `first_frame` of the output.
void opl2_mix(int32_t* mix, size_t frames, uint64_t first_frame);
// Every register write from now on as a line "FRAME RR VV" (the frame it acts at,
// register and value in hex) to file; nullptr stops.
void opl2_set_trace(std::FILE* file);
// The chip is rendered into the output (an audible run has written to it).
bool opl2_live();
// Register writes since the chip was reset (tests).
uint64_t opl2_write_count();
// Back to power-on: no chip state, queue empty (the library stays loaded).
void opl2_reset();

}  // namespace dos

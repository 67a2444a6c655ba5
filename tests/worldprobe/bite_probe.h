// worldprobe's "bite" view: the bite decision run on the platform with its sound
// output, so what it sounds can be heard in a window or found in a --sound-wav file.
#pragma once

#include <string>
#include <vector>

// worldprobe [--headless] [--script FILE] [--seed N] [--game-dir DIR] [--sound-wav FILE]
//            bite N
// Sets the first scenario of the bite simulation up (venue 0, peg 1, September,
// noon, float and maggot) and runs N bite decisions a quarter of a second apart on the
// game timer (further apart than the WAV writer's stretches of 8192 frames, so each
// decision's tone starts in a stretch of its own), then lets a second pass. For each
// decision it prints
//   decision K frame F tones T bite REF|none
// F: frames the sound output had produced when the decision began (a tone it sounds
// starts at that frame of a --sound-wav file); T: the speaker tones it sounded.
int bite_probe(const std::vector<std::string>& args);

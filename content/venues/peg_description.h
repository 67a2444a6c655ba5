// Peg descriptions: the text files in content/venues/<REF>/ from which a peg's water
// map (and its picture) are made. One statement a line, ';' starts a comment, words
// in any case; cells are 5 by 5 pixels, columns 0-127 left to right, rows 0-95 top
// to bottom (the far bank at the top, the angler's bank at the bottom).
//
//   water LAKE|CANAL|RIVER        the kind of water (the painter's style)
//   land_top R                    rows 0..R-1 are the far bank and sky (land)
//   land_bottom R                 rows R..95 are the angler's bank (land), R <= 91
//   depth NEAR FAR [PROFILE]      inches at the near edge and at the far edge;
//                                 PROFILE slope (default), shelf, channel or bowl
//   bed WORD                      a bed feature over all water (SAND MUD WEED ROCK ...)
//   clarity CLEAR|MURKY           over all water
//   close N                       CLOSE in the N water rows next to either bank
//   flow SPEED [DIR]              over all water: STILL SRUN MRUN FRUN, N NE E ... NW
//   zone SPEED [DIR] C0 R0 C1 R1  flow in a rectangle of cells
//   area WORD C0 R0 C1 R1         a feature in a rectangle of water cells
//   hole DELTA C0 R0 C1 R1        depth changed by DELTA inches in a rectangle
//   end                           optional
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct PegRect {
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
};

struct PegFlowZone {
  int speed = 0;
  int direction = 8;
  PegRect rect;
};

struct PegArea {
  int feature = 0;
  PegRect rect;
};

struct PegHole {
  int delta = 0;
  PegRect rect;
};

struct PegDescription {
  std::string water = "LAKE";
  int land_top = 0;
  int land_bottom = 91;
  int depth_near = 24, depth_far = 120;
  std::string profile = "slope";
  std::vector<int> beds;
  int clarity = -1;  // feature 7 or 8, -1 none
  int close_rows = 0;
  PegFlowZone flow;  // whole water
  std::vector<PegFlowZone> zones;
  std::vector<PegArea> areas;
  std::vector<PegHole> holes;
};

// Parses a description; on error, nullopt and "file:line: message" in error.
std::optional<PegDescription> parse_peg_description(const std::string& text, const std::string& file,
                                                    std::string& error);

// The 49,152-byte water map of a description.
std::vector<uint8_t> build_peg_map(const PegDescription& d);

}  // namespace content

#pragma once
// The hand-written part of the data: every file under the sources folder lands at the same
// path in the data folder. Three kinds are turned into the game's formats on the way:
//   - data/gametexts.txt is written in UTF-8 and stored as UTF-16 (little-endian, with its
//     signature, CR LF line ends), the form the game reads;
//   - *.keys files are keyframe scripts expanded into .anm files (below);
//   - everything else is copied byte for byte.
//
// A keyframe script ('#' starts a comment):
//   fps 12                      frames per second of the .anm
//   length 30                   seconds; the .anm gets round(length x fps) + 1 frames
//   ease linear|smooth          how values move between keys (default linear)
//   key T x y angle sx sy alpha a key at T seconds; trailing values may be left out and keep
//                               the previous key's (the first key's defaults: 0 0 0 1 1 1)
//   wave CHANNEL AMPLITUDE PERIOD [PHASE]   a sine added to x, y, angle, sx, sy or alpha
//                               (period in seconds, phase in turns)
//   form text|binary            text (default) writes the .anm; binary writes only the .bnm, the
//                               binary form the game otherwise makes for itself, as data that
//                               was shipped already converted has it
//   mesh COLUMNS ROWS WIDTH HEIGHT   a triangle mesh over the object's picture (WIDTH x HEIGHT
//                               pixels, centred on the object): COLUMNS x ROWS cells, two
//                               triangles each, at most 256 cells
//   bend x|y AMPLITUDE WAVELENGTH PERIOD   a wave that runs through the mesh: along x the points
//                               swing up and down, more the farther right (a flag on its pole);
//                               along y sideways, more the lower (a curtain); pixels and seconds
// At most 10000 keys, 64 waves and 64 bends; numbers must be finite.
#include <string>

#include "sampledata/data/OutputFolder.h"

namespace sampledata {

// Copies and converts every source file; false (with the reasons in the folder) on errors.
bool WriteSourceFiles(const std::string& sourceRoot, OutputFolder& out);

// UTF-8 text to UTF-16LE with the byte-order signature and CR LF line ends; empty and an
// error text when the input is not UTF-8.
std::string Utf8ToUtf16File(const std::string& utf8, std::string* error);
// A keyframe script to the text of an .anm file; empty and an error text on a bad script.
// binary, when given, tells whether the script asks for the binary form.
std::string ExpandKeyframes(const std::string& script, std::string* error, bool* binary = nullptr);

} // namespace sampledata

#pragma once
// The two file forms of a keyframe animation. The .anm text (first line the last frame's
// index, second line the frames per second, then one line "x y angle sx sy alpha" per frame,
// then optionally the triangle count, the texture positions and each frame's mesh points)
// is what the artists write (the byte 'b' in front of it marks it as converted); the .bnm
// beside it is a binary copy that later runs read instead of parsing the text again:
//
//   float32 frames per second, int32 triangle count M, int32 frame count N,
//   N times { float32 x, y, sx, sy, angle, alpha; int32 n; n times float32 x, y },
//   int32 m, m times float32 u, v
//
// little-endian, no header, no padding; n and m are 3 x M.
#include <cstddef>
#include <string>

#include "game/world/animation/CAnimationData.h"

// Larger files are not read; a count that would need more than these is cut to them (frames)
// or drops the mesh (points), so a few bytes of text can never ask for gigabytes.
constexpr size_t kMaxAnimationFileSize = 16u << 20;
constexpr int kMaxAnimationFrames = 65536;
constexpr size_t kMaxAnimationMeshPoints = 1u << 20;

// Parses .anm text into data (replacing what it held). A leading 'b' (the mark of a converted
// file) is ignored; missing lines and words keep the frame defaults.
void ParseAnimationText(const std::string& text, CAnimationData& data);

// Reads .bnm bytes; false, with data unchanged, unless every count and size agrees with the
// bytes there are, every number is finite and nothing is left over.
bool ReadAnimationBinary(const std::string& bytes, CAnimationData& data);
// The .bnm bytes of data.
std::string WriteAnimationBinary(const CAnimationData& data);

// A relative path that stays inside the folder it is taken from (the program folder, which
// holds the game's data): not absolute, no drive, and no ".." leading above its start. Paths
// that data files name are held to it, since loading an animation writes beside it.
bool IsInsideDataFolder(const std::string& path);

// The animation of a normalised .anm path. An .anm whose first byte is 'b' has been converted
// (one that cannot be opened counts so): its .bnm is read when there is one. Otherwise the text
// is parsed; an .anm not yet marked is then written again with the byte 'b' in front of its
// content (atomically: a cut-off leaves it as it was), and the .bnm is written for the next run
// (atomically), also for a text that cannot be read, which leaves the .bnm of an empty
// animation. A damaged .bnm is made again from its text. When the folder cannot be written the
// .anm stays unmarked and the text is parsed again next time. A name that does not end in .anm
// is read as text only, with neither the marker nor a .bnm.
CAnimationData LoadAnimationFiles(const std::string& path, const std::string& binaryPath);

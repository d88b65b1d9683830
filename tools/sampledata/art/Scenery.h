#pragma once
// The recurring shapes of the sample artwork: ridges of hills, the frontier settlement's
// skyline, trees, people, ravens, the covered wagon. Silhouettes come back as paths; the
// coloured pieces draw themselves on a canvas.
#include <cstdint>
#include <vector>

#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

struct Rect {
    float x, y, w, h;
};

// A ridge line from x0 to x1 around baseY (higher where the noise is high), closed down to
// bottom.
Path Ridge(float x0, float x1, float baseY, float amplitude, float wavelength, uint32_t seed, float bottom);
// A band of hills filled with a vertical gradient from top colour (at the crest) to bottom.
void DrawHills(Canvas& canvas, float baseY, float amplitude, float wavelength, uint32_t seed,
               const Color& top, const Color& bottom, float bottomY);

// The settlement's skyline standing on groundY, starting at x, scaled (1 = a two-storey
// house about 110 pixels high). The lit windows are added to windows.
Path Settlement(float x, float groundY, float scale, std::vector<Rect>* windows);
// Warm windows with a soft glow around them.
void DrawLitWindows(Canvas& canvas, const std::vector<Rect>& windows, const Color& light, float glow);

Path Pine(float x, float groundY, float height, uint32_t seed);
Path LeafyTree(float x, float groundY, float height, uint32_t seed);
Path GrassTufts(float x0, float x1, float groundY, float height, uint32_t seed);

// A person about `height` tall standing on groundY. kind 0: man with a hat, 1: woman in a
// dress and bonnet, 2: child. walk 0..1 is the phase of the stride (-1 standing still);
// facing 1 right, -1 left.
Path Person(float x, float groundY, float height, int kind, float walk, float facing = 1);
// A person sitting on the ground (by a fire), facing left or right.
Path SittingPerson(float x, float groundY, float height, float facing);
// A raven: perched (on a post) or flying with the wing phase 0..1.
Path Raven(float cx, float cy, float size, bool perched, float wing = 0, float facing = 1);
// A flying bird seen from afar (a soft "m").
Path Bird(float cx, float cy, float span, float wing);

// The covered wagon (160 x scale long, with its horse 300 x scale), coloured, without the
// wheels (drawn on their own so that they can turn). Wheel centres: kRearWheel and
// kFrontWheel (x from the wagon's left end, radius; both scaled), on the ground.
void DrawWagon(Canvas& canvas, float x, float groundY, float scale, bool lit, bool withHorse = true);
inline constexpr float kRearWheelX = 34, kRearWheelRadius = 30;
inline constexpr float kFrontWheelX = 128, kFrontWheelRadius = 24;
void DrawWheel(Canvas& canvas, float cx, float cy, float radius, float turn);

} // namespace sampledata

#pragma once
// The round progress indicator and the horizontal progress bar. The indicator is 31 images
// cut once from "images/hud/progress_full_2": frame k (0 to 29) keeps the pie slice from
// straight up clockwise to 12 k degrees, frame 30 is the whole picture; drawing then only
// picks one of them (gProgressFrames).
#include "game/foundation/catalogues/CImageEntry.h"

namespace Ruba {
class Graphics;
class RubaImage;
} // namespace Ruba

// Cuts the frames once; later calls do nothing while frames exist. No picture, no frames.
void LoadProgressFrames();

// The back picture when given, then the frame of the fraction (0..1: frame 0 to 30), both
// drawn through an identity transform at (x, y). Before the frames are cut nothing is drawn.
void DrawProgressFrame(Ruba::Graphics& graphics, float x, float y, float fraction,
                       const CImageEntry* back = nullptr);

// The back picture centred on (x, y), then the fraction's share of the fill picture from its
// left edge (an even number of pixels) over it.
void DrawProgressBar(Ruba::Graphics& graphics, float x, float y, const CImageEntry& back,
                     const CImageEntry& fill, float fraction);

// Whether the pixel (px, py) lies in the slice from..to degrees around (cx, cy). Angles run
// clockwise on the screen from the left (left 0, up 90, right 180, down 270) and have offset
// added; the centre itself counts as 90 degrees.
bool IsPointInSector(float px, float py, float cx, float cy, float from, float to, float offset);

// Every pixel outside the slice around the image's centre becomes transparent.
void MaskImageToSector(Ruba::RubaImage* image, float from, float to, float offset);

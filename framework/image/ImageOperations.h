#pragma once
// Images made from files or other images, and changes to an image's pixels in place. The
// pixel operations work on RubaImage::GetBits (decoded on demand) and leave the pixels
// flagged changed, so that the surface shows them at its next use. Every image returned
// belongs to the caller.
#include <string>

#include "framework/math/Color.h"

namespace Ruba {
class RubaImage;
}

Ruba::RubaImage* LoadImageFile(const std::string& path, bool withAlpha);
Ruba::RubaImage* LoadImageFileWide(const std::u16string& path, bool withAlpha);
Ruba::RubaImage* CloneImage(Ruba::RubaImage* image);

// Each channel times the colour's matching component: / 256 when every component is at most
// 255 (255 darkens by one step), else / 255 clamped to 255.
void MultiplyImageColor(Ruba::RubaImage* image, const Color& color);
// Left to right.
void MirrorImage(Ruba::RubaImage* image);
// Upside down.
void FlipImage(Ruba::RubaImage* image);
// Turns the hue by shift / 256 of the colour circle; lightness, saturation and alpha stay.
void ShiftImageHue(Ruba::RubaImage* image, int shift);
bool ScaleImage(Ruba::RubaImage* image, float scaleX, float scaleY);
// 90 turns a quarter counter-clockwise on the screen, 270 clockwise.
bool RotateImage(Ruba::RubaImage* image, int degrees);

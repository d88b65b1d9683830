#pragma once
// Direct changes to an image's pixels (32 bits each in the engine-image layout: red in the
// low byte, alpha in the top one); each tells the image that its pixels changed, so its
// texture is built again before the next draw.
#include <cstdint>

namespace Ruba {
class RubaImage;
}

// Every pixel becomes the colour of the four values (an image with a size but no pixels yet
// gets them). Nothing for an empty image.
void FillImageColor(Ruba::RubaImage* image, int alpha, int red, int green, int blue);
// The pixel's alpha byte is replaced; nothing outside the image or without pixels.
void SetPixelAlpha(Ruba::RubaImage* image, int column, int row, int alpha);

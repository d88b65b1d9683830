#pragma once
// The bubbles that name what the pointer rests on in the menus: a one-row info panel with a
// line of the hint font, centred over the thing, faded in while the pointer is on it and out
// once it has left.
#include <string>

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

// The bubble's strength one step of dt seconds on, toward full while the pointer is inside and
// toward below nothing otherwise; a bubble shows while its strength is above 0.
float StepHintBubble(float strength, bool inside, float dt);

// The bubble at that strength, its panel centred on centreX from top down, the text in it. The
// caller has set the draw mode and turned colourised images on; the colour is left at the
// bubble's fade. A missing font draws the panel alone.
void DrawHintBubble(Ruba::Graphics& graphics, Ruba::ImageFont* font, const std::u16string& text,
                    float strength, float centreX, float top);

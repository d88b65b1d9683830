/*
 * Draws one stored frame of a person at a fixed map spot. Draw only reads alpha and never lowers
 * it, so the fading is up to whoever holds the image.
 */
#include "game/world/persons/CPersonBackAlpha.h"

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/tuning/GameSettings.h"

CPersonBackAlpha::CPersonBackAlpha(const CImageEntry& picture, float atX, float atY, float mirrorX,
                                   float scaling, int shift)
    : frame(picture), alpha(gTailStartAlpha), x(atX), y(atY), mirror(mirrorX), scale(scaling),
      drawShift(shift) {}

void CPersonBackAlpha::Draw(Ruba::Graphics& graphics) {
    if (!frame.image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(true);
    // Clamped first, so an alpha outside 0 to 1 still gives a colour byte; 0.5 becomes 127.
    graphics.SetColor(Color(255, 255, 255, TruncateToInt(ClampToRange(alpha, 0.0f, 1.0f) * 255.0f)));
    graphics.SetLinearFilter(false);
    Ruba::Transform transform;
    transform.Scale(scale * mirror, scale);
    // The trail stays where the person was on the map: no scene shift.
    const float drawX = static_cast<float>(TruncateToInt(static_cast<float>(frame.shiftX) * mirror + x));
    const float drawY = static_cast<float>(
        TruncateToInt(y - static_cast<float>(drawShift) + static_cast<float>(frame.shiftY)));
    graphics.DrawImageTransformedPart(frame.image, transform, frame.frameRect, drawX, drawY);
    // Colorizing is a setting of the shared graphics object; left on, it would tint whatever is
    // drawn next.
    graphics.SetColorizeImages(false);
}

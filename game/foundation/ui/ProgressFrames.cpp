/*
 * Draws a round progress indicator from frames prepared in advance, and a horizontal bar by
 * cropping its fill picture. Loading copies the source picture, clones it once per slice and
 * clears the alpha outside a growing sector; the sector test works on angles around the image
 * centre. The frames live in the shared gProgressFrames, so LoadProgressFrames has to run before
 * the indicator can show.
 */
#include "game/foundation/ui/ProgressFrames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/image/ImageOperations.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Transform.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/ui/ImagePixels.h"
#include "game/foundation/ui/InfoPanels.h"

namespace {

// Thirty steps of 12 degrees; the whole picture follows as one more frame.
constexpr int kSlices = 30;
constexpr double kPi = 3.14159265358979323846;

// A copy of the entry's picture alone (an atlas cell is cut out of its sheet).
std::unique_ptr<Ruba::RubaImage> CopyPicture(const CImageEntry& entry) {
    if (entry.image == nullptr)
        return nullptr;
    const IntRect rect = GetEntryRect(entry);
    if (rect.x == 0 && rect.y == 0 && rect.width == entry.image->GetWidth() &&
        rect.height == entry.image->GetHeight())
        return std::unique_ptr<Ruba::RubaImage>(CloneImage(entry.image));
    const uint32_t* bits = entry.image->GetBits();
    // The cell must lie fully inside its sheet, or the row copies below would read outside the
    // pixels.
    if (bits == nullptr || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > entry.image->GetWidth() || rect.y + rect.height > entry.image->GetHeight())
        return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    // Copied row by row because a row of the sheet may be wider than a row of the cell.
    for (int row = 0; row < rect.height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * static_cast<size_t>(rect.width)],
                    bits + static_cast<size_t>(rect.y + row) * static_cast<size_t>(entry.image->GetWidth()) +
                        static_cast<size_t>(rect.x),
                    static_cast<size_t>(rect.width) * sizeof(uint32_t));
    auto copy = std::make_unique<Ruba::RubaImage>();
    copy->SetBits(pixels.data(), rect.width, rect.height);
    return copy;
}

} // namespace

void LoadProgressFrames() {
    if (!gProgressFrames.empty())
        return;
    const CImageEntry entry = CImageSource::Get().GetImage("images/hud/progress_full_2", true, true, false);
    std::unique_ptr<Ruba::RubaImage> picture = CopyPicture(entry);
    if (!picture)
        return;
    for (int k = 0; k < kSlices; ++k) {
        // Masking destroys alpha, so each frame starts from a new clone of the untouched picture.
        std::unique_ptr<Ruba::RubaImage> frame(CloneImage(picture.get()));
        // The offset of -90 turns the angles so that 0 is straight up. Frame 7 keeps 0 to 84
        // degrees; frame 0 keeps at most the line straight up and the centre.
        MaskImageToSector(frame.get(), 0.0f, static_cast<float>(k * 360 / kSlices), -90.0f);
        gProgressFrames.push_back(std::move(frame));
    }
    // Moved in last, since the loop still clones from it, and so it gets the highest index.
    gProgressFrames.push_back(std::move(picture));
}

void DrawProgressFrame(Ruba::Graphics& graphics, float x, float y, float fraction, const CImageEntry* back) {
    const int count = static_cast<int>(gProgressFrames.size());
    if (count == 0)
        return;
    // NaN is caught first because clamp would let it through, and converting it to an integer is
    // undefined.
    const float clamped = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    // Rounds to the nearest frame: with 31 frames, 0.5 gives 15.5 and so frame 15. The full
    // picture appears from about 0.983 on.
    const int index = std::min(static_cast<int>(clamped * static_cast<float>(count - 1) + 0.5f), count - 1);
    Ruba::Transform identity;
    if (back != nullptr && back->image != nullptr)
        graphics.DrawImageTransformedPart(back->image, identity, GetEntryRect(*back), x, y);
    graphics.DrawImageTransformed(gProgressFrames[static_cast<size_t>(index)].get(), identity, x, y);
}

void DrawProgressBar(Ruba::Graphics& graphics, float x, float y, const CImageEntry& back,
                     const CImageEntry& fill, float fraction) {
    const IntRect backRect = GetEntryRect(back);
    const int left = static_cast<int>(x - static_cast<float>(backRect.width / 2));
    const int top = static_cast<int>(y - static_cast<float>(backRect.height / 2));
    DrawEntryAt(graphics, back, left, top);
    if (fill.image == nullptr)
        return;
    const IntRect fillRect = GetEntryRect(fill);
    const float clamped = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    // Half of a 75 pixel fill is 37, made even as 36; a full bar of that width shows 74.
    int width = static_cast<int>(clamped * static_cast<float>(fillRect.width));
    if (width % 2 != 0)
        --width;
    if (width <= 0)
        return;
    // Source and target have the same size, so the fill is cropped and not stretched. It shares
    // the back picture's top-left corner.
    graphics.DrawImageRect(fill.image, IntRect(left, top, width, fillRect.height),
                           IntRect(fillRect.x, fillRect.y, width, fillRect.height));
}

bool IsPointInSector(float px, float py, float cx, float cy, float from, float to, float offset) {
    const CVector2 n = CVector2(px - cx, py - cy).Normalized();
    // The cosine of the angle to the leftward direction. Rounding can push it slightly past 1,
    // where acos would give NaN.
    const double cosine = std::clamp(-static_cast<double>(n.x), -1.0, 1.0);
    double angle = std::acos(cosine) * 180.0 / kPi;
    // The arc cosine covers just 0 to 180, and y grows downward, so points below the centre take
    // the other half: straight down gives 90, turned into 270.
    if (n.y > 0.0f)
        angle = 360.0 - angle;
    angle += static_cast<double>(offset);
    if (!std::isfinite(angle))
        return false;
    // Into [0, 360]: a whole turn above stays 360, a whole turn below becomes 0.
    if (angle > 360.0) {
        // An angle of 400 becomes 40, and 720 becomes 360.
        angle = std::fmod(angle, 360.0);
        if (angle == 0.0)
            angle = 360.0;
    } else if (angle < 0.0) {
        // The remainder keeps its negative sign, so -90 becomes 270 after the turn is added.
        angle = std::fmod(angle, 360.0) + 360.0;
        if (angle == 360.0)
            angle = 0.0;
    }
    // Both ends belong to the slice. It cannot run across 0: from 350 to 10 matches nothing.
    return static_cast<double>(from) <= angle && angle <= static_cast<double>(to);
}

void MaskImageToSector(Ruba::RubaImage* image, float from, float to, float offset) {
    if (image == nullptr || image->GetBits() == nullptr)
        return;
    const float cx = static_cast<float>(image->GetWidth()) * 0.5f;
    const float cy = static_cast<float>(image->GetHeight()) * 0.5f;
    // Pixels are tested by their column and row, not their middles. Those outside lose their alpha
    // but keep their colour bytes; those inside stay as they were.
    for (int row = 0; row < image->GetHeight(); ++row)
        for (int column = 0; column < image->GetWidth(); ++column)
            if (!IsPointInSector(static_cast<float>(column), static_cast<float>(row), cx, cy, from, to,
                                 offset))
                SetPixelAlpha(image, column, row, 0);
}

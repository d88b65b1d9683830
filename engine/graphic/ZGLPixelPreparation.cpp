/*
 * Clips a picture rectangle against the picture and the target, then writes it out with its final
 * alpha. Pictures with neither alpha nor mask are copied row by row. Others take two passes: the
 * first works out the alpha of the whole rectangle, the second writes the pixels and recolours the
 * transparent ones, for which it needs the alpha of neighbours further right and below.
 */
#include "engine/graphic/ZGLPixelPreparation.h"

#include <algorithm>
#include <vector>

namespace ZGLPixelPreparation {
namespace {

constexpr uint32_t kColorBits = 0x00FFFFFFu;

// Neighbours in the order they are asked for their colour: below; above, above-left,
// above-right; below-left; below-right; left; right.
constexpr int kNeighbours[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};

} // namespace

void prepare(const Source& source, int x1, int y1, int x2, int y2, const Target& target, int tx, int ty) {
    if (!source.pixels || !target.pixels)
        return;
    // The part of the rectangle that lies in the picture and lands in the target.
    const int left = std::max({x1, 0, x1 - tx});
    const int top = std::max({y1, 0, y1 - ty});
    // Source column x lands in target column tx + x - x1. With x1 = 10, tx = -3 and a target 8
    // wide, the limit is 21: column 20 lands in column 7, the last one.
    const int right = std::min({x2, source.width, x1 + target.width - tx});
    const int bottom = std::min({y2, source.height, y1 + target.height - ty});
    if (right <= left || bottom <= top)
        return;
    const int w = right - left;
    const int h = bottom - top;
    auto out = [&](int x, int y) -> uint32_t& {
        return target.pixels[static_cast<size_t>(ty + y - y1) * static_cast<size_t>(target.width) +
                             static_cast<size_t>(tx + x - x1)];
    };
    auto in = [&](int x, int y) {
        return source
            .pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width) + static_cast<size_t>(x)];
    };
    // A colour key has no effect on this path; it is applied only with an alpha channel or a mask.
    if (!source.alpha && !source.mask) {
        for (int y = top; y < bottom; ++y)
            std::copy_n(&source.pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width) + left], w,
                        &out(left, y));
        return;
    }
    // The alpha of each pixel of the rectangle, after the mask and the colour key.
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    auto alphaAt = [&](int x, int y) -> uint8_t& {
        return alpha[static_cast<size_t>(y - top) * static_cast<size_t>(w) + static_cast<size_t>(x - left)];
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t pixel = in(x, y);
            uint32_t a = pixel >> 24;
            // The mask replaces the picture's own alpha: a mask pixel 0x00008000 gives 128. No
            // mask height is passed, so the mask must cover the rows used.
            if (source.mask)
                a = (source.mask[static_cast<size_t>(y) * static_cast<size_t>(source.maskWidth) +
                                 static_cast<size_t>(x)] >>
                     8) &
                    0xFFu;
            if (source.colorKeyOn && (pixel & kColorBits) == source.colorKey)
                a = 0;
            alphaAt(x, y) = static_cast<uint8_t>(a);
        }
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint8_t a = alphaAt(x, y);
            uint32_t color = in(x, y) & kColorBits;
            if (a == 0) {
                // The first neighbour that is not fully transparent wins; an alpha of 1 is enough.
                // Colours are read from the source, so they spread by one pixel only, and a pixel
                // with no such neighbour keeps its own colour.
                for (const auto& n : kNeighbours) {
                    const int nx = x + n[0];
                    const int ny = y + n[1];
                    if (nx < left || nx >= right || ny < top || ny >= bottom || alphaAt(nx, ny) == 0)
                        continue;
                    color = in(nx, ny) & kColorBits;
                    break;
                }
            }
            out(x, y) = color | static_cast<uint32_t>(a) << 24;
        }
    }
}

} // namespace ZGLPixelPreparation

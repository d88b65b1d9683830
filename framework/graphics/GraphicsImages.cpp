// Image drawing: every form ends in one quadrilateral on the image's surface (the two matrix
// cores) or, for the nine-cell box, in one batch of textured triangles.
#include <cmath>

#include "engine/graphic/ZGraphic.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Matrix3x3.h"
#include "framework/math/Transform.h"

namespace Ruba {

namespace {

IntRect wholeImage(RubaImage* image) {
    return IntRect(0, 0, image->GetWidth(), image->GetHeight());
}

// Halves of a size in integer division, as the placements use them.
float half(int size) {
    // An odd size loses its half pixel: 5 gives 2.0, not 2.5.
    return static_cast<float>(size / 2);
}

// trunc(v) for a position, kept inside the int range.
int truncated(float v) {
    // Written as a negated comparison so that NaN lands here too and becomes 0. Casting NaN or an
    // out-of-range float to int is undefined, hence the checks before the cast.
    if (!(v > -2147483520.0f))
        return v != v ? 0 : -2147483647 - 1;
    // 2147483520 is the largest float below 2^31, so whatever reaches the cast fits in an int.
    if (v >= 2147483520.0f)
        return 2147483647;
    return static_cast<int>(v);
}

// Scales the source's size onto the destination's (a source without width or height draws
// nothing; it is not divided by) and moves to the destination's centre.
void stretchOnto(Transform& t, const IntRect& destination, const IntRect& source) {
    // Equal sizes skip the scaling. The division is done in float, so a 32-pixel source on a
    // 48-pixel destination scales by 1.5 rather than 1.
    if ((destination.width != source.width || destination.height != source.height) && source.width != 0 &&
        source.height != 0)
        t.Scale(static_cast<float>(destination.width) / static_cast<float>(source.width),
                static_cast<float>(destination.height) / static_cast<float>(source.height));
    // Must follow the scaling, or the offset would be scaled as well. For a 10x10 source on 20x30,
    // the corner (-5, -5) scales to (-10, -15) and the move by (10, 15) brings it to (0, 0), the
    // destination's top-left.
    t.Translate(half(destination.width), half(destination.height));
}

} // namespace

// Draws the part as one quadrilateral: its corners are laid out around the origin, mapped through
// the matrix, moved to the position and paired with the matching source corners. Callers rule out
// a null image beforehand, because it is dereferenced at once.
void Graphics::drawImageQuad(RubaImage* image, const Matrix3x3& matrix, double sx, double sy, double sw,
                             double sh, float x, float y) {
    // Sets the render target, view transform and clip before the blit; it runs even when the part
    // turns out empty.
    PrepareDraw();
    ZGraphic* surface = image->GetTexture();
    // The part is clamped on the right and at the bottom only.
    const double width = image->GetWidth();
    const double height = image->GetHeight();
    // In an image 100 wide, a part at 90 with width 20 is cut to 10. A part starting at 120 gets
    // -20, which the size test below rejects.
    if (sx + sw > width)
        sw = width - sx;
    if (sy + sh > height)
        sh = height - sy;
    // The context's translation joins the position, not the matrix, so a rotation or scale in the
    // matrix does not affect it.
    x += mTranslateX;
    y += mTranslateY;
    // The negated comparisons turn away zero, negative and NaN sizes alike.
    if (surface == nullptr || !(sw > 0.0) || !(sh > 0.0))
        return;
    // Colour, blend mode and filtering are set on the surface itself, so they are renewed for each
    // draw; otherwise settings from an earlier draw of the same image would carry over.
    applyImageStates(surface, image);
    const float hw = static_cast<float>(sw * 0.5);
    const float hh = static_cast<float>(sh * 0.5);
    // Top-left, top-right, bottom-right, bottom-left. The source corners in the blit call follow
    // the same order; changing only one of them would twist or flip the picture.
    const Point2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Point2 d[4];
    for (int i = 0; i < 4; ++i) {
        // The matrix sees corners centred on the origin, so it turns and scales the part about its
        // own centre. The position is added only afterwards.
        d[i] = matrix.TransformPoint(corners[i]);
        d[i].x += x;
        d[i].y += y;
    }
    const float x1 = static_cast<float>(sx), y1 = static_cast<float>(sy);
    const float x2 = static_cast<float>(sx + sw), y2 = static_cast<float>(sy + sh);
    surface->blitArbitraryQuad(x1, y1, x2, y1, x2, y2, x1, y2, d[0].x, d[0].y, d[1].x, d[1].y, d[2].x, d[2].y,
                               d[3].x, d[3].y);
}

// Takes fractional source rectangles; the integer core below differs only in the type of its
// rectangles.
void Graphics::DrawImageMatrixPart(RubaImage* image, const Matrix3x3& matrix, const DoubleRect& source,
                                   const DoubleRect& /*destination*/, float x, float y) {
    if (image == nullptr)
        return;
    drawImageQuad(image, matrix, source.x, source.y, source.width, source.height, x, y);
}

void Graphics::DrawImageMatrixRect(RubaImage* image, const Matrix3x3& matrix, const IntRect& source,
                                   const IntRect& /*destination*/, float x, float y) {
    if (image == nullptr)
        return;
    drawImageQuad(image, matrix, source.x, source.y, source.width, source.height, x, y);
}

void Graphics::DrawImageMatrixAt(RubaImage* image, const Matrix3x3& matrix, const IntRect& part, float x,
                                 float y) {
    if (image == nullptr)
        return;
    // The rectangle only fills the core's unused destination argument. Drawing uses the
    // untruncated x and y, so fractional positions are kept.
    DrawImageMatrixRect(image, matrix, part, IntRect(truncated(x), truncated(y), part.width, part.height), x,
                        y);
}

void Graphics::DrawImageMatrix(RubaImage* image, const Matrix3x3& matrix, float x, float y) {
    if (image == nullptr)
        return;
    const IntRect whole = wholeImage(image);
    DrawImageMatrixRect(image, matrix, whole, IntRect(truncated(x), truncated(y), whole.width, whole.height),
                        x, y);
}

void Graphics::DrawImageStretched(RubaImage* image, int x, int y, int width, int height) {
    if (image == nullptr)
        return;
    DrawImageRect(image, IntRect(x, y, width, height), wholeImage(image));
}

// Works like the integer form, but takes the destination's half size in floating point: a width of
// 5 is centred at 2.5, not 2.
void Graphics::DrawImageRectF(RubaImage* image, const DoubleRect& destination, const DoubleRect& source) {
    if (image == nullptr)
        return;
    PrepareDraw();
    Transform t;
    // A source without width or height is not divided by; the quadrilateral step then rejects it
    // as empty.
    if ((destination.width != source.width || destination.height != source.height) && source.width != 0.0 &&
        source.height != 0.0)
        t.Scale(static_cast<float>(destination.width / source.width),
                static_cast<float>(destination.height / source.height));
    t.Translate(static_cast<float>(destination.width * 0.5), static_cast<float>(destination.height * 0.5));
    DrawImageMatrixPart(image, t.GetMatrix(), source, destination, static_cast<float>(destination.x),
                        static_cast<float>(destination.y));
}

void Graphics::DrawImageRect(RubaImage* image, const IntRect& destination, const IntRect& source) {
    if (image == nullptr)
        return;
    PrepareDraw();
    Transform t;
    // For a 32x32 source on a 64x32 destination at (100, 50) this scales by (2, 1) and moves by
    // (32, 16). The corner (-16, -16) becomes (-32, -16), then (0, 0), and the position puts it at
    // (100, 50).
    stretchOnto(t, destination, source);
    DrawImageMatrixRect(image, t.GetMatrix(), source, destination, static_cast<float>(destination.x),
                        static_cast<float>(destination.y));
}

void Graphics::DrawImagePartAt(RubaImage* image, int x, int y, const IntRect& part) {
    if (image == nullptr)
        return;
    DrawImagePartAtF(image, static_cast<float>(x), static_cast<float>(y), part);
}

void Graphics::DrawImageAt(RubaImage* image, int x, int y) {
    if (image == nullptr)
        return;
    DrawImageAtF(image, static_cast<float>(x), static_cast<float>(y));
}

void Graphics::DrawImagePartAtF(RubaImage* image, float x, float y, const IntRect& part) {
    if (image == nullptr)
        return;
    Transform t;
    // Undoes the centring of the part: for 16x8 the corner (-8, -4) moves by (8, 4) to (0, 0), so
    // the position marks the top-left.
    t.Translate(half(part.width), half(part.height));
    DrawImageMatrixAt(image, t.GetMatrix(), part, x, y);
}

void Graphics::DrawImageAtF(RubaImage* image, float x, float y) {
    if (image == nullptr)
        return;
    DrawImagePartAtF(image, x, y, wholeImage(image));
}

// Cuts source and destination into a 3x3 grid and draws it as 18 triangles. Corner cells keep
// their source size, and the cells between them take up the remaining width and height.
void Graphics::DrawImageBox(const IntRect& source, const IntRect& destination, RubaImage* image) {
    if (source.width < 1 || source.height < 1 || image == nullptr)
        return;
    PrepareDraw();
    const float imageWidth = static_cast<float>(image->GetWidth());
    const float imageHeight = static_cast<float>(image->GetHeight());
    // The image's size divides the texture coordinates below, so an image without width or height
    // stops here.
    if (!(imageWidth > 0.0f) || !(imageHeight > 0.0f))
        return;
    // Dividing by 3.0 keeps the fraction: a source 32 wide has corners about 10.67 wide, not 10.
    const float a = static_cast<float>(source.width / 3.0);
    const float b = static_cast<float>(source.height / 3.0);
    // The translation is added here because these vertices do not pass through drawImageQuad,
    // which adds it for the other forms.
    const float dx = static_cast<float>(destination.x) + mTranslateX;
    const float dy = static_cast<float>(destination.y) + mTranslateY;
    const float dw = static_cast<float>(destination.width);
    const float dh = static_cast<float>(destination.height);
    // With a source 30 wide and a destination 100 wide at 0, the edges are 0, 10, 90 and 100: the
    // corners stay 10 wide and the middle stretches from 10 to 80.
    const float columns[4] = {dx, dx + a, dx + dw - a, dx + dw};
    const float rows[4] = {dy, dy + b, dy + dh - b, dy + dh};
    const float sx = static_cast<float>(source.x);
    const float sy = static_cast<float>(source.y);
    const float sw = static_cast<float>(source.width);
    const float sh = static_cast<float>(source.height);
    // Pixel edges as fractions of the whole image, not of the source part. The same 30-wide source
    // at 0 in an image 60 wide gives 0, 1/6, 1/3 and 1/2.
    const float us[4] = {sx / imageWidth, (sx + a) / imageWidth, (sx + sw - a) / imageWidth,
                         (sx + sw) / imageWidth};
    const float vs[4] = {sy / imageHeight, (sy + b) / imageHeight, (sy + sh - b) / imageHeight,
                         (sy + sh) / imageHeight};
    // The tint travels in the vertices; opaque white stands for no tint.
    const uint32_t color = mColorizeImages ? mColor.ToARGB() : 0xFFFFFFFFu;
    // Nine cells of two triangles with three vertices each make 54. A different grid needs this
    // size and the triangle count passed below changed together.
    TexturedVertex vertices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const TexturedVertex topLeft{columns[column], rows[row], us[column], vs[row], color};
            const TexturedVertex topRight{columns[column + 1], rows[row], us[column + 1], vs[row], color};
            const TexturedVertex bottomLeft{columns[column], rows[row + 1], us[column], vs[row + 1], color};
            const TexturedVertex bottomRight{columns[column + 1], rows[row + 1], us[column + 1], vs[row + 1],
                                             color};
            // The two triangles share the diagonal from top-right to bottom-left and run in the
            // same winding direction.
            vertices[n++] = topLeft;
            vertices[n++] = topRight;
            vertices[n++] = bottomLeft;
            vertices[n++] = bottomLeft;
            vertices[n++] = topRight;
            vertices[n++] = bottomRight;
        }
    }
    DrawTexturedTriangles(image, vertices, 18);
}

void Graphics::DrawImageBoxFull(const IntRect& destination, RubaImage* image) {
    if (image == nullptr)
        return;
    DrawImageBox(wholeImage(image), destination, image);
}

void Graphics::DrawImageCelRect(RubaImage* image, const IntRect& destination, int column, int row) {
    if (image == nullptr)
        return;
    // The cel is stretched to the destination; the two cel draws below keep its own size.
    DrawImageRect(image, destination, image->GetCelRect(column, row));
}

void Graphics::DrawImageCel(RubaImage* image, int x, int y, int column, int row) {
    if (image == nullptr)
        return;
    DrawImagePartAtF(image, static_cast<float>(x), static_cast<float>(y), image->GetCelRect(column, row));
}

void Graphics::DrawImageAnimCel(RubaImage* image, int x, int y, int time) {
    if (image == nullptr)
        return;
    DrawImagePartAtF(image, static_cast<float>(x), static_cast<float>(y), image->GetAnimationCelRect(time));
}

void Graphics::DrawImageMirrorRect(RubaImage* image, const IntRect& destination, const IntRect& source,
                                   bool mirror) {
    if (image == nullptr)
        return;
    if (!mirror) {
        DrawImageRect(image, destination, source);
        return;
    }
    Transform t;
    // The flip comes first, while the part is still centred on the origin, so it swaps left and
    // right about the part's own middle. After the move to the destination's centre it would throw
    // the picture to the left of the position.
    t.Scale(-1.0f, 1.0f);
    stretchOnto(t, destination, source);
    DrawImageMatrixRect(image, t.GetMatrix(), source, destination, static_cast<float>(destination.x),
                        static_cast<float>(destination.y));
}

void Graphics::DrawImageMirrorPart(RubaImage* image, int x, int y, const IntRect& part, bool mirror) {
    if (image == nullptr)
        return;
    // The part keeps its own size.
    DrawImageMirrorRect(image, IntRect(x, y, part.width, part.height), part, mirror);
}

void Graphics::DrawImageMirror(RubaImage* image, int x, int y, bool mirror) {
    if (image == nullptr)
        return;
    DrawImageMirrorRect(image, IntRect(x, y, image->GetWidth(), image->GetHeight()), wholeImage(image),
                        mirror);
}

void Graphics::DrawImageRotatedAround(RubaImage* image, int x, int y, float angle, int centreX, int centreY,
                                      const IntRect* part) {
    if (image == nullptr)
        return;
    DrawImageRotatedAroundF(image, static_cast<float>(x), static_cast<float>(y), angle,
                            static_cast<float>(centreX), static_cast<float>(centreY), part);
}

void Graphics::DrawImageRotated(RubaImage* image, int x, int y, float angle, const IntRect* part) {
    if (image == nullptr)
        return;
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), angle, part);
}

void Graphics::DrawImageRotatedAroundF(RubaImage* image, float x, float y, float angle, float /*centreX*/,
                                       float /*centreY*/, const IntRect* part) {
    if (image == nullptr)
        return;
    // The part is copied, or replaced by the whole image, before its size is used for the
    // placement.
    const IntRect drawn = part != nullptr ? *part : wholeImage(image);
    Transform t;
    // Turning before moving keeps the part's centre fixed. In the opposite order the part would
    // swing around its top-left corner.
    t.RotateDegrees(angle);
    t.Translate(half(drawn.width), half(drawn.height));
    DrawImageMatrixAt(image, t.GetMatrix(), drawn, x, y);
}

void Graphics::DrawImageRotatedF(RubaImage* image, float x, float y, float angle, const IntRect* part) {
    if (image == nullptr)
        return;
    const IntRect drawn = part != nullptr ? *part : wholeImage(image);
    // Hands on the original part pointer, so a null one is resolved to the whole image again by
    // the callee.
    DrawImageRotatedAroundF(image, x, y, angle, static_cast<float>(drawn.width) * 0.5f,
                            static_cast<float>(drawn.height) * 0.5f, part);
}

void Graphics::DrawImageTransformedPart(RubaImage* image, Transform& transform, const IntRect& part, float x,
                                        float y) {
    if (image == nullptr)
        return;
    // No half-size move is added here, so the position marks the origin of the caller's transform.
    // With an identity transform, a 16x8 part at (100, 50) covers 92 to 108 across and 46 to 54
    // down.
    DrawImageMatrixAt(image, transform.GetMatrix(), part, x, y);
}

void Graphics::DrawImageTransformed(RubaImage* image, Transform& transform, float x, float y) {
    if (image == nullptr)
        return;
    // The same placement for the whole image: without a move in the transform, the image is
    // centred on (x, y).
    DrawImageMatrixAt(image, transform.GetMatrix(), wholeImage(image), x, y);
}

} // namespace Ruba

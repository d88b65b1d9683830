// Image-font drawing: every glyph of every active layer becomes a record of the shared pool,
// sorted into 256 buckets by draw order, then the buckets are drawn in order through the
// context's image draws. Nothing is allocated per glyph.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/system/ZLock.h"
#include "framework/fonts/ActiveFontLayer.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/FontLayer.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/ImageFontMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/system/FrameworkGlobals.h"

namespace Ruba {

// Records are used from the front, and each draw overwrites those of the draw before. They never
// move, so the bucket pointers and the next links can point straight into the array.
FontRenderCommand gFontRenderCommands[kFontRenderCommandCount];

namespace {

constexpr int kBucketCount = 256;

// The pool and the buckets are shared by every image font; the framework's image-font lock
// (gImageFontLock) keeps draws apart.
FontRenderCommand* gBucketFirst[kBucketCount];
// The tail of each bucket's list, so that a record is appended without walking the list and keeps
// its place after earlier ones.
FontRenderCommand* gBucketLast[kBucketCount];
// Which buckets hold records, one bit each: a string fills a few of the 256, and only those
// are walked and emptied.
uint64_t gBucketsUsed[kBucketCount / 64];

// Empties only the buckets marked in gBucketsUsed, so a bucket must never receive a record without
// its bit being set. Otherwise its old pointers would survive into the next string.
void clearBuckets() {
    for (int word = 0; word < kBucketCount / 64; ++word) {
        // bits & (bits - 1) drops the lowest set bit, so the loop runs once per used bucket. Bit 6
        // of word 1, for example, is bucket 64 + 6 = 70.
        for (uint64_t bits = gBucketsUsed[word]; bits != 0; bits &= bits - 1) {
            const int bucket = word * 64 + std::countr_zero(bits);
            gBucketFirst[bucket] = gBucketLast[bucket] = nullptr;
        }
        gBucketsUsed[word] = 0;
    }
}
// Index of the next free record. It goes back to 0 together with clearBuckets(), because reused
// records must not still be linked from a bucket.
int gCommandsUsed = 0;

// Scales one colour channel by the layer's multiplier and adds the layer's offset: add 10, mult
// 200, value 128 gives 10 + 25600 / 255 = 110. The product is formed in 64 bits so that large
// layer values do not overflow.
int component(int add, int mult, int value) {
    const long long c = static_cast<long long>(add) + static_cast<long long>(mult) * value / 255;
    // The top is held at 255, but the bottom only at the smallest int, so a negative result is
    // passed on as it is.
    return static_cast<int>(
        std::max<long long>(std::min<long long>(c, 255), std::numeric_limits<int>::min()));
}

} // namespace

// Fills the pool and the buckets and returns the pen position after the last character. It draws
// nothing, and the caller must hold the lock and have emptied the buckets first.
float ImageFont::queueGlyphs(float x, float y, const std::u16string& text, const Color& color,
                             std::vector<IntRect>* rects, float wave, bool fractional) {
    // The tint depends on the layer and the string's colour but not on the glyph, so it is worked
    // out once per layer and copied into each record below.
    for (const auto& active : layers_) {
        const FontLayer& layer = *active->base;
        active->drawColor = Color(component(layer.colorAdd.red, layer.colorMult.red, color.red),
                                  component(layer.colorAdd.green, layer.colorMult.green, color.green),
                                  component(layer.colorAdd.blue, layer.colorMult.blue, color.blue),
                                  component(layer.colorAdd.alpha, layer.colorMult.alpha, color.alpha));
    }
    const bool waving = wave > kNoWave;
    float pen = x;
    const size_t count = text.size();
    for (size_t i = 0; i < count; ++i) {
        const char16_t c = mapped(text[i]);
        // The following character is needed for the pair spacing. The last one has 0 here and gets
        // no spacing after it.
        const char16_t n = i + 1 < count ? mapped(text[i + 1]) : char16_t(0);
        // Where the next character starts: the furthest any layer takes this one.
        float end = fractional ? std::trunc(pen) : pen;
        for (const auto& active : layers_) {
            // The high byte of the character picks a block of 256 and the low byte the entry in
            // it: 0x0141 is entry 0x41 of block 1. A layer without that block adds neither a
            // record nor an advance.
            const ActiveFontLayer::GlyphBlock* glyphs = active->GetGlyphs(c >> 8);
            if (glyphs == nullptr)
                continue;
            // With the pool full no more records are made, and the pen moves no further than the
            // layers already queued have taken it.
            if (gCommandsUsed >= kFontRenderCommandCount)
                break;
            const ActiveFontLayer::Glyph& glyph = (*glyphs)[c & 0xFF];
            const int extra = n != 0 ? active->SpacingAfter(glyph, n) : 0;
            const float gx = pen + static_cast<float>(glyph.offsetX);
            const float gy = y - static_cast<float>(glyph.rise);

            FontRenderCommand& record = gFontRenderCommands[gCommandsUsed++];
            record.image = active->GetImage();
            record.x = gx;
            record.y = gy;
            record.source = (*active->GetBlock(c >> 8))[c & 0xFF];
            record.drawMode = active->base->drawMode;
            record.color = active->drawColor;
            record.next = nullptr;
            // Lifts characters within five places of the wave's centre along a sine: about 3 units
            // at the centre, about 2.1 at a distance of 2.5, and 0 at 5. Only the record moves;
            // the rectangle reported below keeps the unlifted gy.
            if (waving) {
                const float d = std::fabs(static_cast<float>(i) - wave);
                if (d <= 5.0f)
                    record.y -= 3.0f * std::sin((5.0f - d) * 1.5735f / 5.0f);
            }
            // A reference into gBucketLast, so that the assignment after the link updates the
            // bucket's tail itself.
            FontRenderCommand*& last = gBucketLast[glyph.bucket];
            if (last != nullptr) {
                last->next = &record;
            } else {
                gBucketFirst[glyph.bucket] = &record;
                // The upper bits of the bucket number select the word and the lower six the bit:
                // bucket 70 sets bit 6 of word 1.
                gBucketsUsed[glyph.bucket >> 6] |= uint64_t{1} << (glyph.bucket & 63);
            }
            last = &record;
            if (rects != nullptr)
                rects->push_back(
                    IntRect(TruncInt(gx), TruncInt(gy), record.source.width, record.source.height));
            float reach = pen + static_cast<float>(glyph.advance) + static_cast<float>(extra);
            if (fractional)
                reach = std::trunc(reach);
            // Layers share one pen, so the widest wins: from 10, reaches of 16 and 19 put the next
            // character at 19. As end starts at the pen, a negative advance cannot move it back.
            end = std::max(end, reach);
        }
        pen = end;
    }
    return pen;
}

// Draws what queueGlyphs left in the buckets and then restores the context's colour. The records
// stay in place until the next draw clears them.
void ImageFont::drawQueued(Graphics& graphics, bool fractional) {
    const Color saved = graphics.GetColor();
    graphics.SetLinearFilter(false);
    // The context's mode is the same before every record: each one puts it back.
    const int mode = graphics.GetDrawMode();
    const FontRenderCommand* previous = nullptr;
    auto drawRecord = [&](const FontRenderCommand& record) {
        // A draw mode of -1 means that the layer has none of its own and the context's mode
        // applies.
        if (record.drawMode != -1)
            graphics.SetDrawMode(record.drawMode);
        // Neighbouring records often share a colour, so it is set only when it changes, and for
        // the first record in any case.
        if (previous == nullptr || record.color != previous->color)
            graphics.SetColor(record.color);
        previous = &record;
        if (record.image != nullptr) {
            // An odd size is drawn one texel larger so that the glyph keeps to whole pixels.
            IntRect source = record.source;
            // Changes the local copy only: a width of 7 becomes 8 and 8 stays 8, while the record
            // keeps its true size.
            source.width += source.width & 1;
            source.height += source.height & 1;
            if (fractional)
                graphics.DrawImagePartAtF(record.image, record.x, record.y, source);
            else
                graphics.DrawImagePartAt(record.image, TruncInt(record.x), TruncInt(record.y), source);
        }
        if (record.drawMode != -1)
            graphics.SetDrawMode(mode);
    };
    // The buckets in order, each in the order its records came.
    for (int word = 0; word < kBucketCount / 64; ++word) {
        for (uint64_t bits = gBucketsUsed[word]; bits != 0; bits &= bits - 1) {
            const int bucket = word * 64 + std::countr_zero(bits);
            for (const FontRenderCommand* record = gBucketFirst[bucket]; record != nullptr;
                 record = record->next)
                drawRecord(*record);
        }
    }
    graphics.SetColor(saved);
}

void ImageFont::draw(Graphics& graphics, float x, float y, const std::u16string& text, const Color& color,
                     std::vector<IntRect>* rects, int* width, float wave, bool fractional) {
    // Held to the end of drawing, as the pool, the buckets and each layer's drawColor are all in
    // use until the last record is drawn.
    ZLockGuard guard(::gImageFontLock);
    clearBuckets();
    gCommandsUsed = 0;
    if (rects != nullptr)
        rects->clear();
    // Leaves before the context is touched, so there is no state to restore. The caller still gets
    // an empty rectangle list and a width of 0.
    if (!data_->IsLoaded()) {
        if (width != nullptr)
            *width = 0;
        return;
    }
    EnsurePrepared();
    // The record colours are meant to tint the glyph images, so colorizing is switched on for the
    // draw and the caller's setting is put back afterwards.
    const bool colorize = graphics.GetColorizeImages();
    graphics.SetColorizeImages(true);
    const float end = queueGlyphs(x, y, text, color, rects, wave, fractional);
    // The width is the pen's travel and not the extent of the glyph rectangles, cut toward zero:
    // from 10 to 42.7 gives 32.
    if (width != nullptr)
        *width = TruncInt(static_cast<double>(end) - static_cast<double>(x));
    drawQueued(graphics, fractional);
    graphics.SetColorizeImages(colorize);
}

void ImageFont::DrawString(Graphics& graphics, int x, int y, const std::u16string& text, const Color& color,
                           const IntRect& /*clip*/, std::vector<IntRect>* rects, int* width, float wave) {
    draw(graphics, static_cast<float>(x), static_cast<float>(y), text, color, rects, width, wave, false);
}

void ImageFont::DrawStringEx(Graphics& graphics, float x, float y, const std::u16string& text,
                             const Color& color, const IntRect& /*clip*/, std::vector<IntRect>* rects,
                             int* width) {
    // Passes kNoWave, so characters are never lifted here, and asks for fractional placement,
    // which hands the glyph positions to the context uncut.
    draw(graphics, x, y, text, color, rects, width, kNoWave, true);
}

void ImageFont::DrawString(Graphics& graphics, float x, float y, const std::u16string& text,
                           const Color& color, const IntRect& clip) {
    DrawStringEx(graphics, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringAt(Graphics& graphics, int x, int y, const std::u16string& text, float wave) {
    const Color color = graphics.GetColor();
    DrawString(graphics, x, y, text, color, graphics.GetClipRect(), nullptr, nullptr, wave);
}

} // namespace Ruba

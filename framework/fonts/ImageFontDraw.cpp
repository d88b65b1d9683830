// Image-font drawing: every glyph of every active layer becomes a record of the shared pool,
// sorted into 256 buckets by draw order, then the buckets are drawn in order through the
// context's image draws. Nothing is allocated per glyph.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/system/ZLock.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/FontLayer.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/ImageFontMath.h"
#include "framework/graphics/Graphics.h"

namespace Ruba {

FontRenderCommand gFontRenderCommands[kFontRenderCommandCount];

namespace {

constexpr int kBucketCount = 256;

// The pool and the buckets are shared by every image font; this lock keeps draws apart.
ZLock gImageFontLock;
FontRenderCommand* gBucketFirst[kBucketCount];
FontRenderCommand* gBucketLast[kBucketCount];
int gCommandsUsed = 0;

int component(int add, int mult, int value) {
    const long long c = static_cast<long long>(add) + static_cast<long long>(mult) * value / 255;
    return static_cast<int>(
        std::max<long long>(std::min<long long>(c, 255), std::numeric_limits<int>::min()));
}

} // namespace

float ImageFont::queueGlyphs(float x, float y, const std::u16string& text, const Color& color,
                             std::vector<IntRect>* rects, float wave, bool fractional) {
    float pen = x;
    const size_t count = text.size();
    for (size_t i = 0; i < count; ++i) {
        const char16_t c = mapped(text[i]);
        const char16_t n = i + 1 < count ? mapped(text[i + 1]) : char16_t(0);
        // Where the next character starts: the furthest any layer takes this one.
        float end = fractional ? std::trunc(pen) : pen;
        for (const auto& active : layers_) {
            const ActiveFontLayer::RectBlock* block = active->GetBlock(c >> 8);
            if (block == nullptr)
                continue;
            if (gCommandsUsed >= kFontRenderCommandCount)
                break;
            const FontLayer& layer = *active->base;
            const CharData& data = *layer.GetChar(c);
            const double f = active->factor;
            const float gx =
                pen + static_cast<float>(TruncInt((static_cast<double>(data.offsetX) + layer.offsetX) * f));
            const float gy =
                y - static_cast<float>(TruncInt((static_cast<double>(layer.ascent) - data.offsetY -
                                                 static_cast<double>(layer.offsetY)) *
                                                f));
            const int advance = TruncInt(data.width * f);
            const int extra =
                n != 0 ? TruncInt((static_cast<double>(layer.spacing) + data.GetKerning(n)) * f) : 0;

            FontRenderCommand& record = gFontRenderCommands[gCommandsUsed++];
            record.image = active->GetImage();
            record.x = gx;
            record.y = gy;
            record.source = (*block)[c & 0xFF];
            record.drawMode = layer.drawMode;
            record.color = Color(component(layer.colorAdd.red, layer.colorMult.red, color.red),
                                 component(layer.colorAdd.green, layer.colorMult.green, color.green),
                                 component(layer.colorAdd.blue, layer.colorMult.blue, color.blue),
                                 component(layer.colorAdd.alpha, layer.colorMult.alpha, color.alpha));
            record.next = nullptr;
            if (wave > kNoWave) {
                const float d = std::fabs(static_cast<float>(i) - wave);
                if (d <= 5.0f)
                    record.y -= 3.0f * std::sin((5.0f - d) * 1.5735f / 5.0f);
            }
            const long long order = static_cast<long long>(data.order) + layer.baseOrder;
            const int bucket = static_cast<int>(std::clamp<long long>(order + 128, 0, kBucketCount - 1));
            if (gBucketLast[bucket] != nullptr)
                gBucketLast[bucket]->next = &record;
            else
                gBucketFirst[bucket] = &record;
            gBucketLast[bucket] = &record;
            if (rects != nullptr)
                rects->push_back(
                    IntRect(TruncInt(gx), TruncInt(gy), record.source.width, record.source.height));
            float reach = pen + static_cast<float>(advance) + static_cast<float>(extra);
            if (fractional)
                reach = std::trunc(reach);
            end = std::max(end, reach);
        }
        pen = end;
    }
    return pen;
}

void ImageFont::drawQueued(Graphics& graphics, bool fractional) {
    const Color saved = graphics.GetColor();
    graphics.SetLinearFilter(false);
    for (int bucket = 0; bucket < kBucketCount; ++bucket) {
        for (const FontRenderCommand* record = gBucketFirst[bucket]; record != nullptr;
             record = record->next) {
            const int mode = graphics.GetDrawMode();
            if (record->drawMode != -1)
                graphics.SetDrawMode(record->drawMode);
            graphics.SetColor(record->color);
            if (record->image != nullptr) {
                // An odd size is drawn one texel larger so that the glyph keeps to whole pixels.
                IntRect source = record->source;
                source.width += source.width & 1;
                source.height += source.height & 1;
                if (fractional)
                    graphics.DrawImagePartAtF(record->image, record->x, record->y, source);
                else
                    graphics.DrawImagePartAt(record->image, TruncInt(record->x), TruncInt(record->y), source);
            }
            graphics.SetDrawMode(mode);
        }
    }
    graphics.SetColor(saved);
}

void ImageFont::draw(Graphics& graphics, float x, float y, const std::u16string& text, const Color& color,
                     std::vector<IntRect>* rects, int* width, float wave, bool fractional) {
    ZLockGuard guard(gImageFontLock);
    std::fill(std::begin(gBucketFirst), std::end(gBucketFirst), nullptr);
    std::fill(std::begin(gBucketLast), std::end(gBucketLast), nullptr);
    gCommandsUsed = 0;
    if (rects != nullptr)
        rects->clear();
    if (!data_->IsLoaded()) {
        if (width != nullptr)
            *width = 0;
        return;
    }
    EnsurePrepared();
    const bool colorize = graphics.GetColorizeImages();
    graphics.SetColorizeImages(true);
    const float end = queueGlyphs(x, y, text, color, rects, wave, fractional);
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

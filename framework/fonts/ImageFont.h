#pragma once
// A font built from an image-font descriptor. For its point size, scale and tags it picks the
// matching layers of its font data, prepares one active layer per layer (with the glyphs
// scaled into an image of their own when the sizes differ), computes the metrics, measures
// strings with kerning, and draws strings by stacking the glyphs of all active layers in
// draw order, each layer with its own offset, colour transform and draw mode.
//
// Drawing uses one process-wide pool of glyph records and 256 order buckets under one lock,
// so a draw allocates nothing per glyph.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/ActiveFontLayer.h"
#include "framework/fonts/Font.h"

namespace Ruba {

class FontData;
class FontLayer;
class MessageBoxHost;
class RubaImage;

// One glyph queued by a draw: where and how it is drawn, and the next glyph of its bucket.
struct FontRenderCommand {
    RubaImage* image = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    IntRect source;
    int drawMode = -1; // -1 leaves the context's mode
    Color color;
    FontRenderCommand* next = nullptr;
};

// The glyph records every image-font draw reuses from the start.
constexpr int kFontRenderCommandCount = 4096;
extern FontRenderCommand gFontRenderCommands[kFontRenderCommandCount];

class ImageFont : public Font {
public:
    // A wave position at or below this leaves every glyph on the line.
    static constexpr float kNoWave = -10.0f;

    // Reads the descriptor (errors go to the application's message boxes; null shows none)
    // and prepares the layers for the default point size.
    ImageFont(MessageBoxHost* application, const std::string& descriptorPath);
    // A font on font data already read, which it then shares.
    explicit ImageFont(FontData* data);
    // Shares the font data; the active layers are copied when the source is prepared.
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::u16string& text) override;
    int CharWidth(char16_t character) override;
    int CharWidthKern(char16_t character, char16_t previous) override;
    // DrawStringEx without a rectangle list or width.
    void DrawString(Graphics& graphics, float x, float y, const std::u16string& text, const Color& color,
                    const IntRect& clip) override;
    Font* Duplicate() override;

    // Rebuilds the active layers and the metrics for the point size, scale and tags.
    virtual void PrepareLayers();
    // Draws at integer positions; each glyph's rectangle (before the wave) is appended to the
    // list and the pen's travel stored in the width when they are given. Glyphs within five
    // places of the wave position rise by up to three pixels. The clip is not used: the
    // context clips.
    virtual void DrawString(Graphics& graphics, int x, int y, const std::u16string& text, const Color& color,
                            const IntRect& clip, std::vector<IntRect>* rects, int* width, float wave);
    // As DrawString at fractional positions, without a wave.
    virtual void DrawStringEx(Graphics& graphics, float x, float y, const std::u16string& text,
                              const Color& color, const IntRect& clip, std::vector<IntRect>* rects,
                              int* width);
    // In the context's colour and clip.
    virtual void DrawStringAt(Graphics& graphics, int x, int y, const std::u16string& text,
                              float wave = kNoWave);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    // Tags select layers; they are compared in upper case. False when already present.
    virtual bool AddTag(const std::string& tag);
    // False when not present.
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    // The define of that name in the descriptor, written back as text; empty when undefined.
    virtual std::u16string GetDefineText(const std::string& name);
    virtual void EnsurePrepared();

    FontData* GetFontData() const { return data_; }
    bool IsPrepared() const { return prepared_; }
    double GetScale() const { return scale_; }
    const std::vector<std::unique_ptr<ActiveFontLayer>>& GetActiveLayers() const { return layers_; }

    // The largest glyph image a layer is scaled into; a layer that would need more draws
    // nothing (and says so in the trace).
    static constexpr long long kMaxPreparedSide = 16384;
    static constexpr long long kMaxPreparedPixels = 1LL << 24;

private:
    // Queues the string's glyphs in the record pool and the order buckets and returns where
    // the pen ends. Whole-pixel pens (integer draws) or fractional ones.
    float queueGlyphs(float x, float y, const std::u16string& text, const Color& color,
                      std::vector<IntRect>* rects, float wave, bool fractional);
    void drawQueued(Graphics& graphics, bool fractional);
    void draw(Graphics& graphics, float x, float y, const std::u16string& text, const Color& color,
              std::vector<IntRect>* rects, int* width, float wave, bool fractional);
    // A code below 256 through the font data's character map.
    char16_t mapped(char16_t c) const { return c < 256 ? static_cast<char16_t>((*charMap_)[c]) : c; }
    // The active layer for a layer of the font data, with the scaled glyph image when the
    // sizes differ; null when the layer does not apply.
    std::unique_ptr<ActiveFontLayer> makeActiveLayer(const FontLayer& layer, bool& first);

    FontData* data_ = nullptr;
    const std::array<uint8_t, 256>* charMap_ = nullptr;
    int pointSize_ = 0;
    std::vector<std::u16string> tags_;
    bool prepared_ = false;
    std::vector<std::unique_ptr<ActiveFontLayer>> layers_;
    double scale_ = 1.0;
};

} // namespace Ruba

/*
 * Stands in for the screen in widget tests. The drawing overrides, and AddText for the font, go
 * through one private helper that appends an entry to the public log, so entries keep the drawing
 * order. Text arrives indirectly: a widget calls the font, and the font finds the recorder behind
 * the Graphics reference.
 */
#pragma once
// A drawing context that records fills, outlines, images and texts with the colour, the
// image tinting and the clip rectangle they were drawn under (and draws nothing), and an
// image font of fixed metrics whose texts land in the same log.
#include <string>
#include <vector>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/IntRect.h"

namespace screentest {

struct ClippedCall {
    enum Kind { kFill, kOutline, kImage, kText };
    Kind kind = kFill;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Color color;
    bool colorize = false;
    IntRect clip;
    // Set for kImage entries only and not owned, so it is valid just as long as the image lives.
    const Ruba::RubaImage* image = nullptr;
    std::u16string text;
};

class ClipRecordingGraphics : public Ruba::Graphics {
public:
    std::vector<ClippedCall> calls;

    void FillRect(int x, int y, int width, int height) override {
        Add(ClippedCall::kFill, x, y, width, height);
    }
    void DrawRect(int x, int y, int width, int height) override {
        Add(ClippedCall::kOutline, x, y, width, height);
    }
    // Takes the size from the image itself, so the pointer must not be null.
    void DrawImageAt(Ruba::RubaImage* image, int x, int y) override {
        Add(ClippedCall::kImage, x, y, image->GetWidth(), image->GetHeight());
        calls.back().image = image;
    }
    void AddText(const std::u16string& text, int x, int y) {
        Add(ClippedCall::kText, x, y, 0, 0);
        calls.back().text = text;
    }
    std::vector<ClippedCall> Of(ClippedCall::Kind kind) const {
        std::vector<ClippedCall> out;
        for (const auto& call : calls)
            if (call.kind == kind)
                out.push_back(call);
        return out;
    }

private:
    // Copies the state at the moment of the call, so a later colour or clip change leaves earlier
    // entries alone. Coordinates are logged as passed, with no translation added.
    void Add(ClippedCall::Kind kind, int x, int y, int width, int height) {
        ClippedCall call;
        call.kind = kind;
        call.x = x;
        call.y = y;
        call.width = width;
        call.height = height;
        call.color = mColor;
        call.colorize = mColorizeImages;
        call.clip = GetClipRect();
        calls.push_back(call);
    }
};

// Every character is 10 pixels wide; the height is 20 and the ascent 15.
class MetricFont : public Ruba::ImageFont {
public:
    static constexpr int kCharWidth = 10;
    static constexpr int kHeight = 20;
    static constexpr int kAscent = 15;

    MetricFont() : Ruba::ImageFont(new Ruba::FontData()) {}
    // Counts UTF-16 units: "line0" is 50 pixels wide, and a surrogate pair would count as 20.
    int StringWidth(const std::u16string& text) override {
        return kCharWidth * static_cast<int>(text.size());
    }
    int GetAscent() override { return kAscent; }
    int GetHeight() override { return kHeight; }
    // Logs y as passed, without taking off the ascent. With another kind of Graphics the cast
    // gives null and the text is dropped silently.
    void DrawStringAt(Ruba::Graphics& graphics, int x, int y, const std::u16string& text, float) override {
        if (auto* recording = dynamic_cast<ClipRecordingGraphics*>(&graphics))
            recording->AddText(text, x, y);
    }
};

// Has a size but no pixels, which is enough for tests of centring and thumb length.
class BlankImage : public Ruba::RubaImage {
public:
    BlankImage(int width, int height) : mW(width), mH(height) {}
    int GetWidth() override { return mW; }
    int GetHeight() override { return mH; }

private:
    int mW;
    int mH;
};

} // namespace screentest

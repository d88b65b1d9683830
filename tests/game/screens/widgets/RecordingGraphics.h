#pragma once
// Test doubles for the game's widgets: a drawing context that records every image, rectangle
// and text drawn with the state it was drawn in (and draws nothing), an image of a given size
// without pixels, and an image font of fixed metrics that records its texts into the same log.
#include <string>
#include <vector>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"

namespace screentest {

struct DrawCall {
    enum Kind { kImage, kImagePart, kStretched, kFill, kText, kTransformed };
    Kind kind = kImage;
    const Ruba::RubaImage* image = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Color color;
    bool colorize = false;
    int mode = 0;
    int translateX = 0;
    int translateY = 0;
    std::u16string text;
    // Where a transformed part was placed, as asked (kTransformed only).
    float placedX = 0.0f;
    float placedY = 0.0f;
};

class RecordingGraphics : public Ruba::Graphics {
public:
    std::vector<DrawCall> calls;

    void DrawImageAt(Ruba::RubaImage* image, int x, int y) override {
        Add(DrawCall::kImage, image, x, y, image->GetWidth(), image->GetHeight());
    }
    void DrawImagePartAt(Ruba::RubaImage* image, int x, int y, const IntRect& part) override {
        Add(DrawCall::kImagePart, image, x, y, part.width, part.height);
    }
    void DrawImageStretched(Ruba::RubaImage* image, int x, int y, int width, int height) override {
        Add(DrawCall::kStretched, image, x, y, width, height);
    }
    void DrawImageTransformedPart(Ruba::RubaImage* image, Ruba::Transform&, const IntRect& part, float x,
                                  float y) override {
        Add(DrawCall::kTransformed, image, static_cast<int>(x), static_cast<int>(y), part.width, part.height);
        calls.back().placedX = x;
        calls.back().placedY = y;
    }
    void FillRect(int x, int y, int width, int height) override {
        Add(DrawCall::kFill, nullptr, x, y, width, height);
    }
    void AddText(const std::u16string& text, int x, int y) {
        Add(DrawCall::kText, nullptr, x, y, 0, 0);
        calls.back().text = text;
    }
    std::vector<DrawCall> Of(DrawCall::Kind kind) const {
        std::vector<DrawCall> out;
        for (const auto& call : calls)
            if (call.kind == kind)
                out.push_back(call);
        return out;
    }

private:
    void Add(DrawCall::Kind kind, const Ruba::RubaImage* image, int x, int y, int width, int height) {
        DrawCall call;
        call.kind = kind;
        call.image = image;
        call.x = x;
        call.y = y;
        call.width = width;
        call.height = height;
        call.color = mColor;
        call.colorize = mColorizeImages;
        call.mode = mDrawMode;
        call.translateX = static_cast<int>(mTranslateX);
        call.translateY = static_cast<int>(mTranslateY);
        calls.push_back(call);
    }
};

class SizedImage : public Ruba::RubaImage {
public:
    SizedImage(int width, int height) : mW(width), mH(height) {}
    int GetWidth() override { return mW; }
    int GetHeight() override { return mH; }

private:
    int mW;
    int mH;
};

// Every character is 6 pixels wide; the ascent is 12.
class StubFont : public Ruba::ImageFont {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kAscent = 12;

    StubFont() : Ruba::ImageFont(new Ruba::FontData()) {}
    int StringWidth(const std::u16string& text) override {
        return kCharWidth * static_cast<int>(text.size());
    }
    int GetAscent() override { return kAscent; }
    void DrawStringAt(Ruba::Graphics& graphics, int x, int y, const std::u16string& text, float) override {
        if (auto* recording = dynamic_cast<RecordingGraphics*>(&graphics))
            recording->AddText(text, x, y);
    }
};

} // namespace screentest

#pragma once
// An image font for effect tests: every character but the blank is a 8x20 block in the
// colour it is drawn with, each advancing 10 pixels, so a frame shows where and how faded a
// text was drawn.
#include <string>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"

namespace testsupport {

class BlockFont : public Ruba::ImageFont {
public:
    BlockFont() : ImageFont(new Ruba::FontData()) {}

    int CharWidth(char16_t) override { return kAdvance; }
    int CharWidthKern(char16_t, char16_t) override { return kAdvance; }
    int StringWidth(const std::u16string& text) override { return kAdvance * static_cast<int>(text.size()); }
    void DrawString(Ruba::Graphics& graphics, int x, int y, const std::u16string& text, const Color& color,
                    const IntRect&, std::vector<IntRect>*, int*, float wave) override {
        lastWave = wave;
        graphics.SetColor(color);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != u' ')
                graphics.FillRect(x + kAdvance * static_cast<int>(i), y, 8, 20);
    }

    static constexpr int kAdvance = 10;
    float lastWave = 0.0f;
};

} // namespace testsupport

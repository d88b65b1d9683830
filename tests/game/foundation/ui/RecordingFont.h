#pragma once
// An image font with round metrics that draws nothing and keeps every string it was asked to
// draw, where and in which colour, for checking text layout: every character advances 10
// pixels (a blank 5, unless set otherwise), ascent 12 with padding 2, descent 3, line spacing
// 15.
#include <map>
#include <string>
#include <vector>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/util/StringUtils.h"

namespace uitest {

struct DrawnString {
    int x = 0;
    int y = 0;
    std::string text;
    Color color;
};

class RecordingFont : public Ruba::ImageFont {
public:
    RecordingFont() : ImageFont(new Ruba::FontData()) {
        mAscent = 12;
        mAscentPadding = 2;
        mHeight = 15;
        mLineSpacingOffset = 0;
    }

    int CharWidthKern(char16_t character, char16_t) override {
        auto found = widths.find(character);
        if (found != widths.end())
            return found->second;
        return character == u' ' ? 5 : advance;
    }
    int CharWidth(char16_t character) override { return CharWidthKern(character, 0); }
    int StringWidth(const std::u16string& text) override {
        int width = 0;
        for (char16_t c : text)
            width += CharWidthKern(c, 0);
        return width;
    }
    void DrawStringAt(Ruba::Graphics& graphics, int x, int y, const std::u16string& text, float) override {
        if (!text.empty())
            drawn.push_back(DrawnString{x, y, ToNarrow(text), graphics.GetColor()});
    }

    // The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const DrawnString& d : drawn)
            out.push_back(d.text);
        return out;
    }

    int advance = 10;
    std::map<char16_t, int> widths;
    std::vector<DrawnString> drawn;
};

} // namespace uitest

#pragma once
// The framework's abstract font: metrics, string widths and drawing through a drawing
// context. The image font is the one kind the game draws its own texts with.
//
// The order of the virtual operations is part of the interface and is kept as it stands.
#include <string>

#include "framework/math/Color.h"
#include "framework/math/IntRect.h"

namespace Ruba {

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font&) = delete;

    virtual ~Font();
    virtual int GetAscent();
    virtual int GetAscentPadding();
    // Height minus ascent.
    virtual int GetDescent();
    virtual int GetHeight();
    virtual int GetLineSpacingOffset();
    // Height plus the line-spacing offset.
    virtual int GetLineSpacing();
    // 0 in the base.
    virtual int StringWidth(const std::u16string& text);
    // StringWidth of the one-character string.
    virtual int CharWidth(char16_t character);
    // The advance of the character after the previous one (0 for none); CharWidth in the base.
    virtual int CharWidthKern(char16_t character, char16_t previous);
    // No effect.
    virtual void DrawStringPlain(Graphics& graphics, int x, int y, const std::u16string& text,
                                 const Color& color, const IntRect& clip);
    // No effect in the base.
    virtual void DrawString(Graphics& graphics, float x, float y, const std::u16string& text,
                            const Color& color, const IntRect& clip);
    // A new copy owned by the caller.
    virtual Font* Duplicate() = 0;

protected:
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};

} // namespace Ruba

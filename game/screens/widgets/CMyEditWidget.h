#pragma once
// The game's text entry: the framework entry measured and drawn in one of the game's image
// fonts, without a background fill or outline. Editing keys, the caret blink, selection,
// scrolling and the listener questions are the framework entry's; since the entry measures
// through GetTextWidth, caret placement, clicks and scrolling follow the image font.
//
// Colours: 2 text, 3 fill of the selection and the caret, 4 selected text. Each is drawn with
// its alpha replaced by the entry's opacity.
#include "framework/widgets/EditWidget.h"

namespace Ruba {

class ImageFont;

class CMyEditWidget : public EditWidget {
public:
    CMyEditWidget(int id, EditListener* listener);
    ~CMyEditWidget() override;

    // Borrowed; set before the entry is drawn or measured (without one nothing is drawn and
    // every text measures 0).
    void SetImageFont(ImageFont* font) { mImageFont = font; }
    ImageFont* GetImageFont() const { return mImageFont; }

    void Draw(Graphics& graphics) override;
    int GetTextWidth(const std::u16string& text) override;
    bool CanMeasureText() override;

private:
    Color WithOpacity(const Color& color) const;

    ImageFont* mImageFont = nullptr;
};

} // namespace Ruba

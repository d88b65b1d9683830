/*
 * Draws the thumb image at the position the framework bar gives and reports the image's height as
 * the thumb size, so that picture and thumb agree.
 */
#include "game/screens/widgets/CScrollbarWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"

namespace Ruba {

CScrollbarWidget::CScrollbarWidget(int id, ScrollListener* listener, RubaImage* thumbImage)
    : ScrollbarWidget(id, listener), mThumbImage(thumbImage) {}

CScrollbarWidget::~CScrollbarWidget() = default;

int CScrollbarWidget::GetThumbSize() {
    return mThumbImage ? mThumbImage->GetHeight() : 0;
}

void CScrollbarWidget::Draw(Graphics& graphics) {
    if (!mThumbImage)
        return;
    // Colorizing is switched on just for an opacity other than 1, but switched off after every
    // draw.
    const bool tinted = alpha != 1.0f;
    if (tinted) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    }
    graphics.DrawImageAt(mThumbImage, 0, GetThumbPosition());
    graphics.SetColorizeImages(false);
}

} // namespace Ruba

#pragma once
// The game's scroll bar: only a thumb image over whatever lies behind the bar. Its arrow
// buttons are never sized, so the track is the whole bar and neither track nor arrows are
// drawn; the thumb is as tall as its image whatever the page size. Value, range, clamping,
// dragging and reporting are the framework bar's.
#include "framework/widgets/ScrollbarWidget.h"

namespace Ruba {

class RubaImage;

class CScrollbarWidget : public ScrollbarWidget {
public:
    // The thumb image is borrowed and may be null (then the thumb has no size and nothing is
    // drawn).
    CScrollbarWidget(int id, ScrollListener* listener, RubaImage* thumbImage);
    ~CScrollbarWidget() override;

    void Draw(Graphics& graphics) override;
    int GetThumbSize() override;

    RubaImage* GetThumbImage() const { return mThumbImage; }
    float alpha = 1.0f;

private:
    RubaImage* mThumbImage = nullptr;
};

} // namespace Ruba

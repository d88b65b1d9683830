// One golden frame per widget kind in its main states, drawn by the widget manager on the
// software device with the test's own bitmap font and pictures made here, compared pixel for
// pixel.
#include <gtest/gtest.h>

#include "WidgetWindow.h"

#include <memory>
#include <vector>

#include "GoldenFrame.h"
#include "WidgetGoldens.h"
#include "WidgetTestFont.h"

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"

using namespace widgettest;

namespace {

// A widget whose pointer states the test sets directly, so that several widgets show
// different states in one frame.
template <class Base> class Posed : public Base {
public:
    using Base::Base;
    void Pose(bool over, bool down) {
        this->mIsOver = over;
        this->mIsDown = down;
    }
};

// A picture of rectangles: each given as (x, y, w, h, 0xRRGGBB), painted in order.
struct Paint {
    int x, y, w, h;
    uint32_t rgb;
};
std::unique_ptr<Ruba::RubaImage> Picture(int width, int height, const std::vector<Paint>& paints) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0);
    for (const Paint& p : paints)
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x)
                // The image's pixels hold red in the low byte.
                pixels[static_cast<size_t>(y * width + x)] =
                    0xFF000000u | ((p.rgb & 0xFF) << 16) | (p.rgb & 0xFF00) | ((p.rgb >> 16) & 0xFF);
    auto image = std::make_unique<Ruba::RubaImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

class GoldenTest : public ::testing::Test {
protected:
    void Open(int width, int height) {
        window = std::make_unique<WidgetWindow>(width, height);
        fonts = std::make_unique<WidgetFontFixture>();
        manager = std::make_unique<Ruba::WidgetManager>(nullptr);
        manager->SetScreenArea(IntRect(0, 0, width, height), IntRect(0, 0, width, height));
    }
    void TearDown() override {
        if (manager)
            manager->RemoveAllChildren(false, false);
    }
    // Draws the tree over a dark blue background and reads the frame back.
    std::vector<uint32_t> Frame() {
        Ruba::Graphics graphics;
        graphics.SetColor(Color(32, 48, 64));
        graphics.FillRect(0, 0, window->Width(), window->Height());
        manager->DrawScreen(graphics);
        return window->Pixels();
    }
    Ruba::RubaFont* Font() { return fonts->font.get(); }

    std::unique_ptr<WidgetWindow> window;
    std::unique_ptr<WidgetFontFixture> fonts;
    std::unique_ptr<Ruba::WidgetManager> manager;
};

TEST_F(GoldenTest, Button) {
    Open(130, 36);
    // Top row, the plain look: normal, under the pointer, pressed, disabled (the label of a
    // button under the pointer in blue). Bottom row, looks cut from one picture: green
    // normal, yellow under the pointer, red pressed, grey disabled.
    auto sheet = Picture(120, 14,
                         {{0, 0, 30, 14, 0x00A000},
                          {30, 0, 30, 14, 0xE0E000},
                          {60, 0, 30, 14, 0xC00000},
                          {90, 0, 30, 14, 0x808080},
                          {0, 0, 120, 1, 0xFFFFFF}});
    std::vector<std::unique_ptr<Posed<Ruba::ButtonWidget>>> buttons;
    for (int row = 0; row < 2; ++row)
        for (int state = 0; state < 4; ++state) {
            auto button = std::make_unique<Posed<Ruba::ButtonWidget>>(state, nullptr);
            button->SetFont(Font());
            button->SetLabel(u"OK");
            button->SetColor(1, Color(0, 0, 255));
            button->Resize(2 + state * 32, 2 + row * 18, 30, 14);
            if (row == 1) {
                button->SetNormalImage(sheet.get());
                button->SetNormalRect(IntRect(0, 0, 30, 14));
                button->SetOverRect(IntRect(30, 0, 30, 14));
                button->SetDownRect(IntRect(60, 0, 30, 14));
                button->SetDisabledRect(IntRect(90, 0, 30, 14));
            }
            manager->AddWidget(button.get());
            button->Pose(state == 1 || state == 2, state == 2);
            if (state == 3)
                button->SetDisabled(true);
            buttons.push_back(std::move(button));
        }
    EXPECT_GOLDEN(kButtonGolden, Frame(), 130, 36);
}

TEST_F(GoldenTest, DialogButton) {
    Open(100, 36);
    // A box picture: a white frame, a grey ring, a blue middle; and a sheet of four boxes
    // with green, yellow, red and grey middles for the looks cut from it.
    auto box = [](uint32_t middle, int x) {
        return std::vector<Paint>{
            {x, 0, 9, 9, 0xFFFFFF}, {x + 1, 1, 7, 7, 0x606060}, {x + 3, 3, 3, 3, middle}};
    };
    std::vector<Paint> sheetPaints;
    for (auto [middle, x] : {std::pair{0x00A000u, 0}, {0xE0E000u, 9}, {0xC00000u, 18}, {0x808080u, 27}})
        for (const Paint& p : box(middle, x))
            sheetPaints.push_back(p);
    auto whole = Picture(9, 9, box(0x0000C0, 0));
    auto sheet = Picture(36, 9, sheetPaints);
    std::vector<std::unique_ptr<Posed<Ruba::DialogButton>>> buttons;
    for (int row = 0; row < 2; ++row)
        for (int state = 0; state < 4; ++state) {
            auto button = std::make_unique<Posed<Ruba::DialogButton>>(row == 0 ? whole.get() : sheet.get(),
                                                                      state, nullptr);
            button->SetFont(Font());
            button->SetLabel(u"YES");
            button->SetColor(1, Color(255, 255, 0));
            button->Resize(2 + state * 24, 2 + row * 18, 22, 14);
            if (row == 1) {
                button->SetNormalRect(IntRect(0, 0, 9, 9));
                button->SetOverRect(IntRect(9, 0, 9, 9));
                button->SetDownRect(IntRect(18, 0, 9, 9));
                button->SetDisabledRect(IntRect(27, 0, 9, 9));
            }
            manager->AddWidget(button.get());
            button->Pose(state == 1 || state == 2, state == 2);
            if (state == 3)
                button->SetDisabled(true);
            buttons.push_back(std::move(button));
        }
    // The boxes are stretched with filtering: a step of rounding apart is allowed there.
    EXPECT_GOLDEN_NEAR(kDialogButtonGolden, Frame(), 100, 36, 2);
}

TEST_F(GoldenTest, Dialog) {
    Open(140, 110);
    // The plain frame with its shadow, a header, wrapped lines, and OK and CANCEL as plain
    // buttons with black labels; the pointer is over OK.
    Ruba::Dialog dialog(nullptr, nullptr, 1, false, u"HELLO", u"ONE TWO THREE FOUR", u"", 2);
    dialog.SetHeaderFont(Font());
    dialog.SetLinesFont(Font());
    dialog.SetButtonFont(Font());
    dialog.Resize(0, 0, 140, 110);
    manager->AddWidget(&dialog);
    const IntRect ok = dialog.GetButton1()->GetBounds();
    manager->HandleMouseMove(ok.x + 3, ok.y + 3);
    EXPECT_GOLDEN(kDialogGolden, Frame(), 140, 110);
}

TEST_F(GoldenTest, Edit) {
    Open(70, 58);
    // Unfocused with text; focused with the caret after it; focused with the whole text
    // selected; a password entry with the focus and the caret off.
    std::vector<std::unique_ptr<Ruba::EditWidget>> edits;
    for (int state = 0; state < 4; ++state) {
        auto edit = std::make_unique<Ruba::EditWidget>(state, nullptr);
        edit->SetFont(Font());
        edit->Resize(2, 2 + state * 14, 66, 12);
        manager->AddWidget(edit.get());
        edits.push_back(std::move(edit));
    }
    edits[0]->SetText(u"ABC", true);
    edits[0]->ProcessKey(93, 0);
    manager->SetFocus(edits[1].get());
    edits[1]->ProcessKey(Ruba::Widget::kNoKey, u'A');
    edits[1]->ProcessKey(Ruba::Widget::kNoKey, u'B');
    edits[2]->SetText(u"ABCD", false);
    edits[2]->OnFocusGained();
    edits[3]->SetPasswordChar(u'*');
    edits[3]->SetText(u"KEY", true);
    edits[3]->ProcessKey(93, 0);
    edits[3]->OnFocusGained();
    edits[3]->OnFocusLost();
    EXPECT_GOLDEN(kEditGolden, Frame(), 70, 58);
}

TEST_F(GoldenTest, List) {
    Open(130, 60);
    // Left: eight lines, the second under the pointer (green), the fourth selected (navy bar,
    // white text). Right: scrolled by one and a half lines, right-aligned, the hilite line
    // drawn as selected, no outline.
    Ruba::ListWidget left(1, Font(), nullptr);
    Ruba::ListWidget right(2, Font(), nullptr);
    for (Ruba::ListWidget* list : {&left, &right}) {
        list->lineHeightOverride = 7;
        for (int i = 0; i < 8; ++i)
            list->AddLine(u"L" + std::u16string(1, static_cast<char16_t>(u'0' + i)), false);
        manager->AddWidget(list);
    }
    left.Resize(2, 2, 60, 56);
    right.Resize(66, 2, 60, 56);
    right.justification = 2;
    right.hiliteDrawnAsSelection = true;
    right.drawOutline = false;
    right.OnScrolled(0, 1.5);
    left.SetSelectedLine(3);
    manager->HandleMouseMove(10, 2 + 4 + 7 + 3);
    right.SetSelectedLine(5);
    manager->HandleMouseMove(70, 2 + 4 + 3);
    left.OnMouseMove(8, 4 + 7 + 3); // the left list keeps its hilite line
    EXPECT_GOLDEN(kListGolden, Frame(), 130, 60);
}

TEST_F(GoldenTest, CheckboxAndSlider) {
    Open(96, 40);
    // Check boxes without pictures (off, on) and with pictures (red off, green on); sliders
    // at 0, 0.5 and 1 with a bordered track stretched as a box.
    Ruba::Checkbox plainOff(nullptr, nullptr, 1, nullptr);
    Ruba::Checkbox plainOn(nullptr, nullptr, 2, nullptr);
    auto off = Picture(12, 12, {{0, 0, 12, 12, 0xC00000}});
    auto on = Picture(12, 12, {{0, 0, 12, 12, 0x00A000}, {3, 3, 6, 6, 0xFFFFFF}});
    Ruba::Checkbox picturedOff(off.get(), on.get(), 3, nullptr);
    Ruba::Checkbox picturedOn(off.get(), on.get(), 4, nullptr);
    plainOn.SetChecked(true, false);
    picturedOn.SetChecked(true, false);
    int x = 2;
    for (Ruba::Checkbox* box : {&plainOff, &plainOn, &picturedOff, &picturedOn}) {
        box->Resize(x, 2, 12, 12);
        manager->AddWidget(box);
        x += 14;
    }
    auto track = Picture(9, 4, {{0, 0, 9, 4, 0xFFFFFF}, {3, 1, 3, 2, 0x404040}});
    auto thumb = Picture(6, 10, {{0, 0, 6, 10, 0xE0A000}});
    std::vector<std::unique_ptr<Ruba::Slider>> sliders;
    for (int i = 0; i < 3; ++i) {
        auto slider = std::make_unique<Ruba::Slider>(track.get(), thumb.get(), i, nullptr);
        slider->Resize(2 + i * 31, 18, 30, 10);
        slider->SetValue(i * 0.5);
        manager->AddWidget(slider.get());
        sliders.push_back(std::move(slider));
    }
    // The track is stretched with filtering: a step of rounding apart is allowed there.
    EXPECT_GOLDEN_NEAR(kCheckboxSliderGolden, Frame(), 96, 40, 2);
}

TEST_F(GoldenTest, Scrollbar) {
    Open(100, 64);
    // Vertical bars: scrolled to the middle; with the up arrow held; paging toward the end
    // (the track after the thumb dark); nothing to scroll (disabled, grey arrows). A
    // horizontal bar at the top right.
    std::vector<std::unique_ptr<Ruba::ScrollbarWidget>> bars;
    for (int i = 0; i < 5; ++i) {
        auto bar = std::make_unique<Ruba::ScrollbarWidget>(i, nullptr);
        if (i == 4) {
            bar->SetHorizontal(true);
            bar->ResizeScrollbar(58, 2, 40, 10);
        } else {
            bar->ResizeScrollbar(2 + i * 14, 2, 12, 60);
        }
        bar->SetMaxValue(i == 3 ? 3 : 20);
        bar->SetPageSize(5);
        manager->AddWidget(bar.get());
        bars.push_back(std::move(bar));
    }
    bars[0]->SetValue(7.5);
    bars[4]->SetValue(15);
    // Hold the second bar's up arrow.
    manager->HandleMouseMove(16 + 5, 2 + 5);
    manager->HandleMouseDown(16 + 5, 2 + 5, 1);
    bars[1]->SetValue(5);
    EXPECT_TRUE(bars[1]->GetUpButton()->IsButtonDown());
    // Page the third one toward the end and keep it held there.
    bars[2]->OnMouseButtonDown(5, 40, 0, 1);
    EXPECT_EQ(bars[2]->GetPagingMode(), 2);
    EXPECT_GOLDEN(kScrollbarGolden, Frame(), 100, 64);
    manager->HandleMouseUp(16 + 5, 2 + 5, 1);
}

} // namespace

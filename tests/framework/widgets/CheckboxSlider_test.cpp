// The check box and the slider under the mouse, and the slider's arithmetic on a thumb as long
// as the slider or longer, and on values that are not finite.
#include <gtest/gtest.h>

#include "RecordingListeners.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CallLog.h"

#include "framework/image/RubaImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::Checkbox;
using Ruba::Slider;
using Ruba::WidgetManager;

namespace {

std::unique_ptr<Ruba::RubaImage> Solid(int width, int height) {
    auto image = std::make_unique<Ruba::RubaImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFFFFFFFFu);
    image->SetBits(pixels.data(), width, height);
    return image;
}

struct SliderScene {
    SliderScene() { manager.SetScreenArea(IntRect(0, 0, 400, 300), IntRect(0, 0, 400, 300)); }
    ~SliderScene() { manager.RemoveAllChildren(false, false); }
    void Click(int x, int y, int code = 1) {
        manager.HandleMouseMove(x, y);
        manager.HandleMouseDown(x, y, code);
        manager.HandleMouseUp(x, y, code);
    }
    CallLog log;
    WidgetManager manager{nullptr};
};

TEST(Checkbox, ClicksToggleOnceEvenInADoubleClick) {
    SliderScene scene;
    RecordingCheckboxListener listener(scene.log);
    Checkbox box(nullptr, nullptr, 6, &listener);
    box.Resize(10, 10, 12, 12);
    scene.manager.AddWidget(&box);
    EXPECT_TRUE(box.GetHandCursorOnHover());
    scene.Click(15, 15);
    EXPECT_TRUE(box.IsChecked());
    scene.Click(15, 15, 2); // the second press of a double click
    EXPECT_TRUE(box.IsChecked());
    scene.Click(15, 15, -1);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(scene.log.calls, (std::vector<std::string>{"checked 6 1", "checked 6 0"}));

    scene.log.Clear();
    box.SetChecked(true, false);
    EXPECT_TRUE(box.IsChecked());
    box.SetChecked(true, true);
    EXPECT_EQ(scene.log.calls, std::vector<std::string>{"checked 6 1"}) << "told even without a change";

    Checkbox silent(nullptr, nullptr, 7, nullptr);
    silent.Resize(40, 10, 12, 12);
    scene.manager.AddWidget(&silent);
    scene.Click(45, 15);
    EXPECT_TRUE(silent.IsChecked());
}

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider.Resize(100, 50, 200, 20);
        scene.manager.AddWidget(&slider);
    }
    SliderScene scene;
    RecordingSliderListener listener{scene.log};
    std::unique_ptr<Ruba::RubaImage> track = Solid(30, 6);
    std::unique_ptr<Ruba::RubaImage> thumb = Solid(20, 20);
    Slider slider{track.get(), thumb.get(), 8, &listener};
};

TEST_F(SliderTest, DraggingTheThumb) {
    slider.SetValue(0.5); // the thumb spans 90..109
    EXPECT_TRUE(scene.log.calls.empty());
    scene.manager.HandleMouseMove(195, 60);
    scene.manager.HandleMouseDown(195, 60, 1);
    EXPECT_TRUE(slider.IsDragging());
    scene.manager.HandleMouseMove(285, 60); // (185 - 5) / 180
    EXPECT_EQ(slider.GetValue(), 1.0);
    scene.manager.HandleMouseMove(295, 60); // held at 1: no second report
    scene.manager.HandleMouseMove(190, 65);
    scene.manager.HandleMouseUp(190, 65, 1);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(scene.log.calls,
              (std::vector<std::string>{"slider 8 1", "slider 8 0.472222", "slider 8 0.472222"}));
}

TEST_F(SliderTest, AClickOnTheTrackJumpsAndReportsAtTheRelease) {
    scene.manager.HandleMouseDown(150, 60, 1);
    EXPECT_EQ(slider.GetValue(), 0.25);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_TRUE(scene.log.calls.empty());
    scene.manager.HandleMouseMove(250, 60);
    EXPECT_EQ(slider.GetValue(), 0.25) << "no drag began";
    scene.manager.HandleMouseUp(250, 60, 1);
    EXPECT_EQ(scene.log.calls, std::vector<std::string>{"slider 8 0.25"});
}

TEST_F(SliderTest, SetValueIsHeldInRangeAndNotReported) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        double held;
    };
    // Each value is set over 0.3; a NaN, which no clamp holds, counts as 0.
    for (const Case& c : {Case{1.5, 1.0}, Case{-0.2, 0.0}, Case{0.7, 0.7}, Case{kInfinity, 1.0},
                          Case{-kInfinity, 0.0}, Case{std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
        SCOPED_TRACE(c.in);
        slider.SetValue(0.3);
        slider.SetValue(c.in);
        EXPECT_EQ(slider.GetValue(), c.held);
    }
    EXPECT_TRUE(scene.log.calls.empty());
}

TEST(Slider, DraggingAThumbAsLongAsTheSliderOrLonger) {
    // The slider is 50 wide at x 100; the thumb starts at 0 for every value, so a press at x 10
    // grabs it 10 pixels in. The drag divides by 50 - the thumb's width: by 0, the pointer
    // right or left of the grab point gives 1 or 0, at it no value at all (nothing changes); by
    // a negative width, the value moves against the pointer.
    struct Case {
        int thumbWidth;
        double before;
        int dragTo; // in the slider
        double after;
        std::vector<std::string> reports; // up to the release
    };
    const Case cases[] = {
        {50, 0.4, 10, 0.4, {}},
        {50, 0.4, 40, 1.0, {"slider 1 1"}},
        {50, 0.4, -5, 0.0, {"slider 1 0"}},
        {80, 0.0, -5, 0.5, {"slider 1 0.5"}},
        {80, 0.0, 40, 0.0, {}},
        {80, 0.0, -50, 1.0, {"slider 1 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thumbWidth) + " to " + std::to_string(c.dragTo));
        SliderScene scene;
        RecordingSliderListener listener(scene.log);
        auto thumb = Solid(c.thumbWidth, 10);
        Slider slider(nullptr, thumb.get(), 1, &listener);
        slider.Resize(100, 0, 50, 10);
        scene.manager.AddWidget(&slider);
        slider.SetValue(c.before);
        scene.manager.HandleMouseMove(110, 5);
        scene.manager.HandleMouseDown(110, 5, 1);
        ASSERT_TRUE(slider.IsDragging());
        scene.manager.HandleMouseMove(100 + c.dragTo, 5);
        EXPECT_EQ(slider.GetValue(), c.after);
        EXPECT_EQ(scene.log.calls, c.reports);
        scene.manager.HandleMouseUp(100 + c.dragTo, 5, 1);
        EXPECT_FALSE(std::isnan(slider.GetValue()));
    }
}

TEST(Slider, APressOnASliderWithoutLength) {
    // A widget of no width takes no press through the manager: the press is given directly.
    // x / 0 clamps to 1 or 0; 0 / 0 is no value and counts as 0.
    for (const auto& [x, value] : {std::pair{5, 1.0}, std::pair{-5, 0.0}, std::pair{0, 0.0}}) {
        SCOPED_TRACE(x);
        Slider empty(nullptr, nullptr, 2, nullptr);
        empty.Resize(100, 0, 0, 10);
        empty.SetValue(0.5);
        empty.OnMouseDown(x, 0, 1);
        EXPECT_EQ(empty.GetValue(), value);
        empty.OnMouseDrag(x + 5, 0);
        empty.OnMouseUpAt(x + 5, 0);
        EXPECT_EQ(empty.GetValue(), value);
    }
}

} // namespace

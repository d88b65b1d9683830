#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "game/screens/dialogs/CFadingDialog.h"
#include "game/screens/widgets/CMyButton.h"

using dialogtest::DialogEnvironment;

namespace {

// The smallest game dialog: one button that closes it, the shared fade run every update, and
// itself taken out at the end of the closing fade.
class ProbeDialog : public Ruba::CFadingDialog {
public:
    ProbeDialog(Ruba::RubaImage* back, int id, bool* deleted) : CFadingDialog(back, id), mDeleted(deleted) {
        button = MakeButton(1, "images/probe/button", "images/probe/button_over", "", "", 11);
    }
    ~ProbeDialog() override {
        if (mDeleted != nullptr)
            *mDeleted = true;
    }
    void Resize(int x, int y, int width, int height) override {
        CFadingDialog::Resize(x, y, width, height);
        PlaceAtImageSize(button, button->GetNormalImage(), CentredX(button->GetNormalImage()), y + 20);
    }
    void Update() override {
        CFadingDialog::Update();
        const bool ended = StepFade();
        SetMouseInput({button}, !IsFading());
        if (ended)
            RemoveSelf();
    }
    void OnButtonPress(int) override {
        ++presses;
        PlaySound(kClickSound);
        BeginClosing();
    }
    void OnButtonRelease(int) override {}
    void KeepMouseDown() { SetKeepsFrameworkMouseDown(true); }
    void SilenceEnter() { SetButtonSounds(false); }

    Ruba::CMyButton* button = nullptr;
    int presses = 0;

private:
    bool* mDeleted;
};

class CFadingDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        back = env.Image("images/probe/back", 400, 300);
        env.Image("images/probe/button", 100, 40);
        env.Image("images/probe/button_over", 100, 40);
        env.services.texts[11] = u"Continue";
    }
    ProbeDialog* OpenProbe(int id = 1) { return env.Open(id, new ProbeDialog(back, id, &deleted), 400, 300); }

    DialogEnvironment env;
    Ruba::RubaImage* back = nullptr;
    bool deleted = false;
};

TEST_F(CFadingDialogTest, BaseIsAModalFrameWithoutTextsOrFrameworkButtons) {
    ProbeDialog* dialog = OpenProbe(3);
    EXPECT_EQ(dialog->GetId(), 3);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_EQ(dialog->GetBackImage(), back);
    EXPECT_TRUE(dialog->GetHeader().empty());
    EXPECT_TRUE(dialog->GetLines().empty());
    EXPECT_EQ(dialog->GetButton1(), nullptr);
    EXPECT_EQ(dialog->GetButtonMode(), 0);
    // Placed as the opener says: centred on the 1024-wide screen, sized to the back image.
    EXPECT_EQ(dialog->GetX(), 312);
    EXPECT_EQ(dialog->GetY(), 234);
    EXPECT_EQ(env.manager.GetDialog(3), dialog);
    EXPECT_EQ(env.manager.GetModalWidget(), dialog);
    EXPECT_EQ(env.manager.GetFocusWidget(), dialog);
    // Its button stands in the manager above it, in screen coordinates, with the simple font
    // and its label text.
    EXPECT_EQ(dialog->button->GetParent(), &env.manager);
    EXPECT_EQ(dialog->button->GetX(), 312 + 200 - 50);
    EXPECT_EQ(dialog->button->GetWidth(), 100);
    EXPECT_EQ(dialog->button->GetLabel(), u"Continue");
    EXPECT_EQ(dialog->button->GetLabelFont(), &env.font);
}

// The fade time is a float sum of the update step: forty steps leave it a crumb short of 0.4 s,
// so the dialog still fades in its 40th update and is through in its 41st.
TEST_F(CFadingDialogTest, FadeRisesOverFortyOneUpdatesAndFallsAfterAChoice) {
    ProbeDialog* dialog = OpenProbe();
    struct Point {
        int updates;
        float alpha;
        bool fading;
    };
    const Point opening[] = {{0, 0.0f, true},  {10, 0.25f, true}, {20, 0.5f, true}, {39, 0.975f, true},
                             {40, 1.0f, true}, {41, 1.0f, false}, {60, 1.0f, false}};
    int done = 0;
    for (const Point& point : opening) {
        env.Step(point.updates - done);
        done = point.updates;
        EXPECT_NEAR(dialog->GetFadeAlpha(), point.alpha, 1e-5) << point.updates;
        EXPECT_EQ(dialog->IsFading(), point.fading) << point.updates;
        if (point.updates > 0) {
            EXPECT_EQ(dialog->button->IsMouseVisible(), !point.fading) << point.updates;
        }
        if (point.updates == 40) {
            EXPECT_LT(dialog->GetFadeTime(), 0.4f);
            EXPECT_LT(dialog->GetFadeAlpha(), 1.0f);
        }
    }
    // The fade stops once it is above 0.4 s: it grew no more after the 41st update.
    EXPECT_GT(dialog->GetFadeTime(), 0.4f);
    EXPECT_LT(dialog->GetFadeTime(), 0.4f + 0.01f);
    EXPECT_FALSE(dialog->IsFadeTimeRunning());

    EXPECT_TRUE(dialog->BeginClosing());
    EXPECT_FALSE(dialog->BeginClosing());
    EXPECT_FLOAT_EQ(dialog->GetFadeAlpha(), 1.0f);
    env.Step(10);
    EXPECT_NEAR(dialog->GetFadeAlpha(), 0.75f, 1e-5);
    // Forty-one updates in all, then the dialog is out of the table and gone after the pass.
    env.Step(30);
    EXPECT_EQ(env.manager.GetDialog(1), dialog);
    env.Step(1);
    EXPECT_EQ(env.manager.GetDialog(1), nullptr);
    EXPECT_EQ(env.manager.GetModalWidget(), nullptr);
    env.Step(1);
    EXPECT_TRUE(deleted);
}

TEST_F(CFadingDialogTest, ButtonsTakeNoClicksDuringTheFadeAndAChoiceActsOnce) {
    ProbeDialog* dialog = OpenProbe();
    const int x = dialog->button->GetX() + 10;
    const int y = dialog->button->GetY() + 10;
    env.Step(5);
    env.Click(x, y);
    EXPECT_EQ(dialog->presses, 0);
    env.Step(40);
    env.Click(x, y);
    EXPECT_EQ(dialog->presses, 1);
    EXPECT_TRUE(dialog->IsClosing());
    // During the closing fade the button is deaf again.
    env.Step(1);
    env.Click(x, y);
    EXPECT_EQ(dialog->presses, 1);
}

TEST_F(CFadingDialogTest, ButtonSoundsPlayOnEnterAndChoice) {
    ProbeDialog* dialog = OpenProbe();
    env.Step(45);
    const int x = dialog->button->GetX() + 10;
    const int y = dialog->button->GetY() + 10;
    env.manager.HandleMouseMove(x, y);
    env.Click(x, y);
    ASSERT_EQ(env.SoundNames(), (std::vector<std::string>{"sounds/button_enter", "sounds/button_click"}));
    for (const auto& call : env.services.sounds) {
        EXPECT_FALSE(call.looped);
        EXPECT_EQ(call.volume, 100);
        EXPECT_EQ(call.maxInstances, 2);
    }

    // A dialog that switches the enter sound off plays only its choices.
    env.services.sounds.clear();
    env.manager.HandleMouseMove(0, 0);
    dialog->SilenceEnter();
    env.manager.HandleMouseMove(x, y);
    EXPECT_TRUE(env.services.sounds.empty());
}

TEST_F(CFadingDialogTest, DialogCannotBeDraggedAndBlocksTheBoardBelow) {
    dialogtest::RecordingBoard board("data/town/town.xml");
    board.Resize(0, 0, 1024, 768);
    env.manager.AddWidget(&board);
    ProbeDialog* dialog = OpenProbe();
    env.Step(45);
    env.manager.HandleMouseMove(320, 240);
    env.manager.HandleMouseDown(320, 240, 1);
    env.manager.HandleMouseMove(500, 500);
    env.manager.HandleMouseUp(500, 500, 1);
    EXPECT_EQ(dialog->GetX(), 312);
    EXPECT_EQ(dialog->GetY(), 234);
    EXPECT_FALSE(dialog->IsDragging());

    // The level-result dialog keeps the framework's mouse-down, but still cannot be dragged.
    dialog->KeepMouseDown();
    env.manager.HandleMouseMove(320, 240);
    env.manager.HandleMouseDown(320, 240, 1);
    EXPECT_TRUE(dialog->IsDragging());
    env.manager.HandleMouseMove(500, 500);
    env.manager.HandleMouseUp(500, 500, 1);
    EXPECT_EQ(dialog->GetX(), 312);
    EXPECT_FALSE(dialog->IsDragging());

    // Outside the dialog the board below takes no input while the dialog is open.
    env.manager.HandleMouseMove(10, 10);
    EXPECT_NE(env.manager.GetOverWidget(), &board);
    env.host.RemoveDialog(1);
    env.Step(1);
    env.manager.HandleMouseMove(12, 12);
    EXPECT_EQ(env.manager.GetOverWidget(), &board);
    env.manager.RemoveWidget(&board);
}

TEST_F(CFadingDialogTest, UnsharedImagesAreKeptByTheDialog) {
    ProbeDialog* dialog = OpenProbe();
    auto frame = std::make_unique<screentest::SizedImage>(10, 10);
    Ruba::RubaImage* raw = frame.get();
    dialog->SetComponentImageRaw(std::move(frame));
    EXPECT_EQ(dialog->GetBackImage(), raw);
    dialog->SetSecondImageRaw(std::make_unique<screentest::SizedImage>(4, 4));
    EXPECT_EQ(dialog->GetSecondImage()->GetWidth(), 4);
    // Cleared, the frame is gone too (no pointer to the freed image stays).
    dialog->SetComponentImageRaw(nullptr);
    EXPECT_EQ(dialog->GetBackImage(), nullptr);
}

TEST_F(CFadingDialogTest, ANewDialogUnderTheSameIdReplacesTheOld) {
    ProbeDialog* first = OpenProbe(2);
    Ruba::CMyButton* firstButton = first->button;
    bool secondDeleted = false;
    auto* second = env.Open(2, new ProbeDialog(back, 2, &secondDeleted), 400, 300);
    EXPECT_EQ(env.host.GetDialog(2), second);
    EXPECT_EQ(env.host.GetDialogCount(), 1);
    EXPECT_EQ(firstButton->GetParent(), nullptr);
    env.Step(1);
    EXPECT_TRUE(deleted);
    // The old one no longer counts as registered: taking itself out would be refused.
    EXPECT_FALSE(secondDeleted);
}

} // namespace

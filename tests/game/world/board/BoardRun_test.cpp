// A board from a file made here, with scene objects, a keyframe animation, sounds and music:
// loaded, updated on the update count, drawn to the software device (the golden frame at two
// points in time), and faded out to black for a switch.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "../../screens/widgets/RecordingGraphics.h"
#include "framework/graphics/GraphicsWindowTest.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/tuning/CLoadScreenTip.h"
#include "game/world/board/CBaseBoard.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogHost.h"
#include "support/TempFolder.h"

namespace boardruntest {
namespace {

// The palette of the pictures, one letter each; '.' is black, '?' anything else.
const std::map<char, uint32_t> kPalette = {
    {'K', 0xFF000080u}, {'R', 0xFFFF0000u}, {'Y', 0xFFFFFF00u}, {'G', 0xFF00FF00u}, {'.', 0xFF000000u}};

class RunBoard : public Ruba::CBaseBoard {
public:
    explicit RunBoard(const std::string& file) : CBaseBoard(file, true) {
        LoadObjects(file);
        Sounds().LoadListed();
        Music().AdoptCurrent();
    }
};

// A board that dims under dialogs and draws the dim over its scene, as the front-end boards do.
class DimmingRunBoard : public RunBoard {
public:
    using RunBoard::RunBoard;
    void Update() override {
        CBaseBoard::Update();
        UpdateDialogDim();
    }
    void Draw(Ruba::Graphics& graphics) override {
        CBaseBoard::Draw(graphics);
        DrawFade(graphics);
    }
    bool IsModalPanelShown() override { return modalPanel; }
    bool modalPanel = false;
};

class BoardRunTest : public graphicstest::GraphicsWindowTest, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        app.width = graphicstest::kWidth;
        app.height = graphicstest::kHeight;
        AddImage("images/run/back", 200, 150, kPalette.at('K'));
        AddImage("images/run/red", 20, 20, kPalette.at('R'));
        AddImage("images/run/yellow", 40, 20, kPalette.at('Y'));
        AddImage("images/run/green", 20, 20, kPalette.at('G'));
        CScreenFader::DestroyInstance();
    }
    void TearDown() override {
        board.reset();
        CScreenFader::DestroyInstance();
        GraphicsWindowTest::TearDown();
    }

    void Load() { LoadAs<RunBoard>(); }
    template <typename Board> void LoadAs() {
        // 50 pixels of the 1024-pixel scene every half second, in whole frames.
        // Scenes name their animations inside the data folder, the current one.
        const testsupport::CurrentFolder here(folder.path());
        const std::string slide = "anims/slide.anm";
        folder.write(slide, "3\n2\n0 0\n0.048828125 0\n0.09765625 0\n0.146484375 0\n");
        const std::string sounds =
            folder.write("sounds.xml", "<Sounds volume=\"50\">"
                                       "<Sound path=\"Sounds/Wind.ogg\" looped=\"1\"/>"
                                       "<Sound path=\"sounds/horn\" play_on_start=\"1\" "
                                       "delay_before_play_on_start=\"1\"/>"
                                       "</Sounds>");
        // File order within a layer is drawing order: the green square covers the yellow bar
        // though it comes later only because its layer is higher.
        const std::string file = folder.write(
            "run.xml", "<Board level_type=\"town_board\" music=\"music/theme\" sounds=\"" + sounds +
                           "\">"
                           "<Object image=\"images/run/back\" pos=\"0 0\" render_queue=\"0\"/>"
                           "<Object image=\"images/run/green\" pos=\"60 60\" render_queue=\"2\"/>"
                           "<Object image=\"images/run/yellow\" pos=\"50 70\" render_queue=\"1\"/>"
                           "<Object image=\"images/run/red\" pos=\"10 10\" render_queue=\"1\" animation=\"" +
                           slide +
                           "\" animation_looped=\"0\"/>"
                           "</Board>");
        board = std::make_unique<Board>(file);
    }
    void Step(int updates) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            board->Update();
        }
    }
    // The board drawn, then its overlay (the unlayered emitters and the fader) as the widget
    // manager draws it.
    void DrawBoard(bool overlay) {
        clear();
        Ruba::Graphics graphics;
        board->Draw(graphics);
        if (overlay)
            board->DrawOverlay(graphics);
        graphics.PrepareDraw();
        redraw();
    }
    // One letter per 10 x 10 cell, sampled at its centre.
    std::string Frame() { return letterFrame(kPalette); }

    testsupport::TempFolder folder;
    std::unique_ptr<RunBoard> board;
};

TEST_F(BoardRunTest, LoadsUpdatesDrawsAndFadesOutForASwitch) {
    Load();
    ASSERT_EQ(board->GetObjects().size(), 4u);
    // The looped track starts while the file is read, at half the board volume.
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, "sounds\\wind");
    EXPECT_TRUE(app.sounds[0].looped);
    EXPECT_EQ(app.sounds[0].volume, 35);

    Step(1);
    EXPECT_EQ(app.musicPlayed, (std::vector<std::string>{"music\\theme"}));
    DrawBoard(false);
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KRRKKKKKKKKKKKKKKKKK\n"
                       "KRRKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKGGKKKKKKKKKKKK\n"
                       "KKKKKYGGYKKKKKKKKKKK\n"
                       "KKKKKYYYYKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");

    // A second later: the horn has played once (its delay of 1 s, stepped down by 0.01 in
    // float, runs out in the 101st update) and the red square has slid 50 pixels.
    Step(99);
    EXPECT_EQ(app.sounds.size(), 1u);
    Step(1);
    ASSERT_EQ(app.sounds.size(), 2u);
    EXPECT_EQ(app.sounds[1].name, "sounds\\horn");
    EXPECT_FALSE(app.sounds[1].looped);
    DrawBoard(false);
    EXPECT_EQ(Frame(), "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKRRKKKKKKKKKKKK\n"
                       "KKKKKKRRKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKGGKKKKKKKKKKKK\n"
                       "KKKKKYGGYKKKKKKKKKKK\n"
                       "KKKKKYYYYKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n");

    // A request fades the screen to black over 32 updates and then hands the switch over.
    Step(27); // the board's own fade-in has ended
    ASSERT_TRUE(CScreenFader::GetInstance()->IsIdle());
    board->RequestBoard("data/next.xml", 0.0f);
    Step(31);
    EXPECT_TRUE(app.switches.empty());
    Step(1);
    EXPECT_EQ(app.switches, (std::vector<std::string>{"data/next.xml"}));
    DrawBoard(true);
    EXPECT_EQ(graphicstest::GraphicsWindowTest::drawn().n, 0) << Frame();
}

// A dialog dims the drawn board up to 130 of 255, by 1.5 an update; a dialog 0 that is not a
// delayed-dim dialog does not dim, nor lets a modal panel dim, and the dim falls while it is up.
TEST_F(BoardRunTest, ADialogDimsTheDrawnBoard) {
    FakeDialogHost dialogs;
    app.dialogHost = &dialogs;
    LoadAs<DimmingRunBoard>();
    auto& dimming = static_cast<DimmingRunBoard&>(*board);
    // The red channel of the yellow bar, which nothing else covers.
    auto barRed = [&] {
        DrawBoard(false);
        return static_cast<int>((pixel(52, 85) >> 16) & 0xFF);
    };
    Step(1);
    EXPECT_EQ(barRed(), 255);
    dialogs.AddDialog(2, new Ruba::WidgetContainer());
    Step(86);
    EXPECT_EQ(barRed(), 255 - 129);
    Step(1);
    EXPECT_EQ(barRed(), 255 - 130);
    Step(10);
    EXPECT_EQ(barRed(), 255 - 130) << "held at its most";
    dialogs.RemoveDialog(2);
    dialogs.AddDialog(0, new Ruba::WidgetContainer());
    dimming.modalPanel = true;
    Step(87);
    EXPECT_EQ(barRed(), 255);
    dialogs.RemoveDialog(0);
    Step(2);
    EXPECT_EQ(barRed(), 255 - 3) << "the modal panel dims";
    app.dialogHost = nullptr;
}

TEST_F(BoardRunTest, TheLoadingScreenShowsTheShareLoaded) {
    AddImage("images/load_screen/progress_left", 4, 6, kPalette.at('R'));
    AddImage("images/load_screen/progress_center", 2, 6, kPalette.at('G'));
    AddImage("images/load_screen/progress_right", 4, 6, kPalette.at('Y'));
    Load();
    std::set<std::string> list;
    for (int i = 0; i < 50; ++i)
        list.insert("images/preload/" + std::to_string(100 + i));
    board->Loading().SetPreloadList(&list);
    board->Loading().Begin();
    Step(128); // loading waits for the board's fade-in
    for (int i = 0; i < 101; ++i)
        board->Loading().Update(true);
    ASSERT_EQ(board->Loading().GetPreloadedCount(), 10);

    // The bar sits at the foot of a 768-high screen: moved up into the window here.
    clear();
    Ruba::Graphics graphics;
    graphics.TranslateF(300.0f, -700.0f);
    board->Loading().Draw(graphics);
    graphics.PrepareDraw();
    redraw();
    // A fifth of 793 pixels is 158: both ends and an even middle of 150.
    EXPECT_EQ(drawn(), (graphicstest::Drawn{1, 37, 158, 42, 158 * 6}));
    EXPECT_EQ(pixel(1, 37), kPalette.at('R'));
    EXPECT_EQ(pixel(5, 37), kPalette.at('G'));
    EXPECT_EQ(pixel(154, 37), kPalette.at('G'));
    EXPECT_EQ(pixel(155, 37), kPalette.at('Y'));
}

// The prompt under a tip: nothing of it while the board preloads; once loaded it blinks while
// the board waits for the click, down to nothing (not drawn at all) and up to full; after the
// click it stays as it was through the fade-out to the scene.
TEST_F(BoardRunTest, TheClickPromptBlinksToNothingAndHoldsThroughTheFadeOut) {
    screentest::StubFont font;
    app.fonts[0] = &font;
    app.texts[126] = u"Click to continue";
    app.texts[3001] = u"A tip";
    Load();
    std::set<std::string> list;
    for (int i = 0; i < 30; ++i)
        list.insert("images/preload/" + std::to_string(100 + i));
    CLoadScreenTip tip;
    tip.textId = 3001;
    board->Loading().SetPreloadList(&list);
    board->Loading().SetTip(&tip);
    board->Loading().Begin();
    Step(128);
    // The prompt's opacity as drawn now; -1 when it is not drawn.
    const auto promptAlpha = [&] {
        screentest::RecordingGraphics graphics;
        board->Loading().Draw(graphics);
        int alpha = -1;
        for (const screentest::DrawCall& call : graphics.Of(screentest::DrawCall::kText))
            if (call.text == u"Click to continue")
                alpha = call.color.alpha;
        return alpha;
    };
    int updates = 0;
    while (!board->Loading().IsPreloaded() && updates++ < 300) {
        EXPECT_EQ(promptAlpha(), -1) << "drawn while preloading";
        board->Loading().Update(true);
    }
    ASSERT_TRUE(board->Loading().IsPreloaded());

    // One blink lasts a little over 2 s; at its bottom the prompt is gone for about half a second.
    struct Sample {
        int since; // updates since the loading ended
        int least, most;
    };
    const Sample samples[] = {{0, -1, -1},   {20, -1, -1},  {50, 120, 145}, {105, 254, 255},
                              {190, -1, -1}, {209, -1, -1}, {314, 254, 255}};
    int hidden = 0;
    int since = 0;
    for (const Sample& sample : samples) {
        for (; since < sample.since; ++since) {
            hidden += promptAlpha() == -1 ? 1 : 0;
            board->Loading().Update(true);
        }
        const int alpha = promptAlpha();
        EXPECT_GE(alpha, sample.least) << "at " << sample.since;
        EXPECT_LE(alpha, sample.most) << "at " << sample.since;
    }
    EXPECT_GT(hidden, 50) << "the bottoms of the blinks show nothing";

    // Clicked half-way up a blink: the prompt keeps that opacity until the scene takes over.
    for (; since < 370; ++since)
        board->Loading().Update(true);
    board->Loading().AcknowledgeTip();
    board->Loading().Update(true);
    ASSERT_FALSE(board->Loading().IsLoadedWaitingForFade());
    const int held = promptAlpha();
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 254);
    int fading = 0;
    while (board->Loading().IsActive() && fading++ < 1000) {
        ASSERT_EQ(promptAlpha(), held) << "after " << fading << " updates of the fade-out";
        CScreenFader::GetInstance()->Update();
        board->Loading().Update(true);
    }
    EXPECT_FALSE(board->Loading().IsActive());
    EXPECT_GT(fading, 10);
}

// Render queues come from files and may lie anywhere in the int range: the board loads, picks
// and draws such a scene as it draws the same layers numbered 0, 1, 2, without counting
// through the range between them.
TEST_F(BoardRunTest, ExtremeRenderQueuesDrawInTheirOrder) {
    struct Case {
        std::string back, yellow, green;
    };
    const Case cases[] = {
        {"0", "1", "2"},
        {"-2147483648", "100000000", "2147483647"},
        {"-2147483648", "-2147483647", "-2147483646"},
        {"2147483645", "2147483646", "2147483647"},
        {"-100000000", "0", "100000000"},
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back + " " + c.yellow + " " + c.green);
        const std::string file = folder.write(
            "layers.xml",
            "<Board>"
            "<Object image=\"images/run/back\" pos=\"0 0\" render_queue=\"" +
                c.back +
                "\"/>"
                "<Object image=\"images/run/green\" pos=\"60 60\" collide_by_rect=\"1\" render_queue=\"" +
                c.green +
                "\"/>"
                "<Object image=\"images/run/yellow\" pos=\"50 70\" collide_by_rect=\"1\" render_queue=\"" +
                c.yellow +
                "\"/>"
                "</Board>");
        board = std::make_unique<RunBoard>(file);
        ASSERT_EQ(board->GetObjects().size(), 3u);
        EXPECT_EQ(board->FindObjectAt(65, 75), board->GetObjects()[1]);
        EXPECT_EQ(board->FindObjectAt(52, 85), board->GetObjects()[2]);
        DrawBoard(false);
        if (expected.empty())
            expected = Frame();
        EXPECT_EQ(Frame(), expected);
    }
    EXPECT_NE(expected.find("KYGGYK"), std::string::npos) << expected;
}

} // namespace
} // namespace boardruntest

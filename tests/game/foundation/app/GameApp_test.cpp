// The game application on test data: start-up, settings, board switching, the per-update
// work, developer keys, dialog openers and shutdown.
#include <gtest/gtest.h>

#include "GameAppTestSupport.h"

#include "engine/window/ZWindow.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/image/RubaImage.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform_WINDOWS.h"
#include "framework/particles/ParticleGlobals.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/boards/CTownBuildingChanges.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "platform/particles/Magic.h"
#include "platform/system/Clock.h"
#include "platform/window/InputInjection.h"
#include "platform/window/Window.h"

using namespace gameapptest;

namespace {

// These are the Windows virtual-key numbers VK_F5, VK_ADD and VK_SUBTRACT, the numbering in which
// the tests hand keys to injectKey.
constexpr int kVirtualKeyF5 = 0x74;
constexpr int kVirtualKeyPadPlus = 0x6B;
constexpr int kVirtualKeyPadMinus = 0x6D;

// A dialog double that logs its end.
class TestDialog : public Ruba::WidgetContainer {
public:
    // The log is borrowed, not owned. The destructor still writes to it, so it must outlive the
    // dialog, including one whose deletion is put off to the end of a pass.
    TestDialog(int id, std::vector<std::string>* log) : mId(id), mLog(log) {}
    ~TestDialog() override { mLog->push_back("dialog deleted " + std::to_string(mId)); }
    // Leaving the manager and being deleted are logged as separate entries, because a closed
    // dialog can leave the screen well before it is freed. The tests compare the positions of
    // these entries.
    void OnDetachedFromManager(Ruba::WidgetManagerBase* manager) override {
        mLog->push_back("dialog removed " + std::to_string(mId));
        WidgetContainer::OnDetachedFromManager(manager);
    }
    // Counts instead of running the container's own update, so the count shows how many updates
    // the game handed out.
    void Update() override { ++updates; }
    int updates = 0;

private:
    int mId;
    std::vector<std::string>* mLog;
};

// Shorthands shared by the tests below. They go through app, so a game must have been started
// before any of them is called.
class GameAppUnitTest : public GameAppTest {
protected:
    Platform::WindowHandle Window() { return app->GetWindow()->getWindowHandle(); }
    void Pump() { app->GetWindow()->processEvents(); }
    // Injects the key and lets the window process it. The tests then call UpdateTick, which is
    // where the game acts on the key.
    void Key(int virtualKey, bool down) {
        Platform::injectKey(Window(), virtualKey, down);
        Pump();
    }
    // Gives null when there is no board and also when the current board is of another class, such
    // as the placeholder. A null here therefore does not mean that the game has no board.
    TestBoard* Board() {
        return dynamic_cast<TestBoard*>(static_cast<CBoardSwitcher&>(*app).GetCurrentBoard());
    }
    // Puts a dialog into the host directly, without the dialog factory or the Show functions, so
    // any id can be used, even one such as 7 that no opener in these tests makes.
    void OpenDialog(int id) {
        static_cast<CDialogOpener&>(*app).GetDialogHost()->AddDialog(id, new TestDialog(id, &log));
    }
};

TEST_F(GameAppUnitTest, StartsOnTheTestDataWithEveryOptionalFileMissing) {
    Ruba::CGameApp& game = Start();
    EXPECT_EQ(game.GetWidth(), 1280);
    EXPECT_EQ(game.GetHeight(), 768);
    EXPECT_TRUE(static_cast<CScreenInfo&>(game).IsWideScreen());
    EXPECT_EQ(Platform::currentFolder(), data.path());
    EXPECT_EQ(ToNarrow(gStartFolder), data.path());
    EXPECT_EQ(gProductName, u"Ravenmoor_settlement");

    // Texts, the title, the default image and an empty profile list.
    EXPECT_EQ(static_cast<CTextSource&>(game).GetGameText(150), u"Newcomer");
    EXPECT_TRUE(static_cast<CTextSource&>(game).HasGameText(-1));
    EXPECT_EQ(Platform::getWindowText(Window()), u"Ravenmoor test");
    ASSERT_NE(game.GetDefaultImage(), nullptr);
    EXPECT_EQ(game.GetDefaultImage()->GetWidth(), 4);
    EXPECT_EQ(game.GetProfileManager()->GetProfileCount(), 0);
    EXPECT_TRUE(game.NeedsIntroduction());

    // Every cursor kind has an image (the default where the file is missing), the pointer is
    // shown, and the pressed images are there too.
    for (int kind = 0; kind < Ruba::CGameApp::kCursorKindCount; ++kind) {
        ASSERT_NE(game.GetCursorImage(kind), nullptr) << kind;
        EXPECT_NE(gCursorDownImages[kind], nullptr) << kind;
    }
    // Kind 4 has an image file of its own in the test data, while kind 0 has none and falls back
    // to the default image. Together the two lines cover both ways a cursor gets its image.
    EXPECT_NE(game.GetCursorImage(4), game.GetDefaultImage());
    EXPECT_EQ(game.GetCursorImage(0), game.GetDefaultImage());
    EXPECT_EQ(game.GetCursorMode(), 4);

    // The catalogues that were missing are rebuilt and written.
    for (const char* file :
         {"images_groups.xml", "town_resources.xml", "all_animations.xml", "sound_groups.xml"})
        EXPECT_TRUE(std::filesystem::exists(DataFile(file))) << file;

    // A missing font is reported by the font code and leaves its slot usable.
    EXPECT_TRUE(BoxShown("fonts/simplefont.txt"));
    EXPECT_NE(game.GetFont(Ruba::CGameApp::kHudHeaderFont), nullptr);
}

// Each case starts the game on one settings file, checks what was taken from it, then saves and
// compares the saved text. That shows both how values are read and what replaces the ones that are
// missing or refused.
TEST_F(GameAppUnitTest, SettingsAreReadStrictlyAndWrittenBackAtExit) {
    struct Case {
        const char* file; // null: no settings file (first start)
        int music;
        int sfx;
        bool cursors;
        const char* written;
    };
    // With no file, custom cursors are on, but a file that lacks the attribute turns them off, as
    // the second case shows. A volume out of range is not clamped: 900 gives the default of 30,
    // not the nearest limit. A missing SfxVolume gives 40. The second file asks for WaitForVSync
    // 1, yet 0 is in force and is written back.
    const Case cases[] = {
        {nullptr, 30, 40, true,
         "<root IsWindowed=\"1\" MusicVolume=\"30\" SfxVolume=\"40\" Muted=\"0\" WaitForVSync=\"0\" "
         "EnableCustomCursors=\"1\" />"},
        {"<root IsWindowed=\"1\" MusicVolume=\"75\" WaitForVSync=\"1\"/>", 75, 40, false,
         "<root IsWindowed=\"1\" MusicVolume=\"75\" SfxVolume=\"40\" Muted=\"0\" WaitForVSync=\"0\" "
         "EnableCustomCursors=\"0\" />"},
        {"<root IsWindowed=\"1\" MusicVolume=\"900\" SfxVolume=\"12\" Muted=\"1\" "
         "EnableCustomCursors=\"1\"/>",
         30, 12, true,
         "<root IsWindowed=\"1\" MusicVolume=\"30\" SfxVolume=\"12\" Muted=\"1\" WaitForVSync=\"0\" "
         "EnableCustomCursors=\"1\" />"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Removes the settings saved by the case before, which would otherwise be read by this
        // start and spoil the case that needs no file.
        std::filesystem::remove_all(user.path());
        if (c.file != nullptr)
            user.write("settings.xml", c.file);
        Ruba::CGameApp& game = Start();
        EXPECT_EQ(game.GetMusicVolume(), c.music);
        EXPECT_EQ(game.GetSfxVolume(), c.sfx);
        EXPECT_EQ(game.AreCustomCursorsEnabled(), c.cursors);
        EXPECT_FALSE(game.IsVSyncUpdating());
        // The expected texts all contain IsWindowed 1, so the mode is set here rather than left to
        // what the start chose.
        game.SetWindowed(true);
        game.WriteSettings();
        EXPECT_NE(ReadFile(UserFile("settings.xml")).find(c.written), std::string::npos)
            << ReadFile(UserFile("settings.xml"));
        // The game is destroyed while gApp still points at it, so code run by its destructor can
        // go through the global. Clearing gApp afterwards keeps it from dangling until the next
        // start.
        app.reset();
        gApp = nullptr;
    }
}

// The player's own files found unusable at start are kept aside and the player is told once
// the window is there (the settings are read before it exists); so is a save that fails.
TEST_F(GameAppUnitTest, ThePlayerIsToldOfUnusableOrUnsavedUserFiles) {
    // Both texts break off in the middle of an element, so neither is well-formed XML.
    user.write("settings.xml", "<root IsWindowed=\"1\" Mus");
    user.write("profiles.xml", "<root><user name=\"65 \"><fla");
    Ruba::CGameApp& game = Start();
    EXPECT_TRUE(BoxShown("Your settings file " + UserFile("settings.xml") + " is damaged"));
    EXPECT_TRUE(BoxShown("Your profiles file " + UserFile("profiles.xml") + " is damaged"));
    // The kept copies must hold the player's bytes unchanged, cut-off end included, so that
    // something can still be recovered from them by hand.
    EXPECT_EQ(ReadFile(UserFile("settings.xml.damaged")), "<root IsWindowed=\"1\" Mus");
    EXPECT_EQ(ReadFile(UserFile("profiles.xml.damaged")), "<root><user name=\"65 \"><fla");

    // A folder in the way of the settings file makes its save fail.
    std::filesystem::create_directories(UserFile("settings.xml/x"));
    // Drops the boxes shown at start, so the check below can be met only by the message of the
    // failed save.
    Platform::clearRecordedMessageBoxes();
    game.WriteSettings();
    EXPECT_TRUE(BoxShown("Your settings could not be saved to " + UserFile("settings.xml")));
}

TEST_F(GameAppUnitTest, BoardSwitchesReplaceTheBoardAndDeleteTheOldOneAfterThePass) {
    Ruba::CGameApp& game = Start();
    Ruba::WidgetContainer* pointer = nullptr;
    // The game takes over the widget that the maker returns. The plain pointer kept here serves to
    // compare against the child list and, at the end, to show that the same widget is still in
    // use.
    game.SetMouseWidgetMaker([&] {
        log.push_back("pointer widget made");
        auto made = std::make_unique<Ruba::WidgetContainer>();
        pointer = made.get();
        return made;
    });

    // The first switch: no old board; the pointer widget comes before the board.
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/splashes/splashes.xml");
    TestBoard* splash = Board();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetBoardKind(), kBoardSplashScreen);
    const auto& children = game.GetWidgetManager()->GetChildren();
    // The count matters as well as the order: the first switch adds the pointer widget and the
    // board and nothing else.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front(), pointer);
    EXPECT_EQ(children.back(), splash);
    EXPECT_EQ(splash->GetWidth(), 1280);
    EXPECT_EQ(splash->GetHeight(), 768);

    // Dialogs 0, 2 and 6 are closed by a switch, 7 is not.
    for (int id : {0, 2, 6, 7})
        OpenDialog(id);
    // Empties the log so that the checks after it see what this switch did, not the making of the
    // splash board or the dialogs.
    log.clear();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/town/town.xml");
    TestBoard* town = Board();
    ASSERT_NE(town, splash);
    EXPECT_EQ(town->GetBoardKind(), kBoardTown);
    // The old board is still allocated here, which is why splash may be read after the switch.
    // This holds until the deferred deletes run.
    EXPECT_TRUE(splash->mDying);
    EXPECT_TRUE(Logged("stop sounds of data/splashes/splashes.xml keeping sounds/wind"));
    EXPECT_EQ(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(0), nullptr);
    EXPECT_EQ(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(6), nullptr);
    EXPECT_NE(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(7), nullptr);
    // The old board left the screen at once, but lives until the end of the pass.
    EXPECT_FALSE(game.GetWidgetManager()->ContainsWidget(splash));
    EXPECT_TRUE(game.GetWidgetManager()->ContainsWidget(town));
    EXPECT_FALSE(Logged("deleted data/splashes/splashes.xml"));
    // Frees the old board and the closed dialogs together. From here on splash points to freed
    // memory and must not be used.
    game.RunDeferredDeletes();
    EXPECT_TRUE(Logged("deleted data/splashes/splashes.xml"));
    EXPECT_TRUE(Logged("dialog deleted 2"));
    EXPECT_FALSE(Logged("dialog deleted 7"));

    // Only one pointer widget per run; a file without a kind makes a town board.
    data.write("data/kindless.xml", "<root/>");
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/kindless.xml");
    EXPECT_EQ(Board()->GetBoardKind(), kBoardTown);
    // This is the third switch, and the widget is still the one made at the first, so the maker
    // was not asked for another.
    EXPECT_EQ(game.GetMouseWidget(), pointer);
}

TEST_F(GameAppUnitTest, ABoardFileThatDoesNotReadIsReportedAndKeepsTheCurrentBoard) {
    Ruba::CGameApp& game = Start();
    // The Object element is not closed before the root ends, so the file exists but does not
    // parse. The other case below has no file at all, and the two get different messages.
    data.write("data/damaged.xml", "<root level_type=\"game_board\"><Object></root>");
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/town/town.xml");
    TestBoard* town = Board();
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"data/no/such/board.xml", "data/no/such/board.xml cannot be found or read"},
        {"data/damaged.xml", "data/damaged.xml is damaged and cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Platform::clearRecordedMessageBoxes();
        log.clear();
        // The check itself shows the message, so a caller that gets false has nothing more to tell
        // the player and can simply leave out the switch.
        EXPECT_FALSE(static_cast<CBoardSwitcher&>(game).CanSwitchTo(c.file));
        EXPECT_TRUE(BoxShown(c.message));
        // Nothing was made, and the board shown stays on the screen, alive.
        EXPECT_EQ(Board(), town);
        EXPECT_FALSE(town->mDying);
        // An empty log means that no board was made and no sounds were stopped. Reading
        // log.front() is fine here, because gtest evaluates the streamed message only when the
        // check fails, and then the log has an entry.
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_TRUE(game.GetWidgetManager()->ContainsWidget(town));
    }
}

// A town board double: it takes the town's purchases, and tells which it took.
class PurchaseBoard : public TestBoard, public CTownBuildingChanges {
public:
    using TestBoard::TestBoard;
    // Returns 7 so that the test can tell an answer passed back from the board from the 0 that the
    // game gives when no board takes the purchase.
    int OnBuildingBuilt(const std::string& name, bool upgrade) override {
        purchases.push_back(name + (upgrade ? " upgraded" : " built"));
        return 7;
    }
    std::vector<std::string> purchases;
};

TEST_F(GameAppUnitTest, ATownPurchaseReachesTheCurrentBoardOnlyWhenItIsTheTown) {
    Ruba::CGameApp& game = Start();
    // Replaces the maker for the town kind. It must be registered before the switch, because the
    // switch is what makes the board.
    game.GetBoardFactory().Register(kBoardTown, [this](const std::string& file) {
        return std::make_unique<PurchaseBoard>(kBoardTown, file, &log);
    });
    CBoardSwitcher& boards = game;
    boards.SwitchToBoard("data/town/town.xml");
    auto* town = dynamic_cast<PurchaseBoard*>(boards.GetCurrentBoard());
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(game.NotifyTownBuildingChange("mill", true), 7);
    EXPECT_EQ(game.NotifyTownBuildingChange("barn", false), 7);
    EXPECT_EQ(town->purchases, (std::vector<std::string>{"mill upgraded", "barn built"}));
    // On a level the purchase goes nowhere.
    boards.SwitchToBoard("data/levels/level_1.xml");
    ASSERT_NE(boards.GetCurrentBoard(), nullptr);
    EXPECT_EQ(boards.GetCurrentBoard()->GetBoardKind(), kBoardLevel);
    // The level board is a plain TestBoard, which does not implement CTownBuildingChanges, so the
    // purchase has no receiver and the result is 0 instead of 7.
    EXPECT_EQ(game.NotifyTownBuildingChange("mill", false), 0);
}

TEST_F(GameAppUnitTest, AKindWithoutABoardClassShowsThePlaceholder) {
    Ruba::CGameApp& game = Start();
    // Registering a null maker leaves the kind without a class, which makes the switch fall back
    // to the placeholder.
    game.GetBoardFactory().Register(kBoardLevel, nullptr);
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/levels/level_1.xml");
    ASSERT_NE(static_cast<CBoardSwitcher&>(game).GetCurrentBoard(), nullptr);
    // The placeholder is not a TestBoard, so the cast in Board() gives null although a current
    // board exists. It still reports the kind that the file asked for.
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(static_cast<CBoardSwitcher&>(game).GetCurrentBoard()->GetBoardKind(), kBoardLevel);
    // Nothing is checked after this call: the point is that an update runs through with the
    // placeholder as the current board.
    game.UpdateTick();
}

TEST_F(GameAppUnitTest, GameSpeedKeysNeedCheatModeAndChangeOncePerPress) {
    Ruba::CGameApp& game = Start();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/town/town.xml");
    TestBoard* board = Board();
    OpenDialog(3);
    auto* dialog = static_cast<TestDialog*>(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(3));

    Key(kVirtualKeyPadMinus, true);
    game.UpdateTick();
    EXPECT_EQ(game.GetGameSpeed(), 0) << "no cheat mode";
    // Lets go of the key so that the next press, made in cheat mode, is a new one and not the old
    // one still held.
    Key(kVirtualKeyPadMinus, false);

    gCheatMode = true;
    Key(kVirtualKeyPadMinus, true);
    // Five updates with the key held would give speed 5 if the step were taken per update. It is
    // taken per press, so the speed stops at 1.
    for (int i = 0; i < 5; ++i)
        game.UpdateTick();
    EXPECT_EQ(game.GetGameSpeed(), 1) << "held: one step";
    Key(kVirtualKeyPadMinus, false);

    // Speed 1: the board and the dialogs get two updates per update.
    const int boardBefore = board->mUpdates;
    const int dialogBefore = dialog->updates;
    game.UpdateTick();
    game.UpdateTick();
    // The number of updates passed on is the speed plus one: at speed 1, two ticks give 2 x 2 = 4.
    // The dialogs must keep in step with the board.
    EXPECT_EQ(board->mUpdates - boardBefore, 4);
    EXPECT_EQ(dialog->updates - dialogBefore, 4);

    // Plus goes down and wraps from 0 to 10; minus wraps from 10 to 0.
    for (int expected : {0, 10}) {
        // Starting from speed 1, the first press gives 0 and the second wraps to 10. The minus
        // press after the loop then wraps from 10 back to 0.
        Key(kVirtualKeyPadPlus, true);
        game.UpdateTick();
        Key(kVirtualKeyPadPlus, false);
        // This update runs with the key up, so the game sees the release and takes the next
        // round's press as a new one.
        game.UpdateTick();
        EXPECT_EQ(game.GetGameSpeed(), expected);
    }
    Key(kVirtualKeyPadMinus, true);
    game.UpdateTick();
    EXPECT_EQ(game.GetGameSpeed(), 0);
    Key(kVirtualKeyPadMinus, false);
}

TEST_F(GameAppUnitTest, WithoutCustomCursorsTheSystemCursorComesAtTheNextUpdate) {
    Ruba::CGameApp& game = Start();
    game.EnableCustomCursors(false);
    // The first update after the option is turned off moves the game from its custom cursor to a
    // system one, so the cases below start from a system mode.
    game.UpdateTick();
    struct Case {
        int kind;
        int system;
    };
    // Without custom cursors the many kinds come down to two system modes: kinds 5 and 4 give 0,
    // kinds 1 and 11 give 1. The order makes the mode change from one case to the next where it
    // can, so a mode merely left over would show.
    for (const Case& c : {Case{5, 0}, Case{1, 1}, Case{4, 0}, Case{11, 1}}) {
        const int before = game.GetCursorMode();
        game.SetCursorMode(c.kind);
        EXPECT_EQ(game.GetCursorMode(), before) << "not before the update";
        game.UpdateTick();
        EXPECT_EQ(game.GetCursorMode(), c.system) << c.kind;
    }
    game.EnableCustomCursors(true);
    game.SetCursorMode(7);
    // With custom cursors on, the kind is taken at once and unchanged, with no update in between.
    EXPECT_EQ(game.GetCursorMode(), 7);

    game.OnMouseDownHook(0, 0, 1);
    // The press starts the timer of the kind now shown, here 7. The timers are kept per kind, so
    // the index must match the current mode.
    EXPECT_FLOAT_EQ(gCursorPressTimers[7], 0.1f);
}

// Particles move by each update's 10 ms of game time, whatever the clock did between updates:
// a burst of catch-up updates after a stall, or a replay held for a screenshot, shows the
// particles where the same updates at an even pace show them.
TEST_F(GameAppUnitTest, ParticlesStepByTheUpdatesTimeNotByTheClocksGap) {
    data.write("images/particles/dot.png", Png(8, 8, 0xFFFFFFFFu));
    std::string effects = "particle-effects 1\ntexture dot.png 8 8\n";
    // The three emitters differ in name only, so a difference in count can come only from the
    // clock. Their life of 5000 is far longer than the half second played, so no particle dies and
    // the count equals the number emitted.
    for (const char* name : {"even", "held", "stalled"})
        effects += std::string("emitter ") + name +
                   "\n  duration 100000\n  particle p\n    texture dot.png\n    rate 100\n    life 5000\n  "
                   "end\nend\n";
    data.write("particles/effects.ptc", effects);
    Ruba::CGameApp& game = Start();
    MP_Manager* manager = MP_Manager::GetInstance();
    manager->Initialize(new MP_Platform_WINDOWS(data.path()), 1, 0, 2, 1024, 1024, 1, 1.0f, 0.1f, true);
    manager->LoadAllPtcFiles();
    manager->CloseFiles();
    CEmitterSource& emitters = game;
    // The particles an emitter shows after 50 updates, with the clock moved this far before each.
    auto particlesAfter = [&](const char* name, int clockGapMs) {
        MP_Emitter* emitter = emitters.AcquireEmitter(name);
        // ASSERT_NE cannot be used here, because gtest's fatal checks return without a value and
        // this lambda returns an int. The -1 below matches no real count, so the comparisons fail
        // too.
        EXPECT_NE(emitter, nullptr);
        if (emitter == nullptr)
            return -1;
        emitter->SetState(1);
        for (int i = 0; i < 50; ++i) {
            // With a gap of 400 the clock moves 50 x 400 ms = 20 s during the run, and with 0 not
            // at all, while the game time is 50 x 10 ms = 0.5 s in both.
            Platform::advanceVirtualClockMs(clockGapMs);
            game.UpdateTick();
        }
        // The count is read before the emitter is given back, while its handle still belongs to
        // this run.
        const int count = Magic_GetParticleCount(emitter->GetHandle());
        emitters.ReleaseEmitter(emitter);
        return count;
    };
    const int evenPace = particlesAfter("even", 10);
    // 100 a second for half a second: one at the start and one every 10 ms up to 500 ms.
    EXPECT_EQ(evenPace, 51);
    EXPECT_EQ(particlesAfter("held", 0), evenPace) << "held: the clock stands still";
    EXPECT_EQ(particlesAfter("stalled", 400), evenPace) << "catching up after a stall";
    // The game goes before the particle manager, so that nothing the game does while closing finds
    // the manager already deleted.
    app.reset();
    gApp = nullptr;
    delete gParticleManager;
}

TEST_F(GameAppUnitTest, BoardFileDialogIsForDevelopersAndSwitchesToTheChosenFile) {
    Ruba::CGameApp& game = Start();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/splashes/splashes.xml");
    std::vector<std::u16string> asked;
    // Read by the chooser at the time it is shown, so each press below can be given its own
    // answer. An empty text stands for a cancelled chooser.
    std::u16string answer;
    Platform::setOpenFileDialogAnswer([&](const Platform::OpenFileRequest& request, std::u16string& chosen) {
        asked.push_back(request.initialFolder);
        EXPECT_EQ(request.filterPattern, u"*.xml");
        // The chooser changes the current folder; the game puts it back.
        Platform::setCurrentFolder(user.path());
        chosen = answer;
        return !answer.empty();
    });
    // Holds the key over two updates, which would open the chooser twice if it were opened per
    // update, then releases it and runs one more so that the next call counts as a new press.
    auto pressF5 = [&] {
        Key(kVirtualKeyF5, true);
        game.UpdateTick();
        game.UpdateTick();
        Key(kVirtualKeyF5, false);
        game.UpdateTick();
    };

    pressF5();
    EXPECT_TRUE(asked.empty()) << "can_enable_f5 is off";

    gCanEnableF5 = true;
    pressF5();
    ASSERT_EQ(asked.size(), 1u) << "once per press";
    EXPECT_EQ(asked[0], ToWide(data.path() + "/data"));
    EXPECT_EQ(Platform::currentFolder(), data.path());
    EXPECT_EQ(Board()->GetBoardFile(), "data/splashes/splashes.xml") << "cancelled";

    answer = ToWide(data.path() + "/data/levels/level_1.xml");
    pressF5();
    EXPECT_EQ(Platform::currentFolder(), data.path());
    // The answer was a full path, but the board is known by its path relative to the data folder,
    // in the same form as the files that the game opens by itself.
    EXPECT_EQ(Board()->GetBoardFile(), "data/levels/level_1.xml");
    EXPECT_EQ(Board()->GetBoardKind(), kBoardLevel);

    // A chosen file that does not read is refused with a message; the board shown stays.
    Platform::clearRecordedMessageBoxes();
    answer = ToWide(data.path() + "/data/levels/missing.xml");
    pressF5();
    EXPECT_TRUE(BoxShown("data/levels/missing.xml cannot be found or read"));
    EXPECT_EQ(Board()->GetBoardFile(), "data/levels/level_1.xml");
    EXPECT_FALSE(Board()->mDying);
}

// A widget that counts the releases it is told of.
class PressedPanel : public Ruba::Widget {
public:
    // Counts without passing the release on. The test expects the count to stay at 0, since a
    // release after the chooser must not act as a click.
    void OnMouseUp(int, int, int) override { ++releases; }
    int releases = 0;
};

// The plain root, holding the press it was given until it is told to forget it.
class PressHoldingRoot : public RoutingManager {
public:
    using RoutingManager::RoutingManager;
    // Records the call and does nothing else, so the test can check that the game asks a plain
    // root to forget the press without setting up a real one.
    void ForgetPressedWidget() override { ++forgotten; }
    int forgotten = 0;
};

// The chooser takes the release of a press that was going on: whichever root keeps the
// dialogs, the press is let go without a click, and the release that comes after the chooser
// reaches no widget.
TEST_F(GameAppUnitTest, TheBoardFileDialogLetsGoOfThePressItSwallowed) {
    int chooserShown = 0;
    // Answers as cancelled, so no board is opened and the only effect left to look at is what
    // happens to the press. The counter runs on over both games below, hence 1 and then 2.
    Platform::setOpenFileDialogAnswer([&chooserShown](const Platform::OpenFileRequest&, std::u16string&) {
        ++chooserShown;
        return false;
    });
    // Starts a game like the other tests do, but with a chosen maker for the root. The maker has
    // to be set before Init, which builds the root with it. The hooks and test boards also go in
    // before Init.
    const auto startOn = [&](Ruba::CGameApp::WidgetManagerMaker maker) -> Ruba::CGameApp& {
        app = std::make_unique<Ruba::CGameApp>();
        gApp = app.get();
        UseUserFolder();
        std::string error;
        EXPECT_TRUE(app->ApplyTestHooks(hooks, &error)) << error;
        UseTestBoards(*app, &log);
        app->SetWidgetManagerMaker(std::move(maker));
        EXPECT_TRUE(app->Init());
        gCanEnableF5 = true;
        return *app;
    };
    const auto pressF5 = [&](Ruba::CGameApp& game) {
        Key(kVirtualKeyF5, true);
        game.UpdateTick();
        game.UpdateTick();
        Key(kVirtualKeyF5, false);
        game.UpdateTick();
    };

    // The full widget manager (its own dialog table).
    {
        // An empty maker leaves the choice to the game, which then builds the full widget manager,
        // as the cast below confirms.
        Ruba::CGameApp& game = startOn({});
        auto* manager = dynamic_cast<Ruba::WidgetManager*>(game.GetWidgetManager());
        ASSERT_NE(manager, nullptr);
        PressedPanel panel;
        // The panel covers 10 to 110 in both directions, so the point 50, 50 used for the press
        // and the release lies inside it. A miss would make the release check pass for the wrong
        // reason.
        panel.Resize(10, 10, 100, 100);
        manager->AddWidget(&panel);
        manager->HandleMouseMove(50, 50);
        manager->HandleMouseDown(50, 50, 1);
        ASSERT_EQ(manager->GetPressedWidget(), static_cast<Ruba::Widget*>(&panel));
        ASSERT_TRUE(panel.IsDown());
        pressF5(game);
        ASSERT_EQ(chooserShown, 1);
        EXPECT_EQ(manager->GetPressedWidget(), nullptr);
        EXPECT_FALSE(panel.IsDown());
        // The button has to be forgotten along with the widget, or the manager would go on
        // believing that a drag is under way after the chooser has closed.
        EXPECT_EQ(manager->GetHeldButtons(), 0);
        manager->HandleMouseUp(50, 50, 1);
        EXPECT_EQ(panel.releases, 0);
        // The panel lives on the stack, so it is taken out before the game and its manager are
        // destroyed and before the block ends. Otherwise the manager would keep a pointer to a
        // dead object.
        manager->RemoveWidget(&panel);
        // Ends the first game explicitly, because assigning a new one to app would build the
        // second game while the first was still alive.
        app.reset();
        gApp = nullptr;
    }
    // A plain root (the dialogs as its children).
    PressHoldingRoot* root = nullptr;
    // The game owns the root that the maker returns. The pointer kept in root is good for as long
    // as this game lives.
    Ruba::CGameApp& game = startOn([&root](Ruba::RubaAppBase* application) {
        auto made = std::make_unique<PressHoldingRoot>(application);
        root = made.get();
        return made;
    });
    ASSERT_NE(root, nullptr);
    pressF5(game);
    ASSERT_EQ(chooserShown, 2);
    EXPECT_EQ(root->forgotten, 1);
}

TEST_F(GameAppUnitTest, InTheBackgroundTheFaderAndParticlesStandStill) {
    Ruba::CGameApp& game = Start();
    int steps = 0;
    int destroyed = 0;
    // The first hook runs for each step of the fader, the second when the fader is destroyed, so
    // the test can count both without a real fader.
    game.SetFaderHooks([&] { ++steps; }, [&] { ++destroyed; });
    game.UpdateTick();
    EXPECT_EQ(steps, 1);
    Platform::injectFocus(Window(), false);
    Pump();
    // The lost focus is taken in here before the next updates, so both of them already run in the
    // background and the step count stays at 1.
    game.ProcessInputMessages(0);
    game.UpdateTick();
    game.UpdateTick();
    EXPECT_EQ(steps, 1);
    Platform::injectFocus(Window(), true);
    Pump();
    game.UpdateTick();
    EXPECT_EQ(steps, 2);
    game.OnShutdown();
    // Shutting down destroys the fader exactly once.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(GameAppUnitTest, DialogOpenersCentreTheirBackImage) {
    // The three option images differ in size, so the placement found below tells which of them the
    // opener picked for its pair of flags.
    data.write("images/options_dialog/options_menu_2.png", Png(200, 60, 0xFF000000u));
    data.write("images/options_dialog/options_menu_3.png", Png(100, 50, 0xFF000000u));
    data.write("images/options_dialog/options_menu.png", Png(300, 80, 0xFF000000u));
    Ruba::CGameApp& game = Start();
    std::vector<CDialogRequest> made;
    for (int id = kDialogLevelWin; id <= kDialogSelectDifficulty; ++id)
        game.GetDialogFactory().Register(
            id, [&](const CDialogRequest& request) -> std::unique_ptr<Ruba::WidgetContainer> {
                // Keeps a copy of the request, because the checks read it after the opener has
                // returned.
                made.push_back(request);
                return std::make_unique<TestDialog>(request.id, &log);
            });

    struct Case {
        std::function<void()> open;
        int id;
        IntRect placement;
    };
    // A dialog is centred on the 1280x768 screen by the size of its back image. For 100x50 that is
    // (1280 - 100) / 2 = 590 and (768 - 50) / 2 = 359. A 4x4 image gives 638, 382. Dialogs 3 and 5
    // stand 30 pixels higher, at 352. For the options, a false second flag picks the 300x80 image,
    // and with it true the first flag picks 200x60 or 100x50.
    const Case cases[] = {
        {[&] { static_cast<CDialogOpener&>(game).ShowLevelWinDialog(4, 3, 1.5f); }, 0,
         IntRect(638, 382, 4, 4)},
        {[&] { static_cast<CDialogOpener&>(game).ShowOptionsDialog(false, true); }, 1,
         IntRect(590, 359, 100, 50)},
        {[&] { static_cast<CDialogOpener&>(game).ShowOptionsDialog(true, true); }, 1,
         IntRect(540, 354, 200, 60)},
        {[&] { static_cast<CDialogOpener&>(game).ShowOptionsDialog(false, false); }, 1,
         IntRect(490, 344, 300, 80)},
        {[&] { static_cast<CDialogOpener&>(game).ShowUserManagerDialog(); }, 2, IntRect(638, 382, 4, 4)},
        {[&] { static_cast<CDialogOpener&>(game).ShowCreateUserDialog(1); }, 3, IntRect(638, 352, 4, 4)},
        {[&] { static_cast<CDialogOpener&>(game).ShowDeleteUserDialog(u"Ann"); }, 4, IntRect(638, 382, 4, 4)},
        {[&] { static_cast<CDialogOpener&>(game).ShowSelectDifficultyDialog(); }, 5, IntRect(638, 352, 4, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        made.clear();
        c.open();
        ASSERT_EQ(made.size(), 1u);
        const CDialogRequest& request = made[0];
        EXPECT_EQ(request.id, c.id);
        EXPECT_EQ(request.placement.x, c.placement.x) << c.id;
        EXPECT_EQ(request.placement.y, c.placement.y) << c.id;
        EXPECT_EQ(request.placement.width, c.placement.width) << c.id;
        EXPECT_EQ(request.placement.height, c.placement.height) << c.id;
        EXPECT_NE(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(c.id), nullptr);
    }
    // The list still holds the request of the last case, the difficulty dialog, whose mode stays
    // at 0.
    EXPECT_EQ(made[0].mode, 0);
    made.clear();
    static_cast<CDialogOpener&>(game).ShowCreateUserDialog(1);
    static_cast<CDialogOpener&>(game).ShowDeleteUserDialog(u"Ann");
    static_cast<CDialogOpener&>(game).ShowLevelWinDialog(9, 2, 0.5f);
    static_cast<CDialogOpener&>(game).ShowSelectDifficultyDialog(u"Bea");
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[3].profileName, u"Bea");
    EXPECT_EQ(made[3].profiles, game.GetProfileManager());
    EXPECT_EQ(made[0].mode, 1);
    EXPECT_EQ(made[1].profileName, u"Ann");
    EXPECT_EQ(made[2].levelId, 9);
    EXPECT_EQ(made[2].stars, 2);
    EXPECT_FLOAT_EQ(made[2].showDelay, 0.5f);
    // Several ids were opened more than once, yet the host keeps one dialog per id, so the count
    // is that of the ids 0 to 5.
    EXPECT_EQ(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialogCount(), 6);

    // An id without a dialog class opens nothing.
    game.GetDialogFactory().Register(kDialogUserManager, nullptr);
    // The dialog opened earlier has to go first, or the lookup below would find it and hide that
    // the opener made nothing.
    static_cast<CDialogOpener&>(game).GetDialogHost()->RemoveDialog(kDialogUserManager);
    static_cast<CDialogOpener&>(game).ShowUserManagerDialog();
    EXPECT_EQ(static_cast<CDialogOpener&>(game).GetDialogHost()->GetDialog(kDialogUserManager), nullptr);
}

TEST_F(GameAppUnitTest, ShutdownClosesDialogsBeforeTheBoardAndSavesTheProfiles) {
    Ruba::CGameApp& game = Start();
    game.CreatePlaceholderProfile();
    // A placeholder profile alone does not count as having played. The introduction is dropped
    // once a level result is stored.
    EXPECT_TRUE(game.NeedsIntroduction());
    static_cast<CProfileSource&>(game).GetActiveProfile()->StoreLevelResult(0, 2);
    EXPECT_FALSE(game.NeedsIntroduction());
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/town/town.xml");
    static_cast<CProfileSource&>(game).NotifyProfileChanged();
    EXPECT_TRUE(Logged("profile changed"));
    OpenDialog(1);
    OpenDialog(3);
    log.clear();

    game.OnShutdown();
    // After shutdown no further pass comes to empty the list of deferred deletes, so the test runs
    // it to get the deletions into the log.
    game.RunDeferredDeletes();
    // These checks come before the comparisons because an index below 0 for a missing entry would
    // satisfy the less-than check by itself.
    ASSERT_GE(LogIndex("deleted data/town/town.xml"), 0);
    ASSERT_GE(LogIndex("dialog removed 1"), 0);
    EXPECT_LT(LogIndex("dialog removed 1"), LogIndex("deleted data/town/town.xml"));
    EXPECT_LT(LogIndex("dialog removed 3"), LogIndex("deleted data/town/town.xml"));
    EXPECT_GE(LogIndex("dialog deleted 3"), 0);
    EXPECT_EQ(static_cast<CBoardSwitcher&>(game).GetCurrentBoard(), nullptr);
    EXPECT_EQ(game.GetProfileManager(), nullptr);
    // The level result stored above has reached the file, so the profiles were saved before their
    // manager was dropped.
    EXPECT_NE(ReadFile(UserFile("profiles.xml")).find("level_id=\"0\""), std::string::npos);
    // The game object still exists after OnShutdown, and its getters give null for what was
    // released instead of a stale pointer.
    EXPECT_EQ(game.GetFont(Ruba::CGameApp::kSimpleFont), nullptr);
    EXPECT_EQ(game.GetCursorImage(4), nullptr);
}

} // namespace

#pragma once
// The game application on the data a test writes: a data folder with the few files the
// start-up reads (texts, the default image, a cursor, board files and a sounds file), a
// per-user folder of its own, the virtual clock and the dummy drivers. Boards are doubles
// that log what the application does to them and, in the play-through, draw random numbers,
// play sounds and music and change the profile from the input they get, so that a replay has
// something to go wrong with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/EncodedFiles.h"
#include "support/TempFolder.h"

#include "engine/image/ZImage.h"
#include "engine/sound/ZSound.h"
#include "framework/app/BasicWidgetManager.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/StringUtils.h"
#include "game/GameComposition.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"
#include "platform/system/FileChooser.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"

namespace gameapptest {

inline std::string Png(int width, int height, uint32_t pixel) {
    std::string png = testsupport::makePng(width, height, [pixel](size_t) { return pixel; });
    EXPECT_FALSE(png.empty());
    return png;
}

// A short 16-bit mono PCM WAVE.
inline std::string Wave(size_t frames) {
    return testsupport::pcmWave(static_cast<uint32_t>(frames), 8000,
                                [](uint32_t i) { return static_cast<uint16_t>((i * 97) & 0x3FFF); });
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game data of the tests.
inline void WriteGameData(const testsupport::TempFolder& folder) {
    folder.write("data/gametexts.txt", "\xEF\xBB\xBF-1 Ravenmoor test\n150 Newcomer\n");
    folder.write("images/no_image.png", Png(4, 4, 0xFF00FFFFu));
    folder.write("images/cursors/pointer.png", Png(8, 8, 0xFFFFFFFFu));
    folder.write("data/splashes/splashes.xml", "<root level_type=\"splash_screen\"/>");
    folder.write("data/town/town.xml",
                 "<root level_type=\"town_board\" sounds=\"data/sounds/town_sounds.xml\"/>");
    folder.write("data/levels/level_1.xml", "<root level_type=\"game_board\"/>");
    folder.write("data/sounds/town_sounds.xml",
                 "<sounds><sound path=\"sounds/wind\" looped=\"1\"/><sound path=\"sounds/bird\"/></sounds>");
    for (const char* name : {"click_0000", "click_0001", "click_0002", "wind"})
        folder.write(std::string("sounds/") + name + ".wav", Wave(400));
}

// A board double. Every board logs into one shared log; a behaviour given by the test runs in
// each update.
class TestBoard : public Ruba::WidgetContainer, public CSwitchableBoard {
public:
    TestBoard(int kind, std::string file, std::vector<std::string>* log)
        : mKind(kind), mFile(std::move(file)), mLog(log) {
        Log("made " + mFile);
    }
    ~TestBoard() override { Log("deleted " + mFile); }

    Ruba::WidgetContainer* GetBoardWidget() override;
    int GetBoardKind() override { return mKind; }
    std::string GetBoardFile() override { return mFile; }
    void PlaceBoard(int x, int y, int width, int height) override {
        mX = x;
        mY = y;
        mWidth = width;
        mHeight = height;
    }
    void MarkDying() override {
        mDying = true;
        Log("dying " + mFile);
    }
    void StopSoundsForSwitch(const std::vector<std::string>& keep) override {
        std::string line = "stop sounds of " + mFile + " keeping";
        for (const std::string& path : keep)
            line += " " + path;
        Log(line);
    }
    void OnProfileChanged() override { Log("profile changed"); }
    void AddToDigest(CDigestHasher& hasher) override {
        hasher.AddInt(mUpdates);
        hasher.AddInt(mSum);
        hasher.AddInt(mSwitchAt);
        hasher.AddString(mTyped);
    }
    void Update() override {
        if (mDying)
            return;
        ++mUpdates;
        if (behaviour)
            behaviour(*this);
    }

    // Input routed by the test's widget manager.
    void MouseDown(int x, int y, int button) {
        mDowns.push_back({x, y});
        Log("down " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(button));
    }
    void Character(int character) {
        mTyped += static_cast<char>(character);
        Log(std::string("char ") + static_cast<char>(character));
    }

    std::function<void(TestBoard&)> behaviour;
    int mUpdates = 0;
    int mSum = 0;
    int mMusic = -2;
    int mSwitchAt = -1;
    bool mDying = false;
    std::string mTyped;
    std::vector<std::pair<int, int>> mDowns;
    size_t mDownsHandled = 0;

private:
    void Log(const std::string& line) {
        if (mLog)
            mLog->push_back(line);
    }

    int mKind;
    std::string mFile;
    std::vector<std::string>* mLog;
};

inline Ruba::WidgetContainer* TestBoard::GetBoardWidget() {
    return this;
}

// The plain widget root, passing the pointer presses and characters on to the current board
// double (the full widget manager routes them to whatever widget is under the pointer).
class RoutingManager : public Ruba::BasicWidgetManager {
public:
    using BasicWidgetManager::BasicWidgetManager;
    bool HandleMouseDown(int x, int y, int button) override {
        BasicWidgetManager::HandleMouseDown(x, y, button);
        if (TestBoard* board = Current())
            board->MouseDown(x, y, button);
        return true;
    }
    bool HandleKeyChar(int character) override {
        if (TestBoard* board = Current())
            board->Character(character);
        return true;
    }

private:
    static TestBoard* Current() {
        return gApp != nullptr
                   ? dynamic_cast<TestBoard*>(static_cast<CBoardSwitcher&>(*gApp).GetCurrentBoard())
                   : nullptr;
    }
};

// What the play-through's boards do, from the input they get:
//   - every 25 updates a random number below 1000 is added to the board's sum, and every
//     40 updates a random float;
//   - like a board's music keep-alive, a new track is picked at random whenever the game does
//     not count the board's music as playing;
//   - a press on the right half plays a sound group (a recorded random member);
//   - a press on the left edge (x < 100) asks for the town board, which comes 30 updates later;
//   - typed characters go into a profile flag (saved at the next update).
inline void PlayThroughBehaviour(TestBoard& board) {
    // The board reaches the application through its roles, as the game's boards do.
    Ruba::CGameApp& app = *gApp;
    CRandomSource& randoms = app;
    CSoundPlayer& sounds = app;
    CProfileSource& profiles = app;
    CBoardSwitcher& boards = app;
    if (board.mUpdates % 25 == 0)
        board.mSum += randoms.RecordedRandomInt(1000);
    if (board.mUpdates % 40 == 0)
        board.mSum += static_cast<int>(randoms.RecordedRandomFloat(50.0f));
    if (!sounds.IsMusicStreamPlaying(board.mMusic)) {
        const int track = randoms.RecordedRandomInt(2);
        board.mMusic = sounds.PlayMusic(track == 0 ? "music/one.ogg" : "music/two.ogg");
    }
    while (board.mDownsHandled < board.mDowns.size()) {
        const auto [x, y] = board.mDowns[board.mDownsHandled++];
        if (x < 100 && board.mSwitchAt < 0)
            board.mSwitchAt = board.mUpdates + 30;
        else if (x > app.GetWidth() / 2)
            sounds.PlaySoundByName("sounds/click_0000", false, 100, 2);
    }
    if (board.mUpdates == board.mSwitchAt) {
        boards.SwitchToBoard("data/town/town.xml");
        return;
    }
    if (!board.mTyped.empty() && profiles.GetActiveProfile() != nullptr) {
        profiles.GetActiveProfile()->SetFlag("typed", board.mTyped, true);
    }
}

// Registers the board double for every board kind and the routing root on an application.
inline void UseTestBoards(Ruba::CGameApp& app, std::vector<std::string>* log,
                          std::function<void(TestBoard&)> behaviour = {}) {
    // The game as the program composes it, then the board doubles in place of its boards.
    ComposeGame(app);
    for (int kind = kBoardLevel; kind <= kBoardSplashScreen; ++kind)
        app.GetBoardFactory().Register(kind, [kind, log, behaviour](const std::string& file) {
            auto board = std::make_unique<TestBoard>(kind, file, log);
            board->behaviour = behaviour;
            return board;
        });
    app.SetWidgetManagerMaker(
        [](Ruba::RubaAppBase* application) { return std::make_unique<RoutingManager>(application); });
    app.SetSingleInstanceGuard(false);
}

// Every test gets its data folder, its per-user folder, the virtual clock and a 1920 x 1080
// desktop (so a 1280 x 768 game), and message boxes that are only recorded.
class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder = Platform::currentFolder();
        Platform::setVirtualClock(true);
        Platform::setHeadlessDesktop(1920, 1080, 60);
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        Platform::setMessageBoxAutoAnswer(true);
        Platform::clearRecordedMessageBoxes();
        ResetGameSettings();
        ClearCatalogueTables();
        gCheatMode = false;
        gCursorDownImages.clear();
        gCursorPressTimers.clear();
        gSoundGroups["sounds/click_0000"] = {"sounds/click_0000", "sounds/click_0001", "sounds/click_0002"};
        WriteGameData(data);
        hooks.dataFolder = data.path();
        hooks.userFolder = user.path();
        UseUserFolder();
    }

    void TearDown() override {
        app.reset();
        gApp = nullptr;
        Platform::setOpenFileDialogAnswer(nullptr);
        Platform::SoundDevice::setCreateFails(false);
        ZSound::shutdown();
        Platform::setCurrentFolder(savedFolder);
        gAppDataFolderCache.clear();
        gProductName = u"Brevant";
        Platform::clearMessageQueue();
        Platform::resetPointerState();
        Platform::setMessageBoxAutoAnswer(false);
        Platform::setVirtualClock(false);
        ResetGameSettings();
        ClearCatalogueTables();
        gCheatMode = false;
    }

    void UseUserFolder() { gAppDataFolderCache = ToWide(user.path() + "/"); }

    bool fullWidgetManager = false;

    // An application on the test data, with board doubles, started.
    Ruba::CGameApp& Start(std::function<void(TestBoard&)> behaviour = {}) {
        app = std::make_unique<Ruba::CGameApp>();
        gApp = app.get();
        UseUserFolder();
        std::string error;
        EXPECT_TRUE(app->ApplyTestHooks(hooks, &error)) << error;
        UseTestBoards(*app, &log, std::move(behaviour));
        // The game's own widget manager (overlays, dialog layers) instead of the routing root.
        if (fullWidgetManager)
            app->SetWidgetManagerMaker(nullptr);
        EXPECT_TRUE(app->Init());
        return *app;
    }

    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line)
                return true;
        return false;
    }
    // Index of the first log line equal to the text; -1 when none.
    int LogIndex(const std::string& line) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == line)
                return static_cast<int>(i);
        return -1;
    }
    std::string DataFile(const std::string& name) const { return data.file(name); }
    std::string UserFile(const std::string& name) const { return user.file(name); }
    bool BoxShown(const std::string& text) const {
        for (const auto& box : Platform::recordedMessageBoxes())
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    testsupport::TempFolder data;
    testsupport::TempFolder user;
    CGameTestHooks hooks;
    std::vector<std::string> log;
    std::unique_ptr<Ruba::CGameApp> app;
    std::string savedFolder;
};

} // namespace gameapptest

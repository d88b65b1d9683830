// Boards built on the board base, switched by the game application through the screen fader:
// the request fades out, the application makes the next board, the looped track both boards
// play runs on while the others stop, the old board goes after the pass, and going back works
// the same way.
#include "GameAppTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "framework/app/AppWidgetManager.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/level/board/CGameBoard.h"
#include "game/level/stage/CLevelStage.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CWorldDialogs.h"

using namespace gameapptest;

namespace {

class FileBoard : public Ruba::CBaseBoard {
public:
    FileBoard(const std::string& file, int kind, int* alive, const std::set<std::string>* preload = nullptr)
        : CBaseBoard(file, true), kind_(kind), alive_(alive) {
        ++*alive_;
        Loading().SetPreloadList(preload);
        LoadObjects(file);
        Sounds().LoadListed();
        Music().AdoptCurrent();
    }
    ~FileBoard() override { --*alive_; }
    int GetBoardKind() override { return kind_; }
    // Whether the application has let the board go (it no longer updates nor draws).
    bool HasBeenLetGo() const { return dying_; }

private:
    int kind_;
    int* alive_;
};

class BoardSwitchTest : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        data.write(
            "data/boards/field_sounds.xml",
            "<sounds><sound path=\"sounds/wind\" looped=\"1\"/><sound path=\"sounds/rain\" looped=\"1\"/>"
            "</sounds>");
        data.write("data/boards/house_sounds.xml",
                   "<sounds><sound path=\"Sounds/Wind\" looped=\"1\"/></sounds>");
        data.write(
            "data/boards/field.xml",
            "<root level_type=\"town_board\" sounds=\"data/boards/field_sounds.xml\" music=\"music/field\">"
            "<Object image=\"images/no_image\" pos=\"10 10\"/></root>");
        data.write("data/boards/house.xml",
                   "<root level_type=\"game_board\" sounds=\"data/boards/house_sounds.xml\"/>");
        data.write("sounds/rain.wav", Wave(400));
    }
    void TearDown() override {
        GameAppTest::TearDown();
        CScreenFader::DestroyInstance();
    }

    Ruba::CGameApp& StartWithBoards() {
        Ruba::CGameApp& game = Start();
        for (int kind : {kBoardTown, kBoardLevel})
            game.GetBoardFactory().Register(kind, [this, kind](const std::string& file) {
                return std::make_unique<FileBoard>(file, kind, &alive,
                                                   kind == kBoardLevel ? &housePreload : nullptr);
            });
        return game;
    }
    FileBoard* Current() {
        return dynamic_cast<FileBoard*>(static_cast<CBoardSwitcher&>(*app).GetCurrentBoard());
    }
    // Updates until the current board is another one; the number taken.
    int UpdatesUntilSwitch(int limit) {
        FileBoard* before = Current();
        for (int i = 1; i <= limit; ++i) {
            app->UpdateTick();
            if (Current() != before)
                return i;
        }
        return -1;
    }

    int alive = 0;
    // What the level board (house.xml) preloads.
    std::set<std::string> housePreload;
};

TEST_F(BoardSwitchTest, SwitchesThroughTheFaderAndGoesBack) {
    Ruba::CGameApp& game = StartWithBoards();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/field.xml");
    FileBoard* field = Current();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetBoardKind(), kBoardTown);
    EXPECT_EQ(field->GetObjects().size(), 1u);
    EXPECT_TRUE(game.GetWidgetManager()->ContainsWidget(field));
    EXPECT_TRUE(static_cast<CSoundPlayer&>(game).IsSoundPlayingByName("sounds\\wind"));
    EXPECT_TRUE(static_cast<CSoundPlayer&>(game).IsSoundPlayingByName("sounds\\rain"));

    // The board fades in over 128 updates; its music starts with its first update.
    for (int i = 0; i < 128; ++i)
        game.UpdateTick();
    EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());
    EXPECT_EQ(static_cast<CSoundPlayer&>(game).GetCurrentMusicName(), "music\\field");

    // The request fades out over 32 updates, then the application makes the next board.
    field->RequestBoard("data/boards/house.xml", 0.0f);
    EXPECT_EQ(UpdatesUntilSwitch(100), 32);
    FileBoard* house = Current();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->GetBoardKind(), kBoardLevel);
    EXPECT_TRUE(field->HasBeenLetGo());
    EXPECT_FALSE(game.GetWidgetManager()->ContainsWidget(field));
    // The track both boards play runs on; the other stopped.
    EXPECT_TRUE(static_cast<CSoundPlayer&>(game).IsSoundPlayingByName("sounds\\wind"));
    EXPECT_FALSE(static_cast<CSoundPlayer&>(game).IsSoundPlayingByName("sounds\\rain"));
    // The old board goes at the end of the pass.
    EXPECT_EQ(alive, 2);
    game.RunDeferredDeletes();
    EXPECT_EQ(alive, 1);

    // Back to the first file is a switch like any other, to a new board of that file.
    for (int i = 0; i < 128; ++i)
        game.UpdateTick();
    house->RequestBoard("data/boards/field.xml", 0.0f);
    EXPECT_EQ(UpdatesUntilSwitch(100), 32);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetBoardKind(), kBoardTown);
    EXPECT_EQ(Current()->GetBoardFile(), "data\\boards\\field.xml");
    game.RunDeferredDeletes();
    EXPECT_EQ(alive, 1);
}

// A recording draws its frames only when the screen changed, no faster than the display, and
// its playback draws none: the fade, and the switch waiting for its end, must end in the update
// that reaches the end, whether or not a frame is drawn after it, or the playback would leave
// its board at another update than the recording did (without frames, never).
TEST_F(BoardSwitchTest, AFadeAndTheSwitchAfterItEndInTheSameUpdateDrawnOrNot) {
    struct Frames {
        const char* name;
        int every; // a frame after every n-th update; 0: none
    };
    const Frames runs[] = {
        {"a frame after every update", 1}, {"a frame every third update", 3}, {"no frame", 0}};
    std::vector<std::string> firstRun;
    // The game's widget manager, which draws the boards' overlays and with them the fader.
    fullWidgetManager = true;
    for (const Frames& run : runs) {
        SCOPED_TRACE(run.name);
        Ruba::CGameApp& game = StartWithBoards();
        static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/field.xml");
        std::vector<std::string> digests;
        int requestedAt = -1;
        int switchedAt = -1;
        FileBoard* field = Current();
        for (int update = 1; update <= 320; ++update) {
            game.UpdateTick();
            if (run.every != 0 && update % run.every == 0) {
                game.DrawWidgets(game.GetGraphics());
                game.RenderFrame(nullptr, nullptr);
            }
            digests.push_back(game.ComputeDigest().Format());
            if (update == 128) {
                // The field's fade-in has ended in this update; the request fades out.
                EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());
                field->RequestBoard("data/boards/house.xml", 0.0f);
                requestedAt = update;
            }
            if (switchedAt < 0 && Current() != field)
                switchedAt = update;
        }
        EXPECT_EQ(switchedAt - requestedAt, 32);
        // The next board has faded in by the same update too, and every state on the way is the
        // same.
        EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());
        if (firstRun.empty())
            firstRun = digests;
        const auto apart = std::mismatch(digests.begin(), digests.end(), firstRun.begin());
        EXPECT_TRUE(apart.first == digests.end()) << "apart from the first run at update " << *apart.first;
        app.reset();
        gApp = nullptr;
        CScreenFader::DestroyInstance();
    }
}

TEST_F(BoardSwitchTest, ABoardFileThatDoesNotReadKeepsTheBoardAndFadesItBackIn) {
    Ruba::CGameApp& game = StartWithBoards();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/field.xml");
    FileBoard* field = Current();
    for (int i = 0; i < 128; ++i)
        game.UpdateTick();
    Platform::clearRecordedMessageBoxes();
    field->RequestBoard("data/boards/missing.xml", 0.0f);
    EXPECT_EQ(UpdatesUntilSwitch(200), -1);
    EXPECT_EQ(Current(), field);
    EXPECT_FALSE(field->HasBeenLetGo());
    EXPECT_TRUE(BoxShown("data/boards/missing.xml cannot be found or read"));
    EXPECT_TRUE(field->GetRequestedPath().empty());
    EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());
    EXPECT_EQ(CScreenFader::GetInstance()->GetAlpha(), 0.0f);
}

// The level asks for a board file that does not read: the application's check refuses it once,
// with a message, before the level lets go of anything. The level stays current, fades back in
// and plays on; a later request for a file that reads goes through.
TEST_F(BoardSwitchTest, ALevelAskingForAFileThatDoesNotReadIsToldOnceAndPlaysOnWhole) {
    Ruba::CGameApp& game = Start();
    game.GetBoardFactory().Register(
        kBoardLevel, [](const std::string& file) { return std::make_unique<Ruba::CGameBoard>(file); });
    data.write("data/levels/level_3.xml",
               "<level level_type='game_board'><goals><g type='collect_n_resources' need_name='gold' "
               "need_count='1000'/></goals></level>");
    data.write("data/game_dialogs/note.xml", "<d><p text='150' skip_by_click='0'/></d>");
    CBoardSwitcher& boards = game;
    ASSERT_TRUE(boards.CanSwitchTo("data/levels/level_3.xml"));
    boards.SwitchToBoard("data/levels/level_3.xml");
    auto* level = dynamic_cast<Ruba::CGameBoard*>(boards.GetCurrentBoard());
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 3000 && (level->Loading().IsActive() || !CScreenFader::GetInstance()->IsIdle()); ++i)
        game.UpdateTick();
    ASSERT_FALSE(level->Loading().IsActive());

    Platform::clearRecordedMessageBoxes();
    level->RequestBoard("data/levels/missing.xml", 0.0f);
    for (int i = 0; i < 200; ++i)
        game.UpdateTick();
    ASSERT_EQ(Platform::recordedMessageBoxes().size(), 1u);
    EXPECT_TRUE(BoxShown("data/levels/missing.xml cannot be found or read"));
    EXPECT_EQ(boards.GetCurrentBoard(), level);
    EXPECT_TRUE(game.GetWidgetManager()->ContainsWidget(level));
    EXPECT_TRUE(level->GetRequestedPath().empty());
    EXPECT_TRUE(CScreenFader::GetInstance()->IsIdle());
    EXPECT_EQ(CScreenFader::GetInstance()->GetAlpha(), 0.0f);
    // It never began to leave: it still counts itself the board on the screen, and a dialog it
    // opens now stays open over its play.
    EXPECT_TRUE(static_cast<CLevelStage&>(*level).IsBoardOnScreen());
    ASSERT_NE(level->GetContext().Dialogs().StartDialog("data/game_dialogs/note.xml", 0.0f), nullptr);
    for (int i = 0; i < 50; ++i)
        game.UpdateTick();
    ASSERT_NE(level->GetContext().Dialogs().GetOpenDialog(), nullptr);
    EXPECT_EQ(level->GetContext().Dialogs().GetOpenDialog()->GetFile(), "data/game_dialogs/note.xml");

    level->RequestBoard("data/town/town.xml", 0.0f);
    for (int i = 0; i < 100 && boards.GetCurrentBoard() == level; ++i)
        game.UpdateTick();
    ASSERT_NE(boards.GetCurrentBoard(), level);
    EXPECT_EQ(boards.GetCurrentBoard()->GetBoardKind(), kBoardTown);
    EXPECT_EQ(Platform::recordedMessageBoxes().size(), 1u);
    game.RunDeferredDeletes();
}

TEST_F(BoardSwitchTest, TheNextBoardLetsGoOfThePicturesOnlyTheOldOneWanted) {
    for (const char* name : {"images/ground.png", "images/tree.png"})
        data.write(name, testsupport::makePng(8, 4, [](size_t) { return 0xFF336699u; }));
    data.write("data/boards/field.xml",
               "<root level_type=\"town_board\"><Object image=\"images/ground\" pos=\"0 0\"/>"
               "<Object image=\"images/tree\" pos=\"10 10\"/></root>");
    housePreload = {"images/tree", "data/animations/none.anm"};
    Ruba::CGameApp& game = StartWithBoards();
    CImageCatalogue* catalogue = game.GetImageCatalogue();
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/field.xml");
    // The pictures the field's objects show, as the catalogue handed them out.
    Ruba::RubaImage* ground = catalogue->GetImage("images/ground", false, false, false).image;
    Ruba::RubaImage* tree = catalogue->GetImage("images/tree", false, false, false).image;
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_FALSE(ground->IsPictureReleased());

    // The level board preloads the tree: its picture stays for it; the ground goes at once,
    // while the old board still waits for its deletion.
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/house.xml");
    EXPECT_TRUE(ground->IsPictureReleased());
    EXPECT_FALSE(ground->HoldsFileBytes());
    EXPECT_FALSE(tree->IsPictureReleased());
    game.RunDeferredDeletes();

    // Back on the field, the same images show their pictures again, read from the files.
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/field.xml");
    EXPECT_FALSE(ground->IsPictureReleased());
    EXPECT_EQ(catalogue->GetImage("images/ground", false, false, false).image, ground);
    EXPECT_EQ(ground->GetWidth(), 8);
    EXPECT_EQ(catalogue->GetHeldCount(), catalogue->GetLoadedCount());
    game.RunDeferredDeletes();
}

// The game's stand-in for a missing picture is the data's images/no_image; without that file a
// missing picture shows nothing, and the board loads and runs all the same.
TEST_F(BoardSwitchTest, AMissingPictureShowsTheDataFilesStandInOrNothing) {
    data.write("images/ground.png", testsupport::makePng(8, 4, [](size_t) { return 0xFF336699u; }));
    data.write("data/boards/field.xml",
               "<root level_type=\"town_board\"><Object image=\"images/ground\" pos=\"0 0\"/>"
               "<Object image=\"images/lost\" pos=\"10 10\"/></root>");
    for (bool standIn : {true, false}) {
        SCOPED_TRACE(standIn ? "with images/no_image" : "without images/no_image");
        if (!standIn)
            std::filesystem::remove(DataFile("images/no_image.png"));
        Ruba::CGameApp& game = StartWithBoards();
        static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/boards/field.xml");
        FileBoard* field = Current();
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->GetObjects().size(), 2u);
        EXPECT_EQ(field->GetObjects()[0]->GetFrameWidth(), 8);
        // The data's stand-in is 4 pixels wide; without it the object has no picture at all.
        EXPECT_EQ(field->GetObjects()[1]->GetFrameWidth(), standIn ? 4 : 0);
        EXPECT_EQ(game.GetDefaultImage() != nullptr, standIn);
        // A cursor whose file is missing has no picture either: the system pointer shows.
        EXPECT_EQ(game.GetCursorImage(0), game.GetDefaultImage());
        for (int i = 0; i < 130; ++i)
            game.UpdateTick();
        EXPECT_EQ(Current(), field);
        app.reset();
        gApp = nullptr;
    }
}

} // namespace

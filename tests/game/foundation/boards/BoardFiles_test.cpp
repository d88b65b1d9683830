// What a board switch reads of board and sounds files, and the board factory's fallback.
#include <gtest/gtest.h>

#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardFactory.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CPlaceholderBoard.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "platform/system/FileSystem.h"
#include "support/TempFolder.h"

namespace {

// Runs the board file readers on small XML files written to a temporary folder, and checks the
// factory that turns a board kind into a board. The readers take paths relative to the current
// folder, so the fixture moves there for the length of a test. Unusable input leads to a usable
// answer: the town kind, an empty result or a placeholder board. The factory and placeholder tests
// touch no files and use no fixture.
class BoardFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the move, because TearDown runs even if the assertion below fails and needs
        // the old folder by then.
        saved_ = Platform::currentFolder();
        ASSERT_TRUE(Platform::setCurrentFolder(folder_.path()));
    }
    // Leaves the temporary folder before folder_ is destroyed, which happens after TearDown.
    void TearDown() override { Platform::setCurrentFolder(saved_); }

    testsupport::TempFolder folder_;
    std::string saved_;
};

TEST_F(BoardFilesTest, TheKindComesFromLevelTypeExactly) {
    struct Case {
        const char* content; // null: no file
        int kind;
    };
    // The first seven values each name a kind. The rest fall back to the town: different case, a
    // trailing space, no level_type, an unclosed element and no file at all.
    const Case cases[] = {
        {"<root level_type=\"game_board\"/>", kBoardLevel},
        {"<root level_type=\"selectlevel_board\"/>", kBoardSelectLevel},
        {"<root level_type=\"town_board\"/>", kBoardTown},
        {"<root level_type=\"trophyroom_board\"/>", kBoardTrophyRoom},
        {"<root level_type=\"credits_board\"/>", kBoardCredits},
        {"<root level_type=\"cut_scene\"/>", kBoardCutScene},
        {"<root level_type=\"splash_screen\"/>", kBoardSplashScreen},
        {"<root level_type=\"Game_Board\"/>", kBoardTown},
        {"<root level_type=\"game_board \"/>", kBoardTown},
        {"<root sounds=\"x.xml\"/>", kBoardTown},
        {"<root level_type=\"game_board\"", kBoardTown},
        {nullptr, kBoardTown},
    };
    // Numbers the files from board_0 to board_11, so the last case, which writes nothing, cannot
    // find a file left by an earlier one.
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "data/board_" + std::to_string(n++) + ".xml";
        if (c.content != nullptr)
            folder_.write(name, c.content);
        EXPECT_EQ(ReadBoardKind(name), c.kind) << (c.content ? c.content : "(no file)");
    }
    // Paths as board files name them, with either slash.
    folder_.write("data/town/town.xml", "<root level_type=\"credits_board\"/>");
    // Credits is used because the town is also the fallback: a path that failed to open would then
    // look like success.
    EXPECT_EQ(ReadBoardKind("data\\town\\town.xml"), kBoardCredits);
}

TEST_F(BoardFilesTest, SoundsFileAndItsLoopedTracks) {
    folder_.write("data/a.xml", "<root level_type=\"game_board\" sounds=\"data/sounds/a_sounds.xml\"/>");
    folder_.write("data/b.xml", "<root level_type=\"game_board\"/>");
    // Two of the five qualify. The bird has no looped attribute, the rain has 0 and one sound has
    // no path; "yes" counts as looped just as "1" does.
    folder_.write("data/sounds/a_sounds.xml", "<sounds>"
                                              "<sound path=\"sounds/wind\" looped=\"1\"/>"
                                              "<sound path=\"sounds/bird\"/>"
                                              "<sound path=\"sounds/rain\" looped=\"0\"/>"
                                              "<sound looped=\"1\"/>"
                                              "<sound path=\"Sounds\\River\" looped=\"yes\"/>"
                                              "</sounds>");
    EXPECT_EQ(ReadBoardSoundsFile("data/a.xml"), "data/sounds/a_sounds.xml");
    EXPECT_EQ(ReadBoardSoundsFile("data/b.xml"), "");
    EXPECT_EQ(ReadBoardSoundsFile("data/none.xml"), "");
    // Paths come back in file order and as written, with the capitals and the backslash of the
    // river kept.
    EXPECT_EQ(ReadLoopedSoundPaths("data/sounds/a_sounds.xml"),
              (std::vector<std::string>{"sounds/wind", "Sounds\\River"}));
    EXPECT_TRUE(ReadLoopedSoundPaths("").empty());
    EXPECT_TRUE(ReadLoopedSoundPaths("data/sounds/none.xml").empty());
}

// A type of its own lets the test tell a registered maker's board from the placeholder that the
// factory makes itself; the counter shows how often the maker ran.
class CountingBoard : public CPlaceholderBoard {
public:
    CountingBoard(const std::string& file, int* made) : CPlaceholderBoard(kBoardTown, file, nullptr) {
        ++*made;
    }
};

TEST(BoardFactoryTest, RegisteredKindsAreMadeAndOthersGetThePlaceholder) {
    CBoardFactory factory;
    int made = 0;
    // The maker holds a reference to made, so it may be called only while that local exists.
    factory.Register(kBoardTown,
                     [&](const std::string& file) { return std::make_unique<CountingBoard>(file, &made); });
    factory.Register(kBoardLevel, [](const std::string&) { return std::unique_ptr<CSwitchableBoard>(); });

    std::unique_ptr<CSwitchableBoard> town = factory.Make(kBoardTown, "data/town/town.xml");
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<CountingBoard*>(town.get()), nullptr);

    // A maker that gives nothing, and a kind without a maker, still give a board.
    for (int kind : {kBoardLevel, kBoardCredits}) {
        std::unique_ptr<CSwitchableBoard> board = factory.Make(kind, "data/x.xml");
        ASSERT_NE(board, nullptr);
        // The placeholder takes on the kind and file asked for, so code that looks at either sees
        // the board it requested.
        EXPECT_EQ(board->GetBoardKind(), kind);
        EXPECT_EQ(board->GetBoardFile(), "data/x.xml");
        // The widget is the board object itself seen through another base, not a separate object
        // that needs its own owner.
        EXPECT_EQ(board->GetBoardWidget(), dynamic_cast<Ruba::WidgetContainer*>(board.get()));
    }
    // Registering null takes the maker away again, so HasMaker turns false.
    factory.Register(kBoardTown, nullptr);
    EXPECT_FALSE(factory.HasMaker(kBoardTown));
}

TEST(PlaceholderBoardTest, StopsWhenDyingAndCountsIntoTheDigest) {
    CPlaceholderBoard board(kBoardSplashScreen, "data/splashes/splashes.xml", nullptr);
    board.PlaceBoard(0, 0, 1024, 768);
    EXPECT_EQ(board.GetWidth(), 1024);
    board.Update();
    board.Update();
    // Taken after two updates and before the board is marked as dying, as the value to compare
    // with later.
    CDigestHasher first;
    board.AddToDigest(first);
    board.MarkDying();
    board.Update();
    // The third update came after MarkDying and is not counted, so the count stays at 2.
    EXPECT_EQ(board.GetUpdates(), 2);
    CDigestHasher second;
    board.AddToDigest(second);
    // Equal digests show that neither the dying mark nor the ignored update changes what the board
    // adds.
    EXPECT_EQ(first.Value(), second.Value());
}

} // namespace

#pragma once
// A level board on the sample data: the reference's data copied into the test's own folder, the
// player's profile made the active one and the sample game settings loaded. Pictures are made in
// memory at their real sizes, so that what the pointer hits is their extent.
#include <string>

#include "SampleDataTestSupport.h"
#include "game/level/board/LevelBoardFixture.h"

namespace sampledatatest {

class SampleBoardTest : public levelboardtest::LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        CopyReferenceData(folder.path());
        app.activeProfile = &profile;
        LoadGameSettings("data/game_settings.xml");
    }

    // Every picture below a folder of the reference, in yellow.
    void AddPicturesUnder(const std::string& root) {
        ForEachPictureSize(root, [&](const std::string& name, int width, int height) {
            AddImage(name, width, height, levelboardtest::Palette().at('Y'));
        });
    }

    // The level on a new board, run until loaded; past the first level the loading screen shows
    // a tip and holds the level, once loaded, until a click takes the tip away. False when the
    // loading screen never went.
    bool OpenPastTip(const std::string& file) {
        board = std::make_unique<Ruba::CGameBoard>(file);
        board->OnAttachedToManager(nullptr);
        for (int i = 0; i < 2000 && board->Loading().IsActive(); ++i) {
            Step(1);
            if (i % 100 == 99)
                board->OnMouseDown(640, 384, 1);
        }
        return !board->Loading().IsActive();
    }

    // The pointer moved to (x, y), rested there two updates and pressed.
    void Click(int x, int y) {
        gMouseX = x;
        gMouseY = y;
        board->OnMouseMove(x, y);
        Step(2);
        board->OnMouseDown(x, y, 1);
    }
};

} // namespace sampledatatest

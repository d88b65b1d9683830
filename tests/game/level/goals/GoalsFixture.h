#pragma once
// The level's goals over a stand-in level: goals made from goal-element text, a test font of
// 10 pixels per letter, and helpers that run the task panel for a number of updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/goals/ReadLevelGoal.h"
#include "support/BlockFont.h"
#include "support/FakeGameServices.h"
#include "support/FakeGoalWorld.h"

namespace goalstest {

// Every letter is 10 pixels wide and drawn as a block in the draw colour, so a frame shows
// where and how faded a text was drawn.
using LetterFont = testsupport::BlockFont;

inline std::unique_ptr<CXmlNode> ParseElement(const std::string& text) {
    std::unique_ptr<CXmlNode> node = ParseXmlTree(text.data(), text.size());
    EXPECT_NE(node, nullptr) << text;
    return node;
}

class GoalsTest : public ::testing::Test {
protected:
    GoalsTest() {
        services.fonts[CLevelGoals::kHudFontSlot] = &font;
        services.texts[1] = u"%i/%i";
        goals = std::make_unique<CLevelGoals>(world.Level());
    }

    // Reads a <goals> element of goal elements and counts them as the level file does.
    void ReadGoals(const std::string& goalElements) {
        std::unique_ptr<CXmlNode> node = ParseElement("<goals>" + goalElements + "</goals>");
        if (node)
            goals->ReadGoals(*node);
    }
    const LevelGoal& Goal(size_t index) const { return goals->GetGoals().at(index); }
    void RunPanel(int updates, int mouseX = -100, int mouseY = -100) {
        for (int i = 0; i < updates; ++i)
            goals->UpdateTaskPanel(mouseX, mouseY);
    }
    int CountSounds(const std::string& name) const {
        int count = 0;
        for (const std::string& sound : world.sounds)
            count += sound == name ? 1 : 0;
        return count;
    }

    testsupport::FakeGameServices services;
    LetterFont font;
    testsupport::FakeGoalWorld world;
    std::unique_ptr<CLevelGoals> goals;
};

} // namespace goalstest

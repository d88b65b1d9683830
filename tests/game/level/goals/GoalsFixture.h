#pragma once
// The level's goals over a stand-in level: goals made from goal-element text, a test font of
// 10 pixels per letter, and helpers that run the task panel for a number of updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/goals/ReadLevelGoal.h"
#include "support/FakeGameServices.h"
#include "support/FakeGoalWorld.h"

namespace goalstest {

// Every letter is 10 pixels wide; a drawn letter but the blank is an 8x20 block in the draw
// colour, its top at the given y, so a frame shows where and how faded a text was drawn.
class LetterFont : public Ruba::ImageFont {
public:
    LetterFont() : ImageFont(new Ruba::FontData()) {}

    int CharWidth(char16_t) override { return kAdvance; }
    int CharWidthKern(char16_t, char16_t) override { return kAdvance; }
    int StringWidth(const std::u16string& text) override { return kAdvance * static_cast<int>(text.size()); }
    void DrawString(Ruba::Graphics& graphics, int x, int y, const std::u16string& text, const Color& color,
                    const IntRect&, std::vector<IntRect>*, int*, float wave) override {
        lastWave = wave;
        graphics.SetColor(color);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != u' ')
                graphics.FillRect(x + kAdvance * static_cast<int>(i), y, 8, 20);
    }

    static constexpr int kAdvance = 10;
    float lastWave = 0.0f;
};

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
        goals = std::make_unique<CLevelGoals>(world);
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

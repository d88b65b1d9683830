// What the game dialogs name is in the data, and their layouts fit the panels drawn for them:
// the buttons of one kind share a size, the buttons placed from the panel's bottom stay on the
// sheet and clear of the ones placed from its top.
#include <gtest/gtest.h>

#include "SampleDataTestSupport.h"

#include "engine/image/ZImage.h"
#include "game/foundation/texts/CGameTexts.h"

namespace {

using namespace sampledatatest;

using Size = PictureSize;

TEST(SampleDataDialogs, ButtonLooksShareTheirSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"images/options_dialog/button_ok", "images/options_dialog/button_ok_over",
         "images/options_dialog/button_ok_down", "images/options_dialog/button_ok_disabled"},
        {"images/options_dialog/button_select_difficulty_small",
         "images/options_dialog/button_select_difficulty_small_down"},
        {"images/user_manager/button_select_difficulty", "images/user_manager/button_select_difficulty_over",
         "images/user_manager/button_select_difficulty_down"},
        {"images/options_dialog/checkbox_off", "images/options_dialog/checkbox_on"},
        {"images/options_dialog/sound_tick", "images/options_dialog/music_tick"},
    };
    for (const auto& group : groups) {
        const Size first = SizeOfPicture(group[0]);
        EXPECT_GT(first.width, 0) << group[0];
        for (const std::string& name : group) {
            const Size size = SizeOfPicture(name);
            EXPECT_EQ(size.width, first.width) << name;
            EXPECT_EQ(size.height, first.height) << name;
        }
    }
    // The slider track is as wide as the dialog makes its sliders.
    EXPECT_EQ(SizeOfPicture("images/options_dialog/slider").width, 205);
}

TEST(SampleDataDialogs, PanelsHoldTheirLayouts) {
    const int ok = SizeOfPicture("images/options_dialog/button_ok").height;
    const int choice = SizeOfPicture("images/options_dialog/button_select_difficulty_small").height;
    const int inset = 20; // the timber frame around the sheet
    struct Options {
        std::string panel;
        int lowestTop; // the lowest widget placed from the top (restart, town or the cursor box)
        int lowestHeight;
        int hardFromBottom;
        int closeFromBottom;
        int sliderLeft;
    };
    const int box = SizeOfPicture("images/options_dialog/checkbox_off").height;
    const Options variants[] = {
        {"images/options_dialog/options_menu_2", 262, box, 245, 70, 59},
        {"images/options_dialog/options_menu_3", 507, ok, 285, 69, 67},
        {"images/options_dialog/options_menu", 457, ok, 245, 70, 59},
    };
    for (const Options& v : variants) {
        const Size panel = SizeOfPicture(v.panel);
        // The sliders stand centred under their labels, which are centred on the panel.
        EXPECT_NEAR(panel.width / 2, v.sliderLeft + 205 / 2, 2) << v.panel;
        EXPECT_LE(panel.height, 768) << v.panel;
        EXPECT_LE(panel.height - v.closeFromBottom + ok, panel.height - inset + 4) << v.panel;
        // The difficulty choices sit below the check boxes.
        EXPECT_GE(panel.height - v.hardFromBottom, 262 + box + 5) << v.panel;
        if (v.lowestTop > 300) {
            EXPECT_LE(v.lowestTop + v.lowestHeight, panel.height - v.closeFromBottom) << v.panel;
            EXPECT_LE(panel.height - v.hardFromBottom + 2 * choice, v.lowestTop) << v.panel;
        }
    }
    // The check boxes do not overlap (placed 41 apart), and the square of each stands level
    // with its label's letters: placed 35 pixels above the label's baseline, its painted
    // middle is about 7 pixels above that baseline.
    EXPECT_LE(box, 41);
    {
        const std::string file = ImageFile("images/options_dialog/checkbox_off");
        const std::vector<uint8_t> bytes = ReadBytes(Ref(file));
        ZImage picture;
        ASSERT_TRUE(picture.decode(ZImage::detectFormat(file.c_str()), bytes.data(), bytes.size()));
        int first = -1, last = -1;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if ((picture.getPixels()[static_cast<size_t>(y) * picture.getWidth() + x] >> 24) > 128) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        ASSERT_GE(first, 0);
        EXPECT_NEAR((first + last) / 2, 256 - 221 - 7, 3);
    }
    const Size difficulty = SizeOfPicture("images/user_manager/select_difficulty");
    const int card = SizeOfPicture("images/user_manager/button_select_difficulty").height;
    EXPECT_LE(84 + card, 245);
    EXPECT_LE(245 + card, difficulty.height - 75);
    EXPECT_LE(difficulty.height - 75 + ok, difficulty.height - inset + 4);
    // Level result: the grade word's centre (180, 350) on the sheet, above the continue button.
    const Size result = SizeOfPicture("images/statistic/statistics");
    EXPECT_EQ(result.width, 360);
    const int word = SizeOfPicture("images/statistic/excellent").height;
    EXPECT_LE(350 + word / 2, result.height - 139);
}

TEST(SampleDataDialogs, GradeWordsSoundsAnimationAndTextsExist) {
    for (const char* word : {"excellent", "well_done", "good", "complete"}) {
        EXPECT_FALSE(ImageFile(std::string("images/statistic/") + word).empty()) << word;
        EXPECT_FALSE(SoundFile(std::string("sounds/statistic/") + word).empty()) << word;
    }
    for (const char* sound : {"sounds/button_enter", "sounds/button_click"})
        EXPECT_FALSE(SoundFile(sound).empty()) << sound;
    Keyframes keys;
    std::string why;
    ASSERT_TRUE(ParseKeyframes(ReadText(Ref("data/animations/statistics/text.anm")), keys, why)) << why;
    EXPECT_GT(keys.frames.size(), 2u);
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    for (int id : {3, 9, 10, 11, 12, 13, 14, 15, 16, 157, 600, 601, 602, 603, 607, 620})
        EXPECT_FALSE(texts.GetText(id).empty()) << id;
}

} // namespace

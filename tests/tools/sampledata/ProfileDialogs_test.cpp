// What the profile dialogs name is in the data, and their layouts fit the panels drawn for
// them.
#include <gtest/gtest.h>

#include "SampleDataTestSupport.h"

#include "engine/image/ZImage.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/screens/profiles/ProfileNameRules.h"

namespace {

using namespace sampledatatest;

using Size = PictureSize;

TEST(SampleDataProfileDialogs, LooksOfOneButtonShareTheirSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"images/select_persons/button_back", "images/select_persons/button_back_over",
         "images/select_persons/button_back_down", "images/select_persons/button_back_disabled"},
        {"images/select_persons/close_btn", "images/select_persons/close_btn_over",
         "images/select_persons/close_btn_down"},
        {"images/select_persons/icon_man", "images/select_persons/icon_man_down",
         "images/select_persons/icon_woman", "images/select_persons/icon_woman_down"},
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
}

TEST(SampleDataProfileDialogs, PanelsHoldTheirLayouts) {
    // Create profile: the figures (at 90, side by side 40 apart) above the explanation
    // (about 279) and the name plate (305), the confirm button 45 above the bottom.
    const Size create = SizeOfPicture("images/select_persons/back_02");
    const Size figure = SizeOfPicture("images/select_persons/icon_man");
    EXPECT_LE(2 * figure.width + 40, create.width - 40);
    EXPECT_LE(90 + figure.height, 279);
    const Size plate = SizeOfPicture("images/select_persons/edit_back");
    EXPECT_GE(plate.width, 270);
    EXPECT_LE(305 + plate.height, create.height - 45);
    EXPECT_LE(SizeOfPicture("images/select_persons/button_back").height, 45 - 5);

    // Profile list: the list (27, 56, 227, 204) and the thumb's bar (52 from the right) side
    // by side; the three buttons down to 389 on the sheet.
    const Size list = SizeOfPicture("images/user_manager/change_player");
    const Size ok = SizeOfPicture("images/options_dialog/button_ok");
    const Size thumb = SizeOfPicture("images/user_manager/slider");
    EXPECT_LE(27 + 227, list.width - 52);
    EXPECT_LE(list.width - 52 + thumb.width, list.width - 16);
    EXPECT_LE(389 + ok.height, list.height - 16);
    EXPECT_LE(ok.width, list.width - 32);
    EXPECT_LE(SizeOfPicture("images/user_manager/select_line").width, 227 - 8);

    // Delete profile: the question about 75, yes at 124 and no at 178 on the sheet.
    const Size remove = SizeOfPicture("images/user_manager/delete_player");
    EXPECT_LE(178 + ok.height, remove.height - 16);
}

TEST(SampleDataProfileDialogs, TextsAndAllowedCharacters) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    for (int id : {1, 2, 3, 18, 19, 150, 151, 152, 153, 154, 161, -2})
        EXPECT_FALSE(texts.GetText(id).empty()) << id;
    // The default name can be confirmed as it stands, and every allowed character may enter
    // a name.
    const std::u16string allowed = texts.GetText(-2);
    EXPECT_TRUE(IsConfirmableProfileName(texts.GetText(150)));
    for (char16_t c : texts.GetText(150))
        EXPECT_TRUE(IsProfileNameCharacter(allowed, c)) << static_cast<int>(c);
    for (char16_t c : allowed)
        EXPECT_TRUE(IsProfileNameCharacter(allowed, c)) << static_cast<int>(c);
}

// The town's profile line is text 155 followed by the name, and a new name starts as text 150:
// a player who keeps that name on the hard path would otherwise read the easy path's name
// twice over the town. Neither text names one of the two paths, whose names head their
// choice's caption ("Settler (normal)") and its description.
TEST(SampleDataProfileDialogs, TheDefaultNameAndTheTownsTitleNameNoPath) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    const auto lower = [](std::u16string s) {
        for (char16_t& c : s)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        return s;
    };
    for (const auto& [caption, description] : {std::pair{602, 600}, std::pair{603, 601}}) {
        const std::u16string& shown = texts.GetText(caption);
        const size_t end = shown.find(u" (");
        ASSERT_NE(end, std::u16string::npos) << caption << ": a path's name and its kind in brackets";
        const std::u16string path = lower(shown.substr(0, end));
        ASSERT_GE(path.size(), 3u) << caption;
        ASSERT_NE(lower(texts.GetText(description)).find(path), std::u16string::npos)
            << description << " describes the path " << caption << " names";
        for (int id : {150, 155}) {
            ASSERT_FALSE(texts.GetText(id).empty()) << id;
            EXPECT_EQ(lower(texts.GetText(id)).find(path), std::u16string::npos)
                << id << " \"" << ToNarrow(texts.GetText(id)) << "\" names a path";
        }
    }
}

} // namespace

/*
 * Drives the profile manager through creating, selecting, deleting, saving and loading profiles,
 * and checks both the objects and the bytes on disk. Round trips write with one manager and read
 * with a fresh one, so nothing kept in memory can hide a value the file lost. Selection tests read
 * activeAtNotify, where the fake services note which profile was active when the board was told of
 * a change. The table tests build a local manager per case and must point app.manager at it first,
 * then back at the fixture's manager.
 */
#include <gtest/gtest.h>

#include "ProfileSupport.h"

#include "game/foundation/profiles/CUserManager.h"

#include <filesystem>

#include "game/foundation/xml/XmlTree.h"
#include "support/TraceCapture.h"

namespace {

using profiletest::ProfileTest;
using profiletest::ReadBytes;

// The code page named here does not limit profile names, since the file holds them as decimal
// character codes.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n";

std::vector<std::u16string> Names(const CUserManager& manager) {
    std::vector<std::u16string> names;
    for (int i = 0; i < manager.GetProfileCount(); ++i)
        names.push_back(manager.GetProfileAt(i)->GetName());
    return names;
}

TEST_F(ProfileTest, TheFileHoldsEveryProfileInTheGamesLayout) {
    ASSERT_TRUE(manager.CreateProfile(u"Ann", true));
    // Storing a result writes the file at once, so no SaveProfiles call is needed before the bytes
    // are read. It also adds the 3 stars to stars_count.
    manager.GetActiveProfile()->StoreLevelResult(0, 3);
    // A name is written as the decimal code of each character followed by a space: A is 65 and n
    // is 110, so Ann becomes "65 110 110 " with the space at the end.
    const std::string expected = std::string(kHeader) +
                                 "<root active_user=\"65 110 110 \">\n"
                                 "    <user name=\"65 110 110 \">\n"
                                 "        <flags>\n"
                                 "            <flag name=\"hard_mode\" val=\"yes\" />\n"
                                 "            <flag name=\"stars_count\" val=\"3\" />\n"
                                 "        </flags>\n"
                                 "        <level_results>\n"
                                 "            <level_result level_id=\"0\" result=\"3\" />\n"
                                 "        </level_results>\n"
                                 "    </user>\n"
                                 "</root>\n";
    EXPECT_EQ(ReadBytes(profilesFile()), expected);
    // The folder must be open to its owner alone. The mask drops the special mode bits, so only
    // the read, write and search rights are compared.
    EXPECT_EQ(std::filesystem::status(folder.file("user")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // Read back and written again, the file is the same byte for byte.
    CUserManager again;
    // An empty path stands for the user's own profiles.xml.
    again.LoadProfiles(std::string());
    ASSERT_TRUE(again.SaveProfiles(std::string(), false));
    EXPECT_EQ(ReadBytes(profilesFile()), expected);
}

TEST_F(ProfileTest, NamesBeyondAsciiAndSeveralProfilesSurviveTheFile) {
    // The escapes are three Cyrillic letters: 0x410, 0x43d and 0x44f are 1040, 1085 and 1103, the
    // numbers looked for in the file below.
    ASSERT_TRUE(manager.CreateProfile(u"\u0410\u043d\u044f", false));
    ASSERT_TRUE(manager.CreateProfile(u"Bob", false));
    ASSERT_TRUE(manager.CreateProfile(u"Cy", false));
    manager.SelectProfile(u"Bob");
    // This flag is set without asking for a save and reaches the disk with the level result stored
    // next. In the other order the bytes read below would lack it.
    manager.GetActiveProfile()->SetFlag("building_builded_church", "yes", false);
    manager.GetActiveProfile()->StoreLevelResult(2, 1);
    const std::string bytes = ReadBytes(profilesFile());
    EXPECT_NE(bytes.find("name=\"1040 1085 1103 \""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("active_user=\"66 111 98 \""), std::string::npos) << bytes;

    CUserManager again;
    again.LoadProfiles(std::string());
    EXPECT_EQ(Names(again), (std::vector<std::u16string>{u"\u0410\u043d\u044f", u"Bob", u"Cy"}));
    EXPECT_EQ(again.GetActiveProfileName(), u"Bob");
    EXPECT_EQ(again.GetActiveProfile()->GetFlag("building_builded_church"), "yes");
    EXPECT_TRUE(again.GetActiveProfile()->HasLevelResult(2));
    ASSERT_TRUE(again.SaveProfiles(std::string(), false));
    EXPECT_EQ(ReadBytes(profilesFile()), bytes);
}

TEST_F(ProfileTest, ReadingFillsWhatTheFileLacks) {
    // The children of the root are read as profiles whatever their tag, and so are the entries
    // inside flags and level_results. A missing flag name becomes "", a missing level_id becomes
    // 0, and a later entry with the same key replaces the earlier one, so flag "a" ends as
    // "second" and level 7 as 3. The code 88 in active_user is X, a name none of the three has.
    const std::string path = folder.write("odd.xml", "<root active_user=\"88 \">"
                                                     "<user><flags><flag name=\"a\"/><x val=\"v\"/>"
                                                     "<flag name=\"a\" val=\"second\"/></flags></user>"
                                                     "<anything name=\"\"><level_results><r level_id=\"7\"/>"
                                                     "<r result=\"2\"/><r level_id=\"7\" result=\"3\"/>"
                                                     "</level_results></anything>"
                                                     "<user name=\"66 x 70000 \"/></root>");
    manager.LoadProfiles(path);
    ASSERT_EQ(manager.GetProfileCount(), 3);
    CUserProfile* first = manager.GetProfileAt(0);
    EXPECT_EQ(first->GetName(), u"UserName");
    EXPECT_EQ(first->GetFlag("a"), "second");
    EXPECT_EQ(first->GetFlag(""), "v");
    CUserProfile* second = manager.GetProfileAt(1);
    EXPECT_EQ(second->GetName(), u"UserName") << "an empty name would stand for no profile";
    int result = -1;
    EXPECT_TRUE(second->HasLevelResult(7, &result));
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(second->HasLevelResult(0, &result));
    EXPECT_EQ(result, 2);
    // A part that is no number reads as 0, and a number too big for 16 bits keeps its low 16:
    // 70000 - 65536 = 4464. The name is therefore three characters long, with a zero in the
    // middle.
    EXPECT_EQ(manager.GetProfileAt(2)->GetName(),
              (std::u16string{u'B', u'\0', static_cast<char16_t>(70000 & 0xFFFF)}));
    // active_user names no profile: the first one becomes active.
    EXPECT_EQ(manager.GetActiveProfile(), first);
}

TEST_F(ProfileTest, DamagedFilesLoadNothingAndAreKeptAsideBeforeAnySave) {
    std::filesystem::create_directories(folder.file("user"));
    // The text breaks off inside an attribute value, as a write cut short would leave it.
    const std::string damaged =
        "<root active_user=\"65 \"><user name=\"65 \"><flags><flag name=\"stars_count\" va";
    folder.write("user/profiles.xml", damaged);
    {
        // The capture covers the load alone, so the message about the set-aside copy must come
        // from LoadProfiles and not from a later save.
        testsupport::TraceCapture trace;
        manager.LoadProfiles(std::string());
        EXPECT_TRUE(trace.contains("profiles.xml.damaged"));
    }
    EXPECT_EQ(manager.GetProfileCount(), 0);
    EXPECT_EQ(manager.GetActiveProfile(), nullptr);
    EXPECT_EQ(ReadBytes(profilesFile() + ".damaged"), damaged);

    // The game goes on with a placeholder; its save does not destroy what the damaged file held.
    manager.CreatePlaceholderProfile();
    // This save replaces profiles.xml itself, which is why the damaged bytes must already be in a
    // file of another name.
    ASSERT_TRUE(manager.SaveProfiles(std::string(), false));
    EXPECT_EQ(ReadBytes(profilesFile() + ".damaged"), damaged);
    // A second damage keeps both.
    folder.write("user/profiles.xml", "<root><user");
    // The name ending in .damaged is taken by now, so the second copy must get a number instead of
    // overwriting the first.
    CUserManager later;
    later.LoadProfiles(std::string());
    EXPECT_EQ(ReadBytes(profilesFile() + ".damaged"), damaged);
    EXPECT_EQ(ReadBytes(profilesFile() + ".damaged.2"), "<root><user");

    // A missing or empty file is no damage.
    std::filesystem::remove(profilesFile() + ".damaged");
    // Both copies are removed so that one found below could only come from loading the empty file.
    std::filesystem::remove(profilesFile() + ".damaged.2");
    folder.write("user/profiles.xml", "");
    CUserManager fresh;
    fresh.LoadProfiles(std::string());
    EXPECT_FALSE(std::filesystem::exists(profilesFile() + ".damaged"));
}

TEST_F(ProfileTest, SelectionAndTheCheatName) {
    // Opens the gate for the cheat name; the last part of the test closes it again.
    gCanEnableCheats = true;
    ASSERT_TRUE(manager.CreateProfile(u"Ann", false));
    ASSERT_TRUE(manager.CreateProfile(u"glimvok", false));
    ASSERT_TRUE(manager.CreateProfile(u"Glimvok", false));
    // The first profile created becomes active, and those created after it leave the selection
    // alone.
    EXPECT_EQ(manager.GetActiveProfileName(), u"Ann");
    manager.SelectProfile(u"Glimvok");
    EXPECT_FALSE(gCheatMode) << "the name exactly";
    manager.SelectProfile(u"Ann");
    EXPECT_FALSE(gCheatMode);
    // Forgets the earlier selections, so that the list below holds the one change to the cheat
    // name.
    app.activeAtNotify.clear();
    manager.SelectProfile(u"glimvok");
    EXPECT_TRUE(gCheatMode);
    // The board hears of the change while the old profile is still active.
    EXPECT_EQ(app.activeAtNotify, std::vector<std::u16string>{u"Ann"});
    manager.SelectProfile(u"glimvok");
    EXPECT_EQ(app.activeAtNotify.size(), 1u) << "selecting the active profile is no change";
    // A name no profile has leaves the active profile as it is but turns the cheat switch off.
    // UpdateCheatMode then works the switch out again from the active profile, which still bears
    // the cheat name.
    manager.SelectProfile(u"Nobody");
    EXPECT_FALSE(gCheatMode);
    EXPECT_EQ(manager.GetActiveProfileName(), u"glimvok");
    manager.UpdateCheatMode();
    EXPECT_TRUE(gCheatMode);
    // The tuning's switch is the gate: without it the name is a name like any other.
    gCanEnableCheats = false;
    // Changing the tuning does not touch gCheatMode by itself; it follows at the next update or
    // selection.
    manager.UpdateCheatMode();
    EXPECT_FALSE(gCheatMode);
    // Another profile is selected in between because selecting the active one counts as no change.
    manager.SelectProfile(u"Ann");
    manager.SelectProfile(u"glimvok");
    EXPECT_FALSE(gCheatMode);
    EXPECT_TRUE(manager.NameExists(u"Ann", false));
    EXPECT_FALSE(manager.NameExists(u"ann", false));
}

TEST_F(ProfileTest, DeletingMovesTheSelection) {
    struct Case {
        const char* name;
        std::vector<std::u16string> profiles;
        std::u16string active;
        std::u16string deleted;
        std::u16string activeAfter;
        // Whether the board is to be told of a new active profile.
        bool told;
    };
    // The profile after the deleted one takes over, so deleting B from A, B, C activates C.
    // Deleting the last one wraps round to the first, so without C it is A. When no profile is
    // left the active name is empty and the board is not told.
    const Case cases[] = {
        {"active of three", {u"A", u"B", u"C"}, u"B", u"B", u"C", true},
        {"active last", {u"A", u"B", u"C"}, u"C", u"C", u"A", true},
        {"only", {u"A"}, u"A", u"A", u"", false},
        {"not active", {u"A", u"B"}, u"A", u"B", u"A", false},
        {"unknown", {u"A", u"B"}, u"B", u"Z", u"B", false},
    };
    for (const Case& c : cases) {
        CUserManager local;
        // The fake services must see the manager under test, or activeAtNotify would not show this
        // case's active profile.
        app.manager = &local;
        for (const std::u16string& name : c.profiles)
            local.CreateProfile(name, false);
        local.SelectProfile(c.active);
        // Drops what the selection above reported, so only the deletion is measured.
        app.activeAtNotify.clear();
        local.DeleteProfile(c.deleted);
        EXPECT_EQ(local.GetActiveProfileName(), c.activeAfter) << c.name;
        EXPECT_EQ(!app.activeAtNotify.empty(), c.told) << c.name;
        if (c.told) {
            // The order is the reverse of SelectProfile, where the board hears while the old
            // profile is still active.
            EXPECT_EQ(app.activeAtNotify.back(), c.activeAfter)
                << "the new profile is active when the board hears";
        }
    }
    // The local managers are gone, so the fake must not keep the address of the last one.
    app.manager = &manager;
}

TEST_F(ProfileTest, PlaceholderNamesAvoidRealProfilesOnly) {
    struct Case {
        const char* name;
        std::u16string text150;
        // The second value marks a profile as a placeholder through its tech_user flag.
        std::vector<std::pair<std::u16string, bool>> existing; // name, placeholder
        std::u16string placeholder;
    };
    // A number is added only when a real profile holds the name: with Player and Player1 both
    // taken, the result is Player2. An empty text falls back to UserName, because a profile name
    // may not be empty.
    const Case cases[] = {
        {"free", u"Player", {}, u"Player"},
        {"taken by a real profile", u"Player", {{u"Player", false}}, u"Player1"},
        {"taken twice", u"Player", {{u"Player", false}, {u"Player1", false}}, u"Player2"},
        {"an older placeholder does not count", u"Player", {{u"Player", true}}, u"Player"},
        {"no text", u"", {}, u"UserName"},
    };
    for (const Case& c : cases) {
        CUserManager local;
        app.manager = &local;
        app.texts[150] = c.text150;
        // New profiles go to the end of the list, so the one at count - 1 is the one just created,
        // here and after the placeholder is made.
        for (const auto& [name, placeholder] : c.existing) {
            local.CreateProfile(name, false);
            if (placeholder)
                local.GetProfileAt(local.GetProfileCount() - 1)->SetFlag("tech_user", "yes", false);
        }
        local.CreatePlaceholderProfile();
        CUserProfile* created = local.GetProfileAt(local.GetProfileCount() - 1);
        EXPECT_EQ(created->GetName(), c.placeholder) << c.name;
        EXPECT_EQ(created->GetFlag("hard_mode"), "yes") << c.name;
        EXPECT_EQ(created->GetFlag("tech_user"), "yes") << c.name;
        // The placeholder becomes active when there was no other profile. Otherwise the first
        // profile must keep its mark as it was: "yes" for an older placeholder, and "" for a real
        // one, where the flag was never set.
        if (c.existing.empty()) {
            EXPECT_EQ(local.GetActiveProfile(), created) << c.name;
        } else {
            EXPECT_EQ(local.GetProfileAt(0)->GetFlag("tech_user"), c.existing[0].second ? "yes" : "")
                << c.name;
        }
    }
    app.manager = &manager;
}

TEST_F(ProfileTest, NamingThePlaceholderAndRefusingEmptyNames) {
    manager.CreatePlaceholderProfile();
    // Counted after the placeholder exists, so that the difference below belongs to NameProfile
    // alone. The refused empty name must not open a dialog either.
    const int dialogs = app.difficultyDialogs;
    EXPECT_FALSE(manager.NameProfile(u"", false));
    EXPECT_EQ(manager.GetActiveProfileName(), u"Player");
    ASSERT_TRUE(manager.NameProfile(u"Ann", true));
    // This pointer is used again after Cy has been created and deleted, so the manager has to keep
    // a profile at the same address while its list changes.
    CUserProfile* ann = manager.GetActiveProfile();
    EXPECT_EQ(ann->GetName(), u"Ann");
    // Naming sets the mark to "no" instead of removing it, and that makes the later NameProfile
    // call fail.
    EXPECT_EQ(ann->GetFlag("tech_user"), "no");
    EXPECT_EQ(ann->GetFlag("hard_mode"), "yes");
    EXPECT_EQ(app.difficultyDialogs, dialogs + 1);
    // The difficulty dialog is opened for the profile just named, not whichever is active.
    EXPECT_EQ(app.difficultyProfiles.back(), u"Ann");
    ASSERT_TRUE(manager.CreateProfile(u"Cy", false));
    EXPECT_EQ(app.difficultyProfiles.back(), u"Cy");
    EXPECT_EQ(manager.GetActiveProfileName(), u"Ann");
    manager.DeleteProfile(u"Cy");
    // A deletion does not write the file itself; it leaves a save for the next update.
    EXPECT_TRUE(manager.IsSavePending());
    // Only a placeholder takes a name.
    EXPECT_FALSE(manager.NameProfile(u"Bob", false));
    EXPECT_EQ(ann->GetName(), u"Ann");

    EXPECT_FALSE(manager.CreateProfile(u"", false));
    EXPECT_EQ(manager.GetProfileCount(), 1);
    // With no profiles the getters answer null or an empty name, and an index out of range,
    // negative ones included, gives null.
    CUserManager empty;
    EXPECT_FALSE(empty.CreateProfile(u"", true));
    EXPECT_EQ(empty.GetProfileCount(), 0);
    EXPECT_EQ(empty.GetActiveProfile(), nullptr);
    EXPECT_EQ(empty.GetProfileAt(0), nullptr);
    EXPECT_EQ(empty.GetProfileAt(-1), nullptr);
    EXPECT_EQ(empty.GetActiveProfileName(), u"");
}

TEST_F(ProfileTest, ManyChangesInOneUpdateMakeOneWriteAtTheNext) {
    ASSERT_TRUE(manager.CreateProfile(u"Ann", false));
    // Writes the new profile first, so the time and bytes taken next are a settled starting point
    // with no save pending.
    ASSERT_TRUE(manager.SaveProfiles(std::string(), false));
    const auto written = std::filesystem::last_write_time(profilesFile());
    const std::string before = ReadBytes(profilesFile());
    // The last argument asks for a save. Fifty such requests must merge into one pending save.
    for (int i = 0; i < 50; ++i)
        manager.GetActiveProfile()->SetFlag("flag_" + std::to_string(i), "yes", true);
    EXPECT_TRUE(manager.IsSavePending());
    EXPECT_EQ(ReadBytes(profilesFile()), before) << "nothing is written before the update";
    // The time is checked too, since rewriting the same content would not show in the bytes.
    EXPECT_EQ(std::filesystem::last_write_time(profilesFile()), written);
    // What the application's update does with a pending save.
    ASSERT_TRUE(manager.SaveProfiles(std::string(), false));
    EXPECT_FALSE(manager.IsSavePending());
    EXPECT_NE(ReadBytes(profilesFile()).find("flag_49"), std::string::npos);
}

TEST_F(ProfileTest, ANamedFileIsReadAndWrittenInsteadOfTheUsersOwn) {
    ASSERT_TRUE(manager.CreateProfile(u"Rec", false));
    const std::string copy = folder.file("record_00_profiles.xml");
    ASSERT_TRUE(manager.SaveProfiles(copy, false));
    CUserManager replay;
    replay.LoadProfiles(copy);
    EXPECT_EQ(replay.GetActiveProfileName(), u"Rec");
    // Neither CreateProfile nor the save to a named path may touch the user's own file, which did
    // not exist when the test began.
    EXPECT_FALSE(std::filesystem::exists(profilesFile()));
}

} // namespace

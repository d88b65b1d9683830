// Settings and properties, the text encoding, volumes and muting, screen modes, the pointer and
// screenshots.
#include "AppTestSupport.h"

#include "engine/text/ZText.h"
#include "engine/text/ZTextFace.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "framework/fonts/RubaFont.h"
#include "framework/image/RubaImage.h"
#include "framework/sound/GlobalVolumes.h"
#include "platform/window/WindowConstants.h"
#include "support/EncodedFiles.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace apptest;

namespace {

// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes
// exactly as given, including the zero byte in the garbage row below.
void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One settings entry, where the type serves as the element's name. The value is inserted as it
// stands, without escaping, so a row can pass text that does not fit its type.
std::string Setting(const char* type, const char* name, const char* value) {
    return std::string("<") + type + " id=\"" + name + "\">" + value + "</" + type + ">\n";
}

} // namespace

// Each row writes the program's and the user's settings files (empty text: no file) and names
// the fields Init reads from them.
TEST_F(AppTest, SettingsFiles) {
    // The expected values describe the application right after Init, when both files have been
    // merged over the constructed values.
    struct Row {
        const char* name;
        std::string program;
        std::string user;
        bool windowed;
        int music, sfx, muteCount;
        bool vsync;
        bool traced; // a malformed file or a value out of range is reported
    };
    // A malformed file is dropped as a whole, not from the bad entry on: MusicVolume 20 stands
    // before the unknown word, yet the result is 70. The other file still counts, so with a
    // truncated user's file the program's SfxVolume 10 survives beside the default music volume
    // 70. The garbage text is given with its length because it starts with a zero byte; as a plain
    // literal it would be empty and mean "no file".
    const Row rows[] = {
        {"no files: the constructed values", "", "", true, 70, 70, 0, true, false},
        {"the program's file",
         SettingsXml(Setting("Integer", "MusicVolume", "40") + Setting("Boolean", "Muted", "true")), "", true,
         40, 70, 1, true, false},
        {"the user's file wins",
         SettingsXml(Setting("Integer", "MusicVolume", "40") + Setting("Integer", "SfxVolume", "30")),
         SettingsXml(Setting("Integer", "MusicVolume", "55") + Setting("Boolean", "IsWindowed", "false") +
                     Setting("Boolean", "WaitForVSync", "0")),
         false, 55, 30, 0, false, false},
        {"volumes are held to 0..100", "",
         SettingsXml(Setting("Integer", "MusicVolume", "250") + Setting("Integer", "SfxVolume", "-3")), true,
         100, 0, 0, true, true},
        {"a value of the wrong type counts as absent", "",
         SettingsXml(Setting("String", "MusicVolume", "loud") + Setting("Integer", "IsWindowed", "0")), true,
         70, 70, 0, true, false},
        {"an unknown word makes the file malformed: defaults", "",
         SettingsXml(Setting("Integer", "MusicVolume", "20") + Setting("Boolean", "Muted", "perhaps")), true,
         70, 70, 0, true, true},
        {"a truncated file gives the defaults", SettingsXml(Setting("Integer", "SfxVolume", "10")),
         "<?xml version=\"1.0\"?>\n<Properties>\n<Integer id=\"MusicVolume\">20</Integer>\n<Boolean id=\"Mu",
         true, 70, 10, 0, true, true},
        {"garbage gives the defaults", "", std::string("\x00\xff\xfe<<<&&", 9), true, 70, 70, 0, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share the same two folders, so files from the row before have to go first.
        std::filesystem::remove(program.file("properties/settings.xml"));
        std::filesystem::remove(UserFile("settings.xml"));
        if (!row.program.empty())
            WriteFile(program.file("properties/settings.xml"), row.program);
        if (!row.user.empty())
            WriteFile(UserFile("settings.xml"), row.user);
        // Has to exist before Start, since the settings are read and reported on during Init.
        testsupport::TraceCapture trace;
        TestApp& a = Start();
        EXPECT_EQ(a.IsWindowed(), row.windowed);
        EXPECT_EQ(a.GetMusicVolume(), row.music);
        EXPECT_EQ(a.GetSfxVolume(), row.sfx);
        EXPECT_EQ(a.mMuteCount, row.muteCount);
        EXPECT_EQ(a.mWaitForVSync, row.vsync);
        EXPECT_EQ(trace.contains("Settings: "), row.traced);
        // A muted start passes 0 on to the sound layer but keeps the volume.
        EXPECT_EQ(gMusicVolume, row.muteCount > 0 ? 0 : row.music);
        // Start constructs the new application before it releases the old one. Ending this one
        // here keeps two from existing at once.
        app.reset();
    }
}

// Sets one manual and one automatic mute, so the count is 2, but only the manual one may reach the
// file.
TEST_F(AppTest, WriteSettingsSavesTheUsersChoices) {
    TestApp& a = Start();
    a.SetMusicVolume(35);
    a.Mute(false);
    a.Mute(true); // automatic mutes are not saved
    // The wait for the refresh is still switched on here, so the saved "off" can only come from
    // this flag.
    a.mVSyncBroken = true;
    a.WriteSettings();
    // Read back with a parser and store of its own, so the checks see what is in the file and not
    // what the application holds in memory.
    Ruba::RubaProperties saved;
    Ruba::RubaPropertiesParser parser(&saved);
    ASSERT_TRUE(parser.ParsePropertiesFile(ToWide(UserFile("settings.xml"))));
    EXPECT_EQ(saved.GetInteger(u"MusicVolume"), 35);
    EXPECT_EQ(saved.GetInteger(u"SfxVolume"), 70);
    EXPECT_TRUE(saved.GetBoolean(u"Muted"));
    EXPECT_TRUE(saved.GetBoolean(u"IsWindowed"));
    // The fallback is true, so a missing entry fails this check as well as a wrong one.
    EXPECT_FALSE(saved.GetBooleanOr(u"WaitForVSync", true)); // a broken vsync is saved as off

    a.Unmute(false);
    a.WriteSettings();
    // A fresh store, so that the "Muted" entry read before cannot be mistaken for the new one.
    Ruba::RubaProperties again;
    Ruba::RubaPropertiesParser second(&again);
    ASSERT_TRUE(second.ParsePropertiesFile(ToWide(UserFile("settings.xml"))));
    EXPECT_FALSE(again.GetBoolean(u"Muted")); // only the automatic mute is left
}

// Uses Make instead of Start, because the first two calls have to run before Init has read the
// settings.
TEST_F(AppTest, SettingOperations) {
    TestApp& a = Make();
    int value = 0;
    EXPECT_FALSE(a.WriteIntegerSetting(u"Level", 3, false)); // before ReadSettings
    EXPECT_FALSE(a.ReadIntegerSetting(u"Level", &value));
    ASSERT_TRUE(a.Init());
    // The last argument decides whether the file is written at once: with false the value stays in
    // memory, while the write of "Name" below passes true and creates the file.
    EXPECT_TRUE(a.WriteIntegerSetting(u"Level", 3, false));
    EXPECT_FALSE(std::filesystem::exists(UserFile("settings.xml"))); // only the store changed
    EXPECT_TRUE(a.ReadIntegerSetting(u"Level", &value));
    EXPECT_EQ(value, 3);
    // "Level" exists, but with nowhere to put the value the read reports failure.
    EXPECT_FALSE(a.ReadIntegerSetting(u"Level", nullptr));
    bool flag = false;
    EXPECT_FALSE(a.ReadBooleanSetting(u"Level", &flag)); // another type
    EXPECT_TRUE(a.WriteStringSetting(u"Name", u"Ann", true));
    EXPECT_TRUE(std::filesystem::exists(UserFile("settings.xml")));
    std::u16string text;
    EXPECT_TRUE(a.ReadStringSetting(u"Name", &text));
    EXPECT_EQ(text, u"Ann");
    std::vector<std::u16string> list;
    // Set on the store directly, so that an empty list is really present when the read refuses it.
    a.GetSettingsProperties()->SetStringVector(u"Empty", {});
    EXPECT_FALSE(a.ReadStringVectorSetting(u"Empty", &list)); // an empty list counts as absent
    a.GetSettingsProperties()->SetStringVector(u"Names", {u"a", u"b"});
    EXPECT_TRUE(a.ReadStringVectorSetting(u"Names", &list));
    EXPECT_EQ(list.size(), 2u);
}

// The file has to be there before Start, as Init loads it. The later calls show that
// LoadProperties goes back to the disk each time: it succeeds while the file exists and fails once
// it is removed.
TEST_F(AppTest, LoadPropertiesReadsTheDefaults) {
    WriteFile(program.file("properties/default.xml"), SettingsXml(Setting("String", "Greeting", "hello")));
    TestApp& a = Start();
    EXPECT_EQ(a.GetDefaultProperties()->GetString(u"Greeting"), u"hello");
    EXPECT_TRUE(a.LoadProperties());
    std::filesystem::remove(program.file("properties/default.xml"));
    EXPECT_FALSE(a.LoadProperties());
}

// The start-up makes text UTF-16 for every bitmap face, which also has them read each glyph's
// page, extra advance and y offset: a font read afterwards adds a glyph's extra advance.
TEST_F(AppTest, StartUpSetsTheBitmapFacesEncoding) {
    // Sets the process-wide default to something else first, so the check below proves that the
    // start-up changed it.
    ZText::setDefaultEncoding(ZTextFace::kEncodingUtf8);
    Start();
    ZText probe;
    EXPECT_EQ(probe.getDefaultEncoding(), ZTextFace::kEncodingUtf16);
    WriteFile(program.file("fonts/page.png"), testsupport::makePng(8, 8, [](size_t) { return 0xFFFFFFFFu; }));
    WriteFile(program.file("fonts/font.xml"),
              "<QuarnFont><ImagePlanes><Plane id=\"0\" path=\"page.png\"/></ImagePlanes><FontTable>"
              "<Char code=\"A\" sx1=\"0\" sy1=\"0\" sx2=\"1\" sy2=\"4\" advance=\"3\"/>"
              "<Char code=\"B\" sx1=\"2\" sy1=\"0\" sx2=\"3\" sy2=\"4\" advance=\"2\" x_offset=\"4\"/>"
              "</FontTable></QuarnFont>");
    Ruba::RubaFont font(ToWide(program.file("fonts/font.xml")));
    // A advances 3, B adds its extra 4 and its own advance 2, which makes 9. In "BA" the B comes
    // first and its extra 4 is not counted, so the width is 2 + 3 = 5.
    EXPECT_EQ(font.StringWidth(u"AB"), 3 + 4 + 2);
    EXPECT_EQ(font.StringWidth(u"BA"), 2 + 3);
}

// Muting counts: two mutes need two unmutes, and the stored volumes survive all of it.
TEST_F(AppTest, MuteCounts) {
    TestApp& a = Start();
    a.SetMusicVolume(60);
    a.SetSfxVolume(50);
    a.Mute(false);
    a.Mute(true);
    // Takes back the manual mute only. The count goes from 2 to 1, so the sound stays off until
    // the automatic mute is lifted too.
    a.Unmute(false);
    EXPECT_TRUE(a.IsMuted());
    // The globals hold what the sound layer plays and drop to 0, while the application's own
    // volumes keep 60 and 50 to restore from.
    EXPECT_EQ(gMusicVolume, 0);
    EXPECT_EQ(gSfxVolume, 0);
    EXPECT_EQ(a.GetMusicVolume(), 60);
    EXPECT_EQ(a.GetSfxVolume(), 50);
    a.Unmute(true);
    EXPECT_FALSE(a.IsMuted());
    EXPECT_EQ(gMusicVolume, 60);
    EXPECT_EQ(gSfxVolume, 50);
    a.Unmute(false); // one too many changes nothing
    EXPECT_EQ(a.mMuteCount, 0);
    // The global setters keep the application's copy in step.
    ::SetMusicVolume(20);
    EXPECT_EQ(a.GetMusicVolume(), 20);
    ::SetSfxVolume(101); // refused
    // 101 is outside 0 to 100. Unlike a value from a settings file, which is held to the range, it
    // is ignored here and 50 stays.
    EXPECT_EQ(a.GetSfxVolume(), 50);
}

// Each step starts from the mode the one before left: windowed, full screen, full screen again,
// windowed, full screen, windowed. Reordering the calls changes what they test.
TEST_F(AppTest, ScreenModes) {
    TestApp& a = Start();
    ASSERT_TRUE(a.IsWindowed());
    a.SetScreenMode(true); // already windowed: nothing asked
    EXPECT_TRUE(a.IsWindowed());
    a.ToggleScreenMode();
    EXPECT_FALSE(a.IsWindowed());
    a.SetScreenMode(false); // full screen again is still asked for, and succeeds
    EXPECT_FALSE(a.IsWindowed());
    a.SwitchScreenMode(true, 0, 0);
    EXPECT_TRUE(a.IsWindowed());
    a.SetWindowed(false);
    EXPECT_FALSE(a.IsWindowed());
    EXPECT_TRUE(a.ToggleFullscreen());
    EXPECT_TRUE(a.IsWindowed());
}

TEST_F(AppTest, CursorModes) {
    TestApp& a = Start();
    struct Row {
        int mode;
        int expectedMode;
        int systemShape; // kIdc id of the shape, 0 for ours, -1 for no shape
    };
    // The order matters, since a row can depend on the shape or mode left by the one before. Mode
    // 25 is refused and leaves 11 in force; mode 15 has no shape of its own and still shows the
    // one set by mode 9.
    const Row rows[] = {
        {0, 0, Platform::kIdcArrow},
        {1, 1, Platform::kIdcHand},
        {3, 3, Platform::kIdcIBeam},
        {10, 10, Platform::kIdcWait},
        {11, 11, -1},
        {25, 11, -1}, // out of range: re-applied
        {9, 9, Platform::kIdcSizeWe},
        {15, 15, Platform::kIdcSizeWe}, // a mode without a shape keeps it
        {2, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        a.SetCursorMode(row.mode);
        EXPECT_EQ(a.GetCursorMode(), row.expectedMode);
        const Platform::CursorHandle shape = Platform::getCursor();
        if (row.systemShape < 0) {
            EXPECT_EQ(shape, nullptr);
        } else if (row.systemShape == 0) {
            // Mode 2 uses the application's own hand cursor, which has no system id, so the
            // handles are compared instead.
            EXPECT_EQ(shape, a.GetHandCursor());
        } else {
            EXPECT_EQ(Platform::cursorSystemId(shape), row.systemShape);
        }
    }
    // With a custom image the game draws the pointer while it is over the game area.
    Ruba::RubaImage image;
    a.SetCursorImage(4, &image);
    EXPECT_EQ(a.GetCursorImage(4), &image);
    EXPECT_EQ(a.GetCursorImage(19), nullptr);
    Platform::Point origin{0, 0};
    // The pointer is placed in desktop coordinates, so the client area's corner is converted
    // first. Five pixels in from it lies inside the 320 x 240 game area, wherever the window
    // stands.
    Platform::clientToScreen(a.GetWindow()->getWindowHandle(), origin);
    Platform::setCursorPos(origin.x + 5, origin.y + 5);
    a.SetCursorMode(4);
    // The system pointer is shown only while its display count is 0 or more, so a negative count
    // means it is hidden and the image takes its place.
    EXPECT_LT(Platform::cursorDisplayCount(), 0);
    a.EnableCustomCursors(false); // the system shape again
    EXPECT_GE(Platform::cursorDisplayCount(), 0);
    // The system shape that belongs to mode 4, which is still the current mode; only the custom
    // image was switched off.
    EXPECT_EQ(Platform::cursorSystemId(Platform::getCursor()), Platform::kIdcNo);
}

// The next number is one more than the highest in use, so gaps are not filled: image0 and image7
// give 8, not 1. Files with other names are ignored.
TEST_F(AppTest, ScreenshotNumbers) {
    testsupport::TempFolder shots;
    EXPECT_EQ(TestApp::NextScreenshotNumber(shots.path()), 0);
    shots.write("image0.png", "x");
    shots.write("image7.png", "x");
    shots.write("notes.txt", "x");
    std::filesystem::create_directories(shots.file("image9.png")); // a folder does not count
    EXPECT_EQ(TestApp::NextScreenshotNumber(shots.path()), 8);

    TestApp& a = Start();
    a.SaveScreenshotTo(shots.path());
    EXPECT_TRUE(std::filesystem::is_regular_file(shots.file("image8.png")));
    // These go to the user's own screenshot folder, which is numbered separately. It starts out
    // empty, so the two shots become image0 and image1.
    a.TakeScreenshot();
    a.TakeScreenshot();
    EXPECT_TRUE(std::filesystem::exists(UserFile("_screenshots/image1.png")));
}

TEST_F(AppTest, MessageBoxesNeedAWindow) {
    // Before Init there is no window to own the box, so the call returns without showing anything.
    TestApp& a = Make();
    a.ShowMessageBox(u"text", u"caption");
    EXPECT_TRUE(Platform::recordedMessageBoxes().empty());
    ASSERT_TRUE(a.Init());
    a.ShowMessageBox(u"Some text", u"Caption");
    ASSERT_EQ(Platform::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(Platform::recordedMessageBoxes()[0].caption, "Caption");
    EXPECT_EQ(Platform::recordedMessageBoxes()[0].text, "Some text");
}

TEST_F(AppTest, OverlayTexts) {
    TestApp& a = Start();
    // Called on the manager directly, without a mouse message. The position it stores is what the
    // last line of the overlay shows.
    a.Manager()->HandleMouseMove(12, 34);
    const std::u16string fps = a.FpsOverlayText();
    EXPECT_NE(fps.find(u"DrawFPS: "), std::u16string::npos);
    EXPECT_NE(fps.find(u"\nUpdate  FPS: "), std::u16string::npos);
    EXPECT_EQ(fps.substr(fps.rfind(u'\n') + 1), u"12 34");
    const std::vector<std::u16string> lines = a.DebugInfoLines();
    ASSERT_EQ(lines.size(), 6u);
    // A search backwards from position 0 can only match at the start, so this tests the prefix and
    // leaves the changing rest of the line open.
    EXPECT_EQ(lines[0].rfind(u"^FFFFFF^Game Version: 1.0, Current Time: ", 0), 0u);
    EXPECT_EQ(lines[1], u"^FFFF00^Windowed DX9");
    // The back buffer has the 320 x 240 size that the test application asks for, while the display
    // mode is that of the test session's desktop.
    EXPECT_EQ(lines[2].rfind(u"^FFFF00^BackBuffer: 320x240x32  DisplayMode: 1920x1080 @ 60Hz", 0), 0u);
    EXPECT_EQ(lines[3], u"^FF8000^Software Rasteriser");
    EXPECT_EQ(lines[5].rfind(u"^00FF80^Video Memory: [", 0), 0u);
}

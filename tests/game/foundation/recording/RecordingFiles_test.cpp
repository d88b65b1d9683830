// The files of a recording: the number a new recording takes, the events file, the random
// numbers file, and how damaged files are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "framework/app/CMouseDownRecorEvent.h"
#include "framework/app/CMouseMoveRecorEvent.h"
#include "framework/app/CMouseUpRecorEvent.h"
#include "game/foundation/recording/CInputRecordEvent.h"
#include "game/foundation/recording/RecordingFiles.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "support/TempFolder.h"

#include <fstream>

namespace {

// "kind update x y value" of an event, to compare lists.
std::string Describe(const CRecordEvent& event) {
    // The value stays 0 for a mouse move, which carries no button. The kind decides the downcast,
    // so the last branch takes every kind that is not a mouse event for a CInputRecordEvent; a new
    // event class would need its own branch before it. A button 2 press at update 3 on (11, 21)
    // ends in "3 11 21 2" after its kind number.
    int value = 0;
    if (event.GetKind() == CRecordEvent::kMouseDown)
        value = static_cast<const CMouseDownRecorEvent&>(event).GetButton();
    else if (event.GetKind() == CRecordEvent::kMouseUp)
        value = static_cast<const CMouseUpRecorEvent&>(event).GetButton();
    else if (event.GetKind() != CRecordEvent::kMouseMove)
        value = static_cast<const CInputRecordEvent&>(event).GetValue();
    return std::to_string(event.GetKind()) + " " + std::to_string(event.GetUpdateCount()) + " " +
           std::to_string(event.GetX()) + " " + std::to_string(event.GetY()) + " " + std::to_string(value);
}

// Turns a list of owned pointers into strings, so that one EXPECT_EQ compares length, order and
// contents and a failure prints readable lines.
std::vector<std::string> Describe(const RecordedEvents& events) {
    std::vector<std::string> out;
    for (const auto& event : events)
        out.push_back(Describe(*event));
    return out;
}

// The chooser learns which files exist only through the predicate it is given, so the cases need
// no disk.
TEST(RecordingFilesTest, ANewRecordingTakesTheFirstFreeNumberAndNeverOverwrites) {
    struct Case {
        std::set<int> existing;
        int expected;
    };
    // Holds 0 to 98, which leaves 99 as the last number that can still be given out; with 99 taken
    // too the answer is -1.
    std::set<int> upTo98;
    for (int i = 0; i < 99; ++i)
        upTo98.insert(i);
    std::set<int> all = upTo98;
    all.insert(99);
    // Gaps are filled before the end is extended: with 0 and 2 present the answer is 1, and with
    // only 1 present it is 0.
    const Case cases[] = {
        {{}, 0}, {{0, 1}, 2}, {{0, 2}, 1}, {{1}, 0}, {upTo98, 99}, {all, -1},
    };
    for (const Case& c : cases) {
        // A file counts as present when its whole name equals RecordingName(n) plus ".xml". This
        // also fixes what the chooser must pass in: a bare name with the extension, without a
        // folder.
        const int number = ChooseRecordingNumber([&](const std::string& file) {
            for (int n : c.existing)
                if (file == RecordingName(n) + ".xml")
                    return true;
            return false;
        });
        EXPECT_EQ(number, c.expected) << c.existing.size() << " existing";
    }
    // Numbers are padded to two digits, and longer ones are kept whole rather than cut.
    EXPECT_EQ(RecordingName(7), "record_07");
    EXPECT_EQ(RecordingName(123), "record_123");
}

TEST(RecordingFilesTest, EventsFileKeepsEveryKindInOrder) {
    RecordedEvents events;
    // Updates 3 and 4 each hold two events, so the order within one update is checked as well as
    // the order between updates. The wheel step, one x and one button are negative to show that
    // signs survive.
    events.push_back(std::make_unique<CMouseMoveRecorEvent>(3, 10, 20));
    events.push_back(std::make_unique<CMouseDownRecorEvent>(3, 11, 21, 2));
    events.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kKeyDown, 4, 28));
    events.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kCharacter, 4, 0x416));
    events.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kKeyUp, 5, 28));
    events.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kWheel, 6, -2));
    events.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kActivity, 7, 0));
    events.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kGameSpeed, 8, 3));
    events.push_back(std::make_unique<CMouseUpRecorEvent>(9, -5, 700, -1));

    std::unique_ptr<CXmlNode> root = BuildEventsXml(events);
    const std::string text = PrintXmlTree(root.get());
    // These searches fix the exact tag and attribute names and their order, which a round trip
    // alone would not notice if writer and reader changed together.
    EXPECT_NE(text.find("<mouse_move cnt=\"3\" x=\"10\" y=\"20\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<mouse_down cnt=\"3\" x=\"11\" y=\"21\" click=\"2\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<mouse_up cnt=\"9\" x=\"-5\" y=\"700\" click=\"-1\" />"), std::string::npos) << text;
    // The character is written as its decimal code: 0x416 is 4 * 256 + 22 = 1046.
    EXPECT_NE(text.find("<key_char cnt=\"4\" char=\"1046\" />"), std::string::npos) << text;

    RecordedEvents read;
    std::string error;
    ASSERT_TRUE(ReadEventsText(text.data(), text.size(), read, &error)) << error;
    EXPECT_EQ(Describe(read), Describe(events));
}

TEST(RecordingFilesTest, EventsFileReadsAbsentAttributesAsZeroAndSkipsStrangers) {
    // Five children go in and three events come out. The comment element is not an event, and
    // MOUSE_UP is skipped because tag names are matched with their case. The x of "a" is not a
    // number and reads as 0, while the y of 3 beside it is kept.
    const std::string text =
        "<root><mouse_down x=\"4\"/><comment cnt=\"1\"/><mouse_move cnt=\"2\" x=\"a\" y=\"3\"/>"
        "<key_down cnt=\"5\"/><MOUSE_UP cnt=\"1\"/></root>";
    RecordedEvents read;
    std::string error;
    ASSERT_TRUE(ReadEventsText(text.data(), text.size(), read, &error)) << error;
    // Each string starts with the numeric kind, so this also pins the values 0 for mouse down, 2
    // for mouse move and 4 for key down. The mouse down has only an x, so its update, y and button
    // are all 0.
    EXPECT_EQ(Describe(read), (std::vector<std::string>{"0 0 4 0 0", "2 2 0 3 0", "4 5 0 0 0"}));
}

TEST(RecordingFilesTest, RandomNumbersRoundTripBitForBit) {
    // The NaN is why the values are compared as bytes further down: a NaN is not equal to itself,
    // so comparing the vectors would fail even after a perfect round trip.
    const std::vector<float> values = {0.0f, 3.0f, 0.25f, -1.5f, 1e30f, std::nanf("")};
    const std::string bytes = EncodeRandoms(values);
    // The layout is a four-byte count followed by four bytes per value, here 4 + 4 * 6 = 28 bytes.
    ASSERT_EQ(bytes.size(), 4u + 4u * values.size());
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 6);
    // Offset 8 skips the count and the first value. The explicit length 4 is needed because the
    // literal starts with zero bytes, which would otherwise end the string at once.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x00\x00\x40\x40", 4)); // 3.0f, little-endian
    std::vector<float> read;
    ASSERT_TRUE(DecodeRandoms(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read, nullptr));
    ASSERT_EQ(read.size(), values.size());
    EXPECT_EQ(std::memcmp(read.data(), values.data(), values.size() * sizeof(float)), 0);

    // An empty list still writes its count, so the file is four zero bytes and not an empty file.
    EXPECT_EQ(EncodeRandoms({}), std::string(4, '\0'));
}

TEST(RecordingFilesTest, RandomNumbersFileShorterThanItsCountIsRefused) {
    struct Case {
        std::string bytes;
        bool accepted;
        size_t values;
    };
    const std::string two = EncodeRandoms({1.0f, 2.0f});
    // Two values encode to 12 bytes: 11 bytes are refused, and 15 are accepted with the surplus
    // ignored. The count of four FF bytes claims far more values than the 40 bytes behind it can
    // hold, so it has to be refused. A count of 0 accepts whatever follows and gives no values.
    const Case cases[] = {
        {"", false, 0},
        {std::string("\x01\x00\x00", 3), false, 0},
        {two, true, 2},
        {two.substr(0, two.size() - 1), false, 0},
        {two + "xyz", true, 2},
        {std::string("\xFF\xFF\xFF\xFF", 4) + std::string(40, '\0'), false, 0},
        {std::string("\x00\x00\x00\x00", 4) + "junk", true, 0},
    };
    for (const Case& c : cases) {
        // The list starts with one stale value, so a refused file must empty it and an accepted
        // one must replace it, not append to it.
        std::vector<float> read = {9.0f};
        std::string error;
        const bool ok =
            DecodeRandoms(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), read, &error);
        EXPECT_EQ(ok, c.accepted) << c.bytes.size() << " bytes";
        EXPECT_EQ(read.size(), c.values);
        // The error text is filled exactly when the file is refused.
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

// The logical screen written on the root of a recording is read back from the start of the
// file alone; anything but one of the two logical screens reads as none.
TEST(RecordingFilesTest, TheRecordedLogicalScreenIsReadFromTheRootTag) {
    testsupport::TempFolder folder;
    const std::string path = folder.path() + "/record_00.xml";
    {
        // The child added after the screen puts content behind the root tag, as in a real
        // recording, and the reader has to stop short of it.
        CXmlNode root("root");
        AddRecordedScreen(root, CLogicalScreen{1280, 768, true});
        root.AddChild("mouse_move");
        ASSERT_TRUE(SaveXmlTree(path, &root));
    }
    std::optional<CLogicalScreen> screen = ReadRecordedScreen(path);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->width, 1280);
    EXPECT_EQ(screen->height, 768);
    EXPECT_TRUE(screen->wide);

    struct Case {
        const char* text;
        int width; // 0: none
    };
    // A declaration and a comment may come before the root, and the attributes may stand in either
    // order. Sizes on a child element do not count, which the third case shows with an otherwise
    // valid 1024 by 768. The width of 1024000000000 does not fit a 32-bit int and must neither
    // wrap nor be cut to its leading digits.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- a note -->\n<root width=\"1024\" height=\"768\">\n</root>", 1024},
        {"<root height=\"768\" width=\"1280\"/>", 1280},
        {"<root>\n<mouse_move cnt=\"1\" width=\"1024\" height=\"768\"/></root>", 0},
        {"<root width=\"800\" height=\"600\"/>", 0},
        {"<root width=\"-1024\" height=\"768\"/>", 0},
        {"<root width=\"1024000000000\" height=\"768\"/>", 0},
        {"<root width=\"1024", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the next line reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        screen = ReadRecordedScreen(path);
        EXPECT_EQ(screen ? screen->width : 0, c.width);
    }
    // This file was never written: a missing recording gives no screen, just as an unreadable one
    // does.
    EXPECT_FALSE(ReadRecordedScreen(folder.path() + "/record_01.xml").has_value());
}

// The events file read tag by tag gives what the tree gives for every file the game writes, and
// refuses a file that is not one closed element.
TEST(RecordingFilesTest, EventsReadTagByTagAsTheTreeReadsThem) {
    RecordedEvents written;
    written.push_back(std::make_unique<CMouseMoveRecorEvent>(3, 10, 20));
    written.push_back(std::make_unique<CMouseDownRecorEvent>(3, 10, 20, -2));
    written.push_back(std::make_unique<CMouseUpRecorEvent>(4, 11, 21, 1));
    written.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kCharacter, 5, 0x44F));
    written.push_back(std::make_unique<CInputRecordEvent>(CInputRecordEvent::kActivity, 6, 0));
    std::unique_ptr<CXmlNode> root = BuildEventsXml(written);
    // The screen goes only into the text that is scanned. The trees compared below are built
    // without it, so attributes on the root must not turn into events or disturb them.
    AddRecordedScreen(*root, CLogicalScreen{});
    const std::string file = PrintXmlTree(root.get());
    RecordedEvents scanned;
    std::string error;
    ASSERT_TRUE(ReadEventsText(file.data(), file.size(), scanned, &error)) << error;
    // Printing both lists through the same writer compares every attribute at once, without
    // casting each event to its class.
    EXPECT_EQ(PrintXmlTree(BuildEventsXml(scanned).get()), PrintXmlTree(BuildEventsXml(written).get()));

    struct Case {
        const char* text;
        bool read;
        size_t events;
    };
    // An event inside a comment is ignored, while single quotes and spaces around the equals sign
    // are accepted. Text, nested elements and unknown tags are passed over. The unclosed root is
    // refused yet still leaves one event in the list, so a caller must go by the return value and
    // not by whether events arrived.
    const Case cases[] = {
        {"\xEF\xBB\xBF<root><!-- <mouse_move cnt='1'/> --><mouse_move cnt='1' x = '2' y=\"3\"/></root>", true,
         1},
        {"<root>text<mouse_down cnt=\"1\"><inner/></mouse_down><strange a=\"1\"/></root>", true, 1},
        {"<root/>", true, 0},
        {"<root><mouse_move cnt=\"1\"/>", false, 1},
        {"<root><mouse_move cnt=\"1/></root>", false, 0},
        {"<root><mouse_move cnt 1/></root>", false, 0},
        {"<root></other>", false, 0},
        {"<!-- never closed", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordedEvents events;
        EXPECT_EQ(ReadEventsText(c.text, std::strlen(c.text), events, &error), c.read);
        EXPECT_EQ(events.size(), c.events);
    }
    RecordedEvents clicks;
    // A press without a click attribute reads as button 0, while its update count is still taken.
    const char* noClick = "<root><mouse_down cnt=\"7\" x=\"1\" y=\"2\"/></root>";
    ASSERT_TRUE(ReadEventsText(noClick, std::strlen(noClick), clicks, &error));
    EXPECT_EQ(static_cast<const CMouseDownRecorEvent&>(*clicks[0]).GetButton(), 0);
    EXPECT_EQ(clicks[0]->GetUpdateCount(), 7);
}

} // namespace

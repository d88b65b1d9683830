// Loading a descriptor once, the error boxes it shows, sharing by reference count and the
// bound on what one descriptor may build.
#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include "framework/util/StringUtils.h"

namespace {

using fonttest::FontDataTest;
using Strings = std::vector<std::string>;

// Encodes the text as a UTF-16 file: the byte order mark FF FE, then the low byte of each code
// unit before the high one, so U+2603 becomes 03 26.
std::string Utf16Le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

TEST_F(FontDataTest, ABoxNamesTheFileTheLineAndTheCommandAsCollected) {
    auto font = Load("# fonts for the menus\r\n"
                     "CreateLayer Main;\r\n"
                     "LayerSetAscent\r\n"
                     "    # the main layer\r\n"
                     "    Main\tbad;  # trailing\r\n");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Prefix() + "Invalid Paramater Type on Line 3:\r\n\r\nLayerSetAscent\nMain\tbad");
    EXPECT_FALSE((*font)->IsLoaded());
    // Outside reading the parser's state is cleared again.
    EXPECT_EQ((*font)->GetCommandLineNumber(), 0);
    EXPECT_TRUE((*font)->GetCommandText().empty());
}

TEST_F(FontDataTest, LongTextsAreCutToTheBoxBufferAndWideCharactersShownAsQuestionMarks) {
    const std::u16string name(300, u'N');
    auto font = Load(Utf16Le(u"CreateLayer A; LayerRequireTags A " + name + u";"));
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Message and command are cut to 255 characters separately, so the line number between them
    // survives. The message's fixed start takes 23 characters, leaving 232 of the 300 N and no
    // closing quote; "LayerRequireTags A " takes 19, leaving 236.
    EXPECT_EQ(boxes[0].message, ("Unable to Dereference \"" + std::string(300, 'N')).substr(0, 255));
    EXPECT_EQ(boxes[0].command, ("LayerRequireTags A " + std::string(300, 'N')).substr(0, 255));
    EXPECT_EQ(boxes[1].message, "Invalid Paramater Type");

    // Recorded boxes add up over loads, so the two above must go before the next count.
    Platform::clearRecordedMessageBoxes();
    auto wide = Load(Utf16Le(u"CreateLayer \u2603;\nFrobnicate '\u00E9\u2603';"));
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Unknown Command");
    EXPECT_EQ(boxes[0].line, 2);
    // U+00E9 fits in one byte and is kept, while U+2603 does not and turns into a question mark.
    // Only the box is narrowed: the layer is still found under its wide name.
    EXPECT_EQ(boxes[0].command, "Frobnicate '\xE9?'");
    EXPECT_NE((*wide)->GetLayer(u"\u2603"), nullptr);
}

TEST_F(FontDataTest, WithoutAnApplicationNothingIsShown) {
    auto font = Load("CreateLayer A; LayerSetAscent A x;", false);
    EXPECT_TRUE(Platform::recordedMessageBoxes().empty());
    EXPECT_FALSE((*font)->IsLoaded());
    // The message is kept in the font data even with no host to show it, without the file and line
    // that a box adds.
    EXPECT_EQ((*font)->GetErrorMessage(), u"Invalid Paramater Type");
}

TEST_F(FontDataTest, AMissingDescriptorIsReportedWithoutACommand) {
    fonttest::FontRef font(new Ruba::FontData());
    // Load returns true when it tried to read, even if the file could not be opened; only IsLoaded
    // tells whether the read succeeded.
    EXPECT_TRUE(font->Load(&application, folder.file("fonts/none.txt")));
    EXPECT_FALSE(font->IsLoaded());
    ASSERT_EQ(Platform::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(Platform::recordedMessageBoxes()[0].text,
              "Font Descriptor Error in " + folder.file("fonts/none.txt") + "\r\nUnable to Open File");
    EXPECT_TRUE(font->GetLayers().empty());
}

TEST_F(FontDataTest, ALoadedDescriptorIsNotReadAgain) {
    auto font = Load("CreateLayer A;");
    ASSERT_TRUE((*font)->IsLoaded());
    folder.write("fonts/test.txt", "CreateLayer B; Frobnicate;");
    // The rewritten file holds an unknown command, so a second read would show a box as well as
    // add layer B.
    EXPECT_FALSE((*font)->Load(&application, DescriptorPath()));
    EXPECT_EQ((*font)->GetLayers().size(), 1u);
    EXPECT_TRUE(Platform::recordedMessageBoxes().empty());

    // A read that failed may be tried again; what the first try built stays.
    auto failed = Load("CreateLayer A; Frobnicate;");
    ASSERT_FALSE((*failed)->IsLoaded());
    folder.write("fonts/test.txt", "CreateLayer B;");
    EXPECT_TRUE((*failed)->Load(&application, DescriptorPath()));
    EXPECT_TRUE((*failed)->IsLoaded());
    // Layer A from the failed read plus B from the second one.
    EXPECT_EQ((*failed)->GetLayers().size(), 2u);
}

// Reports its own destruction through a flag owned by the test, which must outlive the object.
class WatchedFontData : public Ruba::FontData {
public:
    explicit WatchedFontData(bool& deleted) : deleted_(deleted) {}
    ~WatchedFontData() override { deleted_ = true; }

private:
    bool& deleted_;
};

TEST_F(FontDataTest, TheLastReleaseDeletesTheData) {
    bool deleted = false;
    Ruba::FontData* data = new WatchedFontData(deleted);
    // New data starts at zero references, so its creator has to call AddRef before any Release.
    // The pointer is dead once the count returns to zero, which is why only the flag is checked at
    // the end.
    EXPECT_EQ(data->GetRefCount(), 0);
    data->AddRef();
    data->AddRef();
    EXPECT_EQ(data->GetRefCount(), 2);
    data->Release();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(data->GetRefCount(), 1);
    data->Release();
    EXPECT_TRUE(deleted);
}

TEST_F(FontDataTest, ADescriptorCannotBuildWithoutBound) {
    // One layer with a block in each of the 256 character blocks, then copies of it.
    std::u16string chars;
    std::u16string widths;
    for (int block = 0; block < 256; ++block) {
        // The block number becomes the high byte and 0x41 the low one, so block 0x26 gives U+2641.
        // The fixed low byte also keeps quotes out of the list.
        chars += (block ? u", '" : u"'") + std::u16string(1, static_cast<char16_t>(block << 8 | 0x41)) + u"'";
        widths += block ? u", 1" : u"1";
    }
    std::u16string text = u"CreateLayer A; LayerSetCharWidths A (" + chars + u") (" + widths + u");\n";
    for (int copy = 0; copy < 40; ++copy)
        text += u"CreateLayerFrom C" + ToWide(std::to_string(copy)) + u" A;\n";
    auto font = Load(Utf16Le(text));
    EXPECT_EQ(Messages(), Strings{"Font Data Too Large"});
    EXPECT_FALSE((*font)->IsLoaded());
    EXPECT_LE((*font)->GetFootprint(), Ruba::FontData::kMaxFootprint);
    // All 40 copies and A would make 41 layers. More than two shows that some copies fitted, fewer
    // than 41 that building stopped on the way.
    EXPECT_GT((*font)->GetLayers().size(), 2u);
    EXPECT_LT((*font)->GetLayers().size(), 41u);
}

} // namespace

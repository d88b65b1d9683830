// Layers built from glyph images: the images each descriptor loads, the rectangles cut from
// them, offsets, widths, orders, kerning, the character map and copies of layers.
#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include "framework/image/RubaImage.h"
#include "framework/util/StringUtils.h"

namespace {

using fonttest::FontDataTest;
using Strings = std::vector<std::string>;

// Puts a 16x8 and a 4x4 picture beside the descriptor that Load writes, so the tests can name them
// by relative path. The bounds cases depend on these sizes.
class FontGlyphsTest : public FontDataTest {
protected:
    FontGlyphsTest() {
        folder.write("fonts/glyphs.png", fonttest::Png(16, 8));
        folder.write("fonts/art/other.png", fonttest::Png(4, 4));
    }
    // A missing character fails the test but still yields a zeroed entry, so the checks that
    // follow can run without a null pointer. The entry is static because a reference to it is
    // returned.
    static const Ruba::CharData& Char(const Ruba::FontLayer& layer, char16_t code) {
        const Ruba::CharData* data = layer.GetChar(code);
        EXPECT_NE(data, nullptr) << "no data for " << int(code);
        static const Ruba::CharData none;
        return data ? *data : none;
    }
    // Gives x, y, width and height in the order a descriptor writes them, so a whole rectangle
    // compares at once.
    static std::vector<int> Rect(const Ruba::CharData& data) {
        return {data.imageX, data.imageY, data.imageWidth, data.imageHeight};
    }
};

// The three image commands also vary in spelling: a lower-case command name, a file name without
// quotes and one in a subfolder must all work.
TEST_F(FontGlyphsTest, ImagesAreFoundBesideTheDescriptorAndLoadedOnce) {
    auto font = Load("CreateLayer A; CreateLayer B; CreateLayer C;\n"
                     "layersetimage A 'glyphs.png';\n"
                     "LayerSetImage B glyphs.png;\n"
                     "LayerSetImage C 'art/other.png';\n");
    EXPECT_EQ(Messages(), Strings{});
    const std::string glyphs = folder.file("fonts/glyphs.png");
    // Images are looked up by their full path, not by the name written in the descriptor.
    const Ruba::RubaImage* image = (*font)->GetImage(glyphs);
    ASSERT_NE(image, nullptr);
    // Three layers but two files: A and B share one loaded image, as the equal pointers below
    // confirm.
    EXPECT_EQ((*font)->GetImageCount(), 2u);
    EXPECT_EQ((*font)->GetLayer(u"A")->image, image);
    EXPECT_EQ((*font)->GetLayer(u"B")->image, image);
    const Ruba::RubaImage* other = (*font)->GetImage(folder.file("fonts/art/other.png"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ((*font)->GetLayer(u"C")->image, other);
    EXPECT_EQ(const_cast<Ruba::RubaImage*>(image)->GetWidth(), 16);
    EXPECT_EQ(const_cast<Ruba::RubaImage*>(other)->GetHeight(), 4);
}

TEST_F(FontGlyphsTest, AnImageNameBeyondEightBitsLoadsNothing) {
    // Converted to 8-bit text the name is empty; the folder's ".png" must not stand in for it.
    folder.write("fonts/.png", fonttest::Png(2, 2));
    const std::u16string text = u"CreateLayer A; LayerSetImage A '\u2603';";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    auto font = Load(bytes);
    EXPECT_EQ(Messages(), Strings{"Failed to Load Image"});
    // The failed command leaves the layer in place with no image, and no empty entry is kept in
    // the image list.
    EXPECT_EQ((*font)->GetLayer(u"A")->image, nullptr);
    EXPECT_EQ((*font)->GetImageCount(), 0u);
}

// A rectangle is accepted when x + width is at most 16 and y + height at most 8. So (13, 0, 4, 8)
// fails by ending at 17 and (0, 5, 1, 4) by ending at 9, while the empty rectangle at the corner
// (16, 8) still passes.
TEST_F(FontGlyphsTest, ImageRectanglesMustLieInsideTheImage) {
    struct Case {
        const char* rect;
        bool accepted;
    } cases[] = {
        {"(0, 0, 16, 8)", true},
        {"(12, 0, 4, 8)", true}, // reaching exactly to the right edge
        {"(13, 0, 4, 8)", false},
        {"(0, 4, 1, 4)", true},
        {"(0, 5, 1, 4)", false},
        {"(-1, 0, 1, 1)", false},
        {"(0, -1, 1, 1)", false},
        {"(16, 8, 0, 0)", true},
        // Sums past the int range must not wrap around into the image.
        {"(1, 0, 2147483647, 1)", false},
        {"(0, 2147483647, 1, 2147483647)", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rect);
        // Without this, a box from a rejected rectangle would be counted again in the next case.
        Platform::clearRecordedMessageBoxes();
        auto font = Load(std::string("CreateLayer A; LayerSetImage A 'glyphs.png';\n"
                                     "LayerSetImageMap A ('a') (") +
                         k.rect + ");");
        EXPECT_EQ((*font)->IsLoaded(), k.accepted);
        EXPECT_EQ(Messages(), k.accepted ? Strings{} : Strings{"Image rectangle out of bounds"});
    }
}

TEST_F(FontGlyphsTest, ImageMapSetsRectanglesAndTheLayerHeight) {
    auto font = Load("CreateLayer A; LayerSetImage A 'glyphs.png';\n"
                     "CreateHorzSpanRectList Row (0, 0, 0, 6) (3, 4, 5);\n"
                     "LayerSetCharOffsets A ('b') ((1, 2));\n"
                     "LayerSetImageMap A ('a', 'b', 'd') Row;\n"
                     "LayerSetImageMap A ('c') ((0, 0, 2, 7));\n"
                     "LayerSetCharOffsets A ('c') ((0, 9));\n");
    EXPECT_EQ(Messages(), Strings{});
    const Ruba::FontLayer& layer = *(*font)->GetLayer(u"A");
    // The span list lays the widths 3, 4 and 5 end to end, giving x positions 0, 3 and 7, all with
    // the height 6. The rectangles go to the characters by list position, so 'd' gets the third
    // one although 'c' is not in the list.
    EXPECT_EQ(Rect(Char(layer, u'a')), (std::vector<int>{0, 0, 3, 6}));
    EXPECT_EQ(Rect(Char(layer, u'b')), (std::vector<int>{3, 0, 4, 6}));
    EXPECT_EQ(Rect(Char(layer, u'c')), (std::vector<int>{0, 0, 2, 7}));
    // 'b': height 6 + offset 2; the later offset of 'c' does not count.
    EXPECT_EQ(Rect(Char(layer, u'd')), (std::vector<int>{7, 0, 5, 6}));
    // The layer takes the largest value: 6 for 'a' and 'd', 7 for 'c', 8 for 'b'. Offsets count
    // only if they are set before the image map; otherwise 'c' would make it 7 + 9 = 16.
    EXPECT_EQ(layer.height, 8);
}

// The second rectangle is 17 wide in an image of 16. The list ends there, so 'c' gets nothing
// although its own rectangle would fit, and the height stays 0 because it is not raised to the 5
// of 'a'.
TEST_F(FontGlyphsTest, OutOfBoundsKeepsEarlierRectanglesAndLeavesTheHeight) {
    auto font = Load("CreateLayer A; LayerSetImage A 'glyphs.png';\n"
                     "LayerSetImageMap A ('a', 'b', 'c') ((0, 0, 2, 5), (0, 0, 17, 1), (0, 0, 1, 1));\n");
    EXPECT_FALSE((*font)->IsLoaded());
    const Ruba::FontLayer& layer = *(*font)->GetLayer(u"A");
    EXPECT_EQ(Rect(Char(layer, u'a')), (std::vector<int>{0, 0, 2, 5}));
    // 'c' has an entry only because 'a' created the block they share; its rectangle is still all
    // zero.
    EXPECT_EQ(Rect(Char(layer, u'c')), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(layer.height, 0);
}

// Unlike an out-of-bounds rectangle, an element of the wrong shape does not end its list: later
// elements are still applied. The command then fails as a whole with one box, and the commands
// after it are not run.
TEST_F(FontGlyphsTest, MalformedElementsAreSkippedAndTheRestApplied) {
    struct Case {
        const char* command;
        char16_t probe; // a character the command still sets
    } cases[] = {
        {"LayerSetCharWidths A ('a', 'bc', 'd') (5, 6, 7);", u'd'},
        {"LayerSetCharOrders A ('ab', 'd') (5, 7);", u'd'},
        {"LayerSetCharOffsets A ('a', 'd') ((1), (7, 7));", u'd'},
        {"LayerSetImageMap A ('ab', 'd') ((0, 0, 1, 1), (0, 0, 7, 7));", u'd'},
        {"LayerSetImageMap A ('a', 'd') ((0, 0, 1, 'x'), (0, 0, 7, 7));", u'd'},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        Platform::clearRecordedMessageBoxes();
        auto font = Load(std::string("CreateLayer A; LayerSetImage A 'glyphs.png';\n") + k.command +
                         "\nSetDefaultPointSize 9;");
        EXPECT_EQ(Messages(), Strings{"Invalid Paramater Type"});
        EXPECT_FALSE((*font)->IsLoaded());
        EXPECT_EQ((*font)->GetDefaultPointSize(), 0); // reading stopped
        const Ruba::CharData& data = Char(*(*font)->GetLayer(u"A"), k.probe);
        // In each case the probe has just one of these four fields set, to 7, and the others stay
        // 0. The sum therefore checks the right field without naming it per case; offsetY is left
        // out because the offset case sets it to 7 too.
        EXPECT_EQ(data.width + data.order + data.offsetX + data.imageWidth, 7);
    }
}

TEST_F(FontGlyphsTest, WidthsOffsetsAndOrdersLandInTheirBlocks) {
    auto font = Load("CreateLayer A;\n"
                     "LayerSetCharWidths A ('a', \"\xC4\") (5, -2);\n"
                     "LayerSetCharOffsets A ('a') ((-1, 3));\n"
                     "LayerSetCharOrders A ('a', 'z') (4, -4);\n");
    EXPECT_EQ(Messages(), Strings{});
    const Ruba::FontLayer& layer = *(*font)->GetLayer(u"A");
    // A block covers the 256 codes that share a high byte, so all the characters named here fall
    // into block 0.
    EXPECT_TRUE(layer.HasBlock(0));
    EXPECT_FALSE(layer.HasBlock(1));
    const Ruba::CharData& a = Char(layer, u'a');
    EXPECT_EQ(a.width, 5);
    EXPECT_EQ(a.offsetX, -1);
    EXPECT_EQ(a.offsetY, 3);
    EXPECT_EQ(a.order, 4);
    // The file has no byte order mark, so the single byte C4 is read as the character U+00C4.
    EXPECT_EQ(Char(layer, 0xC4).width, -2);
    EXPECT_EQ(Char(layer, u'z').order, -4);
    // 'q' is in no list, but its block exists, so it reads as zeros instead of having no data.
    EXPECT_EQ(Char(layer, u'q').width, 0);
}

TEST_F(FontGlyphsTest, CharactersBeyondTheFirstBlockGetTheirOwnBlock) {
    // UTF-16 file: the characters U+0101 and U+2603 live in blocks 1 and 0x26.
    const std::u16string text = u"CreateLayer A; LayerSetCharWidths A ('\u0101', '\u2603') (3, 4);"
                                u"LayerSetKerningPairs A ('\u0101\u2603', '\u0101a') (-5, 6);";
    // These characters do not fit in 8-bit text, so the descriptor is written as little-endian
    // UTF-16 with its byte order mark.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    auto font = Load(bytes);
    EXPECT_EQ(Messages(), Strings{});
    const Ruba::FontLayer& layer = *(*font)->GetLayer(u"A");
    EXPECT_TRUE(layer.HasBlock(1));
    EXPECT_TRUE(layer.HasBlock(0x26));
    // 'a' appears only as the second character of a pair, and that creates no character data for
    // it.
    EXPECT_FALSE(layer.HasBlock(0));
    EXPECT_EQ(Char(layer, 0x0101).width, 3);
    EXPECT_EQ(Char(layer, 0x2603).width, 4);
    EXPECT_EQ(Char(layer, 0x0101).GetKerning(0x2603), -5);
    EXPECT_EQ(Char(layer, 0x0101).GetKerning(u'a'), 6);
    // Kerning is stored in rows chosen by the second character's high byte. U+2604 falls in the
    // row made for U+2603 and reads 0 there, while row 0x01 was not needed by any pair and stays
    // null.
    EXPECT_EQ(Char(layer, 0x0101).GetKerning(0x2604), 0);
    EXPECT_EQ(Char(layer, 0x0101).GetKerningRow(0x01), nullptr);
}

// Values wrap into the range -128 to 127: 200 becomes 200 - 256 = -56, 261 becomes 5, and -129
// becomes -129 + 256 = 127.
TEST_F(FontGlyphsTest, KerningKeepsTheLowEightBitsAsASignedValue) {
    auto font = Load("CreateLayer A; LayerSetCharWidths A ('a', 'b') (1, 1);\n"
                     "LayerSetKerningPairs A ('ab', 'ba', 'aa', 'bb') (200, -3, 261, -129);\n");
    EXPECT_EQ(Messages(), Strings{});
    const Ruba::FontLayer& layer = *(*font)->GetLayer(u"A");
    EXPECT_EQ(Char(layer, u'a').GetKerning(u'b'), -56);
    EXPECT_EQ(Char(layer, u'b').GetKerning(u'a'), -3);
    EXPECT_EQ(Char(layer, u'a').GetKerning(u'a'), 5);
    EXPECT_EQ(Char(layer, u'b').GetKerning(u'b'), 127);
    EXPECT_EQ(Char(layer, u'a').GetKerning(u'c'), 0);
    // 'c' has an entry through the shared block but was not the first character of a pair, so it
    // owns no kerning rows at all.
    EXPECT_EQ(Char(layer, u'c').GetKerningRow(0), nullptr);
}

// U+0102 has no block, so the pair list ends there without an error. 'ac' is lost although 'a' has
// data, yet the load succeeds and the next command still sets the point size.
TEST_F(FontGlyphsTest, KerningStopsQuietlyAtAFirstCharacterWithoutData) {
    const std::u16string descriptor = u"CreateLayer A; LayerSetCharWidths A ('a') (1);"
                                      u"LayerSetKerningPairs A ('ab', '\u0102a', 'ac') (1, 2, 3);"
                                      u"SetDefaultPointSize 11;";
    // This descriptor is big-endian: the mark is FE FF and the high byte comes first, so both byte
    // orders are covered by the tests.
    std::string bytes = "\xFE\xFF";
    for (char16_t c : descriptor) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    auto font = Load(bytes);
    EXPECT_EQ(Messages(), Strings{});
    EXPECT_TRUE((*font)->IsLoaded());
    EXPECT_EQ((*font)->GetDefaultPointSize(), 11);
    const Ruba::FontLayer& layer = *(*font)->GetLayer(u"A");
    EXPECT_EQ(Char(layer, u'a').GetKerning(u'b'), 1);
    EXPECT_EQ(Char(layer, u'a').GetKerning(u'c'), 0);
    // Kerning must not create the missing block as a side effect.
    EXPECT_FALSE(layer.HasBlock(1));
}

// Codes not named map to themselves, as 'c' shows. Lists of different length change nothing, since
// the sizes are compared first; a pair with an element longer than one character is skipped while
// the pairs before it stay. The last case passes a defined name instead of a literal list.
TEST_F(FontGlyphsTest, CharacterMapReplacesLowBytes) {
    struct Case {
        const char* command;
        std::vector<std::pair<int, int>> entries; // code, mapped
        Strings messages;
    } cases[] = {
        {"SetCharMap ('a', 'b') ('x', 'y');", {{'a', 'x'}, {'b', 'y'}, {'c', 'c'}}, {}},
        {"SetCharMap ('a', 'b') ('x');", {{'a', 'a'}, {'b', 'b'}}, {"List Size Mismatch"}},
        {"SetCharMap ('a', 'bc', 'd') ('x', 'y', 'zz');",
         {{'a', 'x'}, {'b', 'b'}, {'d', 'd'}},
         {"Invalid Paramater Type"}},
        {"Define From ('\xE9'); SetCharMap From ('e');", {{0xE9, 'e'}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        Platform::clearRecordedMessageBoxes();
        auto font = Load(k.command);
        EXPECT_EQ(Messages(), k.messages);
        for (const auto& [code, mapped] : k.entries)
            EXPECT_EQ((*font)->GetCharMap()[static_cast<size_t>(code)], mapped) << code;
    }
}

// The commands after CreateLayerFrom change only A, so the copy must keep the values from the
// moment it was made. Shared widths, kerning rows or tags would show up here as 9, 7 or U.
TEST_F(FontGlyphsTest, LayerCopiesAreDeepButShareTheImage) {
    auto font = Load("CreateLayer A; LayerSetImage A 'glyphs.png'; LayerRequireTags A ('t');\n"
                     "LayerSetImageMap A ('a') ((1, 1, 2, 3)); LayerSetCharWidths A ('a') (4);\n"
                     "LayerSetKerningPairs A ('ab') (-2); LayerSetSpacing A 6;\n"
                     "CreateLayerFrom Copy A;\n"
                     "LayerSetCharWidths A ('a') (9); LayerSetKerningPairs A ('ab') (7);\n"
                     "LayerRequireTags A ('u'); LayerSetSpacing A 1; LayerSetImage A 'art/other.png';\n");
    EXPECT_EQ(Messages(), Strings{});
    // The layer was created as "Copy"; names are found regardless of case.
    const Ruba::FontLayer& copy = *(*font)->GetLayer(u"copy");
    EXPECT_EQ(copy.image, (*font)->GetImage(folder.file("fonts/glyphs.png")));
    // Tags are stored in upper case, so 't' in the descriptor comes back as "T".
    EXPECT_EQ(copy.requiredTags, std::vector<std::u16string>{u"T"});
    EXPECT_EQ(copy.spacing, 6);
    // The height comes from the rectangle's height 3 alone; its y position of 1 in the image adds
    // nothing.
    EXPECT_EQ(copy.height, 3);
    EXPECT_EQ(Char(copy, u'a').width, 4);
    EXPECT_EQ(Rect(Char(copy, u'a')), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(Char(copy, u'a').GetKerning(u'b'), -2);
    const Ruba::FontLayer& source = *(*font)->GetLayer(u"A");
    EXPECT_EQ(Char(source, u'a').width, 9);
    EXPECT_EQ(Char(source, u'a').GetKerning(u'b'), 7);
    ASSERT_EQ((*font)->GetLayers().size(), 2u);
    // Layers are kept in the order of their creation, so the copy follows its source.
    EXPECT_EQ((*font)->GetLayers()[1].get(), &copy);
}

} // namespace

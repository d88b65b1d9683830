// The font commands of the descriptor language: dispatch, argument checks and the messages
// each failure shows, and the layer fields the scalar commands set.
#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include "framework/util/StringUtils.h"

namespace {

using fonttest::FontDataTest;
using Strings = std::vector<std::string>;

// loaded is separate from messages because a message does not always mean failure: a duplicate
// layer name is reported, but reading goes on and the font still loads.
struct ErrorCase {
    const char* descriptor;
    Strings messages; // in the order the boxes were shown
    bool loaded;
};

// Where two messages are expected, the inner step reports first, for instance the failed layer
// lookup, and the command's argument check adds its own afterwards. Each row fails at one command,
// so a check that moved ahead of another would change the text. For example, LayerSetImageMap with
// two characters and one rectangle reports the size mismatch, although the layer has no image
// either.
TEST_F(FontDataTest, EachFailureShowsItsMessages) {
    const ErrorCase cases[] = {
        // The language's own errors come through the same boxes.
        {"CreateLayer a(b);", {"Unexpected List Start"}, false},
        {"(CreateLayer) A;", {"Missing Command"}, false},
        // Dispatch.
        {"Frobnicate 1;", {"Unknown Command"}, false},
        {"'CreateLayer' A;", {"Unknown Command"}, false},
        {"createlayer main; LAYERSETASCENT Main 3;", {}, true},
        {"CreateLayer;", {"Invalid Number of Parameters"}, false},
        {"CreateLayer A B;", {"Invalid Number of Parameters"}, false},
        {"SetDefaultPointSize 1 2;", {"Invalid Number of Parameters"}, false},
        {"CreateLayer A; LayerSetImageMap A ('a');", {"Invalid Number of Parameters"}, false},
        // Names and layers.
        {"CreateLayer (A);", {"Invalid Paramater Type"}, false},
        {"LayerSetAscent Nowhere 3;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetAscent (A) 3;", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; CreateLayerFrom B Nowhere;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        {"CreateLayer A; CreateLayer a; SetDefaultPointSize 5;", {"Layer Already Exists"}, true},
        {"CreateLayer A; CreateLayerFrom A A;", {"Layer Already Exists"}, true},
        // Single integers are read from the token itself.
        {"CreateLayer A; LayerSetAscent A x;", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetAscent A '3';", {"Invalid Paramater Type"}, false},
        {"Define N 3; CreateLayer A; LayerSetAscent A N;", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetAscent A 0x1F;", {}, true},
        {"SetDefaultPointSize (12);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerPointRange A 1 x;", {"Invalid Paramater Type"}, false},
        // Draw modes.
        {"CreateLayer A; LayerSetDrawMode A 1;", {}, true},
        {"CreateLayer A; LayerSetDrawMode A 2;", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetDrawMode A -1;", {"Invalid Paramater Type"}, false},
        // Fixed-size lists.
        {"CreateLayer A; LayerSetColorMult A (1, 1, 1);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetColorAdd A (1, 1, 1, 1, 1);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetColorMult A (1, 1e2, 1, 1);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetOffset A (1);", {"Invalid Paramater Type"}, false},
        // A single token in place of a list must name a define.
        {"CreateLayer A; LayerSetOffset A 1;",
         {"Unable to Dereference \"1\"", "Invalid Paramater Type"},
         false},
        {"CreateHorzSpanRectList R (1, 2, 3) (4);", {"Invalid Paramater Type"}, false},
        {"CreateHorzSpanRectList (R) (1, 2, 3, 4) (4);", {"Invalid Paramater Type"}, false},
        // Texts and lists.
        {"CreateLayer A; LayerRequireTags A Undefined;",
         {"Unable to Dereference \"Undefined\"", "Invalid Paramater Type"},
         false},
        {"CreateLayer A; LayerRequireTags A ((1));", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetImage A (x);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetCharWidths A ('a') ('x');", {"Invalid Paramater Type"}, false},
        // Defines.
        {"Define 5 x;", {"Invalid Paramater Type"}, false},
        {"Define 'q' x;", {"Invalid Paramater Type"}, false},
        {"Define L (X);", {"Unable to Dereference \"X\""}, false},
        // Per-element commands.
        {"SetCharMap ('a', 'b') ('c');", {"List Size Mismatch"}, false},
        {"SetCharMap ('ab') ('c');", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetCharWidths A ('a', 'b') (1);", {"List Size Mismatch"}, false},
        {"CreateLayer A; LayerSetCharWidths A ('a', 'bc') (1, 2);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetCharOrders A ('a') (1, 2);", {"List Size Mismatch"}, false},
        {"CreateLayer A; LayerSetCharOffsets A ('a') ((1, 2), (3, 4));", {"List Size Mismatch"}, false},
        {"CreateLayer A; LayerSetCharOffsets A ('a') ((1, 2, 3));", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetCharOffsets A ('a') (1);", {"Invalid Paramater Type"}, false},
        {"CreateLayer A; LayerSetKerningPairs A ('ab') (1, 2);", {"List Size Mismatch"}, false},
        {"CreateLayer A; LayerSetImageMap A ('a') ((0, 0, 1, 1));", {"Layer image not set"}, false},
        {"CreateLayer A; LayerSetImageMap A ('a', 'b') ((0, 0, 1, 1));", {"List Size Mismatch"}, false},
        // Images.
        {"CreateLayer A; LayerSetImage A 'missing.png';", {"Failed to Load Image"}, false},
        // A failing command stops the reading: the later unknown command is never seen.
        {"CreateLayer A; LayerSetAscent A x; Frobnicate;", {"Invalid Paramater Type"}, false},
    };
    for (const ErrorCase& k : cases) {
        SCOPED_TRACE(k.descriptor);
        // Emptied before each load, so that the messages compared below belong to this row alone.
        Platform::clearRecordedMessageBoxes();
        auto font = Load(k.descriptor);
        EXPECT_EQ(Messages(), k.messages);
        EXPECT_EQ((*font)->IsLoaded(), k.loaded);
    }
}

// The descriptor writes the layer name as Main, main and MAIN, and the lookup uses yet another
// spelling, so each step depends on names being matched without regard to case.
TEST_F(FontDataTest, ScalarCommandsSetTheLayerFields) {
    auto font = Load("SetDefaultPointSize 18;\n"
                     "CreateLayer Main;\n"
                     "LayerRequireTags main ('bold', 'Shadow');\n"
                     "LayerExcludeTags MAIN ('small');\n"
                     "LayerPointRange Main 10 -1;\n"
                     "LayerSetPointSize Main 24;\n"
                     "LayerSetDrawMode Main 0;\n"
                     "LayerSetColorMult Main (1.0, 0.5, 0, 1);\n"
                     "LayerSetColorAdd Main (-0.5, 0.999, 2, 0.1);\n"
                     "LayerSetAscent Main 14;\n"
                     "LayerSetAscentPadding Main -2;\n"
                     "LayerSetLineSpacingOffset Main 3;\n"
                     "LayerSetOffset Main (-4, 5);\n"
                     "LayerSetSpacing Main 1;\n"
                     "LayerSetBaseOrder Main -7;\n");
    EXPECT_EQ(Messages(), Strings{});
    ASSERT_TRUE((*font)->IsLoaded());
    EXPECT_EQ((*font)->GetDefaultPointSize(), 18);
    const Ruba::FontLayer* layer = (*font)->GetLayer(u"mAiN");
    // Ends the test when the layer is missing, since the checks below would follow a null pointer.
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->owner, font->data);
    // Tags are stored without their quotes and in upper case, so code that compares with these
    // lists needs upper-case tags as well.
    EXPECT_EQ(layer->requiredTags, (std::vector<std::u16string>{u"BOLD", u"SHADOW"}));
    EXPECT_EQ(layer->excludedTags, (std::vector<std::u16string>{u"SMALL"}));
    EXPECT_EQ(layer->minPointSize, 10);
    // -1 is also what a new layer starts with, so only the minimum of 10 proves that the command
    // took effect.
    EXPECT_EQ(layer->maxPointSize, -1);
    EXPECT_EQ(layer->pointSize, 24);
    // 0 differs from the initial -1, so this does prove that the mode was set.
    EXPECT_EQ(layer->drawMode, 0);
    // Components are scaled by 255: 1.0 gives 255, and 0.5 gives 127.5, which is cut to 127.
    EXPECT_EQ(layer->colorMult, Color(255, 127, 0, 255));
    // Truncated toward zero, not limited to 0..255.
    EXPECT_EQ(layer->colorAdd, Color(-127, 254, 510, 25));
    EXPECT_EQ(layer->ascent, 14);
    EXPECT_EQ(layer->ascentPadding, -2);
    EXPECT_EQ(layer->lineSpacingOffset, 3);
    EXPECT_EQ(layer->offsetX, -4);
    EXPECT_EQ(layer->offsetY, 5);
    EXPECT_EQ(layer->spacing, 1);
    EXPECT_EQ(layer->baseOrder, -7);
}

// These defaults are what a layer keeps for every command a descriptor leaves out, so changing one
// affects fonts that never mention the setting.
TEST_F(FontDataTest, NewLayersAndFontDataStartWithTheirDefaults) {
    auto font = Load("CreateLayer Plain;");
    EXPECT_EQ((*font)->GetDefaultPointSize(), 0);
    // Until SetCharMap changes it, the map sends each of its 256 codes to itself.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ((*font)->GetCharMap()[static_cast<size_t>(i)], i);
    const Ruba::FontLayer* layer = (*font)->GetLayer(u"PLAIN");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->requiredTags.empty());
    EXPECT_TRUE(layer->excludedTags.empty());
    // White as the factor and zero as the addend leave colours as they are.
    EXPECT_EQ(layer->colorMult, Color(255, 255, 255, 255));
    EXPECT_EQ(layer->colorAdd, Color(0, 0, 0, 0));
    EXPECT_EQ(layer->image, nullptr);
    // -1 stands for a mode that was never set. The command accepts 0 and 1 but refuses -1, so a
    // descriptor cannot go back to this state once it has chosen a mode.
    EXPECT_EQ(layer->drawMode, -1);
    EXPECT_EQ(layer->minPointSize, -1);
    EXPECT_EQ(layer->maxPointSize, -1);
    for (int value : {layer->offsetX, layer->offsetY, layer->spacing, layer->pointSize, layer->ascent,
                      layer->ascentPadding, layer->height, layer->lineSpacingOffset, layer->baseOrder})
        EXPECT_EQ(value, 0);
    for (int block = 0; block < 256; ++block)
        EXPECT_FALSE(layer->HasBlock(block));
}

// The duplicate is reported but still appended, so the layer list can hold two layers of one name.
// Code that counts or walks the layers must expect this.
TEST_F(FontDataTest, DuplicateLayerNamesKeepTheFirstLayerAndAppendTheNewOne) {
    auto font = Load("CreateLayer A; LayerSetAscent A 1;\n"
                     "CreateLayer a;\n"
                     "LayerSetAscent A 2;\n");
    EXPECT_TRUE((*font)->IsLoaded());
    ASSERT_EQ((*font)->GetLayers().size(), 2u);
    // The lookup returns the first match, so a name cannot reach the second layer; only its index
    // can.
    EXPECT_EQ((*font)->GetLayer(u"A"), (*font)->GetLayers()[0].get());
    // The second LayerSetAscent runs after the duplicate was created and still changes the first
    // layer, from 1 to 2, while the new one keeps its initial 0.
    EXPECT_EQ((*font)->GetLayers()[0]->ascent, 2);
    EXPECT_EQ((*font)->GetLayers()[1]->ascent, 0);
}

// Each width yields one rectangle, which starts where the one before it ended. The box gives the
// first x, the y and the height, while its own width is ignored. With (10, 20, 0, 30) and the
// widths 5 and 7, the first is (10, 20, 5, 30); x then moves on by 5, which gives (15, 20, 7, 30).
// A negative width moves x back: from -3 the widths 4 and -1 lead to 1 and then 0. No widths give
// an empty list, not an error.
TEST_F(FontDataTest, HorizontalSpanListsAreDefinedAsRectangles) {
    struct Case {
        const char* descriptor;
        const char16_t* expected;
    } cases[] = {
        {"CreateHorzSpanRectList R (10, 20, 0, 30) (5, 7);", u"((10, 20, 5, 30), (15, 20, 7, 30))"},
        {"CreateHorzSpanRectList r (0, 0, 99, 4) ();", u"()"},
        // The name replaces an earlier define and is not checked for being a value.
        {"Define R x; CreateHorzSpanRectList R (-3, 1, 0, 2) (4, -1, 2);",
         u"((-3, 1, 4, 2), (1, 1, -1, 2), (0, 1, 2, 2))"},
        // Positions past the int range are written as they are, not wrapped.
        {"CreateHorzSpanRectList R (2147483647, 0, 0, 1) (1, 1);",
         u"((2147483647, 0, 1, 1), (2147483648, 0, 1, 1))"},
        // Lists may come from defines.
        {"Define Box (1, 2, 3, 4); Define W (5, 6); CreateHorzSpanRectList R Box W;",
         u"((1, 2, 5, 4), (6, 2, 6, 4))"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.descriptor);
        auto font = Load(k.descriptor);
        EXPECT_TRUE((*font)->IsLoaded());
        // The descriptors define the name as R or r and the lookup asks for r, so the define must
        // be found regardless of case.
        const Ruba::DataElement* value = (*font)->LookupDefine(u"r");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(Ruba::DescParserW::DataToString(*value), k.expected);
    }
    // Define refuses 5 as a name because it reads as a value, but this command stores its list
    // under it.
    auto font = Load("CreateHorzSpanRectList 5 (1, 2, 3, 4) (1);");
    EXPECT_TRUE((*font)->IsLoaded());
    EXPECT_NE((*font)->LookupDefine(u"5"), nullptr);
}

// Defines are resolved when they are made, not when they are used. b takes over the value that A
// has at that moment, and L stores 'x y' in place of A, so the later change of A to 7 reaches
// neither. Inside a list an unknown name is an error, whereas a single unknown token is stored as
// it is, as "Define R x" in the span list test shows.
TEST_F(FontDataTest, DefinesStoreTokensListsAndCopiesOfOtherDefines) {
    auto font = Load("Define A 'x y'; Define b A; Define L (A, 2); Define A 7;");
    EXPECT_TRUE((*font)->IsLoaded());
    EXPECT_EQ(Ruba::DescParserW::DataToString(*(*font)->LookupDefine(u"A")), u"7");
    EXPECT_EQ(Ruba::DescParserW::DataToString(*(*font)->LookupDefine(u"B")), u"'x y'");
    EXPECT_EQ(Ruba::DescParserW::DataToString(*(*font)->LookupDefine(u"l")), u"('x y', 2)");
    // A failed list define leaves the name undefined, an earlier value included.
    auto failed = Load("Define L (1); Define L (Missing);");
    EXPECT_FALSE((*failed)->IsLoaded());
    // The earlier value (1) is gone as well, so a failed redefinition does not fall back to the
    // old list.
    EXPECT_EQ((*failed)->LookupDefine(u"L"), nullptr);
}

} // namespace

/*
 * Feeds attribute texts to the typed getters and compares what each one makes of them. Every case
 * puts its text on a fresh CXmlNode with AddAttribute and reads it back through that node, so no
 * case can see another's value. Text that holds no number, an absent attribute and a null node end
 * in a zero value and not in an error, so a caller can't tell them from a real zero.
 */
#include "game/foundation/xml/XmlAttributes.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/foundation/xml/CXmlNode.h"

namespace {

TEST(XmlAttributes, TypedReadsFollowTheCLibraryRules) {
    struct Case {
        std::string value;
        int asInt;
        bool asBool;
        float asFloat;
    };
    // The boolean follows the integer, not the float: "0.75" reads as 0 and so as false. For
    // "1e60" the integer stops at the 'e' and gives 1, while the float is held at the largest
    // finite value.
    const Case cases[] = {
        {"42", 42, true, 42.0f},
        {"  -7xyz", -7, true, -7.0f},
        {"0", 0, false, 0.0f},
        {"2", 2, true, 2.0f},
        {"yes", 0, false, 0.0f},
        {"", 0, false, 0.0f},
        {"0.75", 0, false, 0.75f},
        {"+3", 3, true, 3.0f},
        {"99999999999", INT_MAX, true, 99999999999.0f},
        {"-99999999999", INT_MIN, true, -99999999999.0f},
        {"1e60", 1, true, 3.40282347e38f},
        {"nan", 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        CXmlNode node;
        node.AddAttribute("v", c.value);
        EXPECT_EQ(GetStringAttribute(&node, "v"), c.value);
        EXPECT_EQ(GetIntAttribute(&node, "v"), c.asInt) << c.value;
        EXPECT_EQ(GetBoolAttribute(&node, "v"), c.asBool) << c.value;
        EXPECT_FLOAT_EQ(GetFloatAttribute(&node, "v"), c.asFloat) << c.value;
    }
    CXmlNode empty;
    EXPECT_EQ(GetStringAttribute(&empty, "v"), "");
    EXPECT_EQ(GetIntAttribute(&empty, "v"), 0);
    EXPECT_FALSE(GetBoolAttribute(&empty, "v"));
    EXPECT_EQ(GetIntAttribute(nullptr, "v"), 0);
}

TEST(XmlAttributes, RectanglesNeedExactlyFourWords) {
    struct Case {
        std::string value;
        IntRect rect;
    };
    // Only the number of words decides: three or five give the default rectangle, but "a b 3 4"
    // has four, so its unreadable words become 0.
    const Case cases[] = {
        {"10 20 300 40", IntRect(10, 20, 300, 40)},
        {"  10   20 300  40 ", IntRect(10, 20, 300, 40)},
        {"10 20 300", IntRect()},
        {"1 2 3 4 5", IntRect()},
        {"a b 3 4", IntRect(0, 0, 3, 4)},
        {"", IntRect()},
    };
    for (const Case& c : cases) {
        CXmlNode node;
        node.AddAttribute("r", c.value);
        EXPECT_EQ(GetRectAttribute(&node, "r"), c.rect) << c.value;
    }
    CXmlNode node;
    EXPECT_EQ(GetRectAttribute(&node, "r"), IntRect());
}

TEST(XmlAttributes, BooleansAreWrittenAsDigitsAndReadBack) {
    CXmlNode node;
    AddBoolAttribute(&node, "on", true);
    AddBoolAttribute(&node, "off", false);
    AddBoolAttribute(nullptr, "nowhere", true);
    ASSERT_EQ(node.GetAttributeCount(), 2u);
    EXPECT_EQ(node.GetAttributeAt(0)->name, "on");
    EXPECT_EQ(node.GetAttributeAt(0)->value, "1");
    EXPECT_EQ(node.GetAttributeAt(1)->name, "off");
    EXPECT_EQ(node.GetAttributeAt(1)->value, "0");
    EXPECT_TRUE(GetBoolAttribute(&node, "on"));
    EXPECT_FALSE(GetBoolAttribute(&node, "off"));
}

} // namespace

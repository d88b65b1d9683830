/*
 * Checks the XML reader against short and very large documents by comparing the nodes, error text
 * and line number that come back. Parse turns nodes into one-line strings for the tables, while
 * WalkAll counts start tags and keeps a few real elements, so huge documents stay cheap to
 * compare. Both open the bytes, call NextElement until it returns false, and then ask HasFailed,
 * because false marks a normal end as well as an error. The encoding and file tests also drive a
 * parser directly, opening several inputs on the same object.
 */
#include "framework/data/XMLParser.h"
#include "framework/util/StringUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Ruba::XMLElement;
using Ruba::XMLParser;

// One line per node: S name [attributes] @section, E name @section, T text, I target|rest.
std::string Describe(const XMLElement& e) {
    std::string out;
    switch (e.type) {
    case XMLElement::kStart:
        out = "S " + ToNarrow(e.value);
        for (const auto& [name, value] : e.attributes)
            out += " " + ToNarrow(name) + "=" + ToNarrow(value);
        break;
    case XMLElement::kEnd:
        out = "E " + ToNarrow(e.value);
        break;
    case XMLElement::kText:
        return "T " + ToNarrow(e.value);
    case XMLElement::kInstruction:
        return "I " + ToNarrow(e.value) + "|" + ToNarrow(e.instruction);
    default:
        return "?";
    }
    // Text and instruction nodes have returned by now, without a section. A start node's section
    // leaves out the element itself and its end node's section includes it: t inside r/s gives "S
    // t @r/s" and then "E t @r/s/t".
    return out + " @" + ToNarrow(e.section);
}

struct Outcome {
    std::vector<std::string> nodes;
    bool failed = false;
    std::string error;
    int line = 0;
};

Outcome Parse(const std::string& bytes) {
    XMLParser parser;
    Outcome outcome;
    // The result is not checked here because the tables judge the outcome: an empty string, for
    // one, must give no nodes and no failure.
    parser.OpenBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    XMLElement element;
    while (parser.NextElement(element)) {
        outcome.nodes.push_back(Describe(element));
        // Keeps a reader that never finishes from hanging the test. The check runs after the push,
        // so at most 101 nodes are stored, far more than a table row expects.
        if (outcome.nodes.size() > 100)
            break;
    }
    outcome.failed = parser.HasFailed();
    outcome.error = ToNarrow(parser.GetErrorText());
    outcome.line = parser.GetLine();
    return outcome;
}

using Nodes = std::vector<std::string>;

TEST(XMLParser, NodeSequenceTable) {
    struct Case {
        std::string xml;
        Nodes nodes;
    };
    // The rows fix these rules: a self-closing tag gives a start and an end node, a repeated
    // attribute keeps its last value, an attribute without '=' is empty, and whitespace runs in
    // text shrink to one space except inside quotes. A '/' that ends a quoted value closes the
    // element if '>' follows the quote directly, so b="c/"> reads as c plus an end node, while a
    // space before '>' keeps c/. Input may stop with an element still open, as "<a>" does, without
    // an error.
    const Case cases[] = {
        {"<a/>", {"S a @", "E a @a"}},
        {"<a />", {"S a @", "E a @a"}},
        {"<a b=\"c\" />", {"S a b=c @", "E a @a"}},
        {"<a b=c/>", {"S a b=c @", "E a @a"}},
        {"<a b=\"c/\">", {"S a b=c @", "E a @a"}},
        {"<a b=\"c/\" ></a>", {"S a b=c/ @", "E a @a"}},
        {"<a b></a>", {"S a b= @", "E a @a"}},
        {"<a b=\"\"></a>", {"S a b= @", "E a @a"}},
        {"<a b= c></a>", {"S a b=c @", "E a @a"}},
        {"<a b =c></a>", {"S a b=c @", "E a @a"}},
        {"<a b=1 b=2 c=\"x y\"></a>", {"S a b=2 c=x y @", "E a @a"}},
        {"<a b c=d></a>", {"S a b= c=d @", "E a @a"}},
        {"<!-- note --><a/>", {"S a @", "E a @a"}},
        {"<a><!-- x > y --></a>", {"S a @", "E a @a"}},
        {"<!--note--></!--note-->", {"S !--note-- @", "E !--note-- @!--note--"}},
        {"<a>  Hello   world  </a>", {"S a @", "T Hello world", "E a @a"}},
        {"<a>say \"  two  \" ok</a>", {"S a @", "T say \"  two  \" ok", "E a @a"}},
        {"<a>1 &lt; 2</a>", {"S a @", "T 1 < 2", "E a @a"}},
        {"<a b=\"&quot;q&quot;\"/>", {"S a b=\"q\" @", "E a @a"}},
        {"<a>Salt & pepper</a>", {"S a @", "T Salt & pepper", "E a @a"}},
        {"<?xml version=1.0?><r/>", {"I xml| version=1.0", "S r @", "E r @r"}},
        {"<?xml version=\"1.0\"?><r/>", {"I xml| version=\"1.0\"", "S r @", "E r @r"}},
        {"<r><s><t/></s></r>", {"S r @", "S s @r", "S t @r/s", "E t @r/s/t", "E s @r/s", "E r @r"}},
        {"<r>x<s/>y</r>", {"S r @", "T x", "S s @r", "E s @r/s", "T y", "E r @r"}},
        {"<r/>\n  \n", {"S r @", "E r @r"}},
        {"<a>", {"S a @"}},
        {"", {}},
        {"<a>\"<b>\"</a>", {"S a @", "T \"<b>\"", "E a @a"}},
        {"<Properties></Properties >", {"S Properties @", "E Properties @Properties"}},
    };
    for (const Case& c : cases) {
        Outcome outcome = Parse(c.xml);
        EXPECT_EQ(outcome.nodes, c.nodes) << c.xml;
        EXPECT_FALSE(outcome.failed) << c.xml << ": " << outcome.error;
    }
}

TEST(XMLParser, ErrorTextAndLineTable) {
    struct Case {
        std::string xml;
        Nodes nodes; // the nodes returned before the error
        std::string error;
        int line;
    };
    const Case cases[] = {
        {"<a", {}, "Unexpected End of File", 1},
        {"<a>text", {"S a @"}, "Unexpected End of File", 1},
        {"<a><!-- open", {"S a @"}, "Unexpected End of File", 1},
        {"<a <b>", {}, "Unexpected '<'", 1},
        {"</a", {}, "Unexpected End of File", 1},
        {"<a>\n\nx > y</a>", {"S a @"}, "Unexpected '>'", 3},
        {">", {}, "Unexpected '>'", 1},
        {"<a>\x01</a>", {"S a @"}, "Illegal Character", 1},
        {"\n</a>", {}, "Unexpected End", 2},
        {"<a></b>", {"S a @"}, "End 'b' Doesn't Match Start 'a'", 1},
        {"<!--\nline\n--><a>\n</b>", {"S a @"}, "End 'b' Doesn't Match Start 'a'", 4},
        {"<a>\r\n<b>\r\n</a>", {"S a @", "S b @a"}, "End 'a' Doesn't Match Start 'b'", 3},
    };
    for (const Case& c : cases) {
        Outcome outcome = Parse(c.xml);
        EXPECT_EQ(outcome.nodes, c.nodes) << c.xml;
        EXPECT_TRUE(outcome.failed) << c.xml;
        EXPECT_EQ(outcome.error, c.error) << c.xml;
        EXPECT_EQ(outcome.line, c.line) << c.xml;
    }
}

// Every node of a document, however many: start tags counted, the first few kept whole.
struct Walk {
    size_t starts = 0;
    std::vector<XMLElement> first;
    bool failed = false;
    std::string error;
    int line = 0;
};

// Same loop as Parse but without the cap on nodes, so it ends only when the parser returns false.
Walk WalkAll(const std::string& bytes) {
    XMLParser parser;
    Walk walk;
    parser.OpenBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    XMLElement element;
    while (parser.NextElement(element)) {
        walk.starts += element.type == XMLElement::kStart;
        // Four is more than the two or three nodes the long-value checks expect, so a surplus node
        // still shows up in the size.
        if (walk.first.size() < 4)
            walk.first.push_back(element);
    }
    walk.failed = parser.HasFailed();
    walk.error = ToNarrow(parser.GetErrorText());
    walk.line = parser.GetLine();
    return walk;
}

std::string Nested(int depth, const std::string& name, const std::string& separator) {
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<" + name + ">" + separator;
    for (int i = 0; i < depth; ++i)
        xml += "</" + name + ">";
    return xml;
}

TEST(XMLParser, NestingPastTheLimitIsRefusedWhereItHappens) {
    const int limit = XMLParser::kMaxDepth;
    const size_t longest = XMLParser::kMaxPathLength;
    struct Case {
        std::string what;
        std::string xml;
        size_t starts; // start nodes returned
        bool failed;
        int line;
    };
    // With a line feed after each start tag, the end tags of the first row stand on line limit +
    // 1, and so does the refused tag of the second. The tag that crosses the limit is not
    // returned, hence limit starts in both. Path length includes the '/' between names: with an
    // even maximum such as 10, two names of 5 make 5 + 1 + 5 = 11.
    const Case cases[] = {
        {"at the depth limit", Nested(limit, "a", "\n"), size_t(limit), false, limit + 1},
        {"one past it", Nested(limit + 1, "a", "\n"), size_t(limit), true, limit + 1},
        {"far past it", Nested(200000, "a", ""), size_t(limit), true, 1},
        {"a self-closing element at the limit", Nested(limit - 1, "a", "") + "<b/>", size_t(limit), false, 1},
        {"a name as long as the path may be", Nested(1, std::string(longest, 'n'), ""), 1, false, 1},
        {"a name longer", Nested(1, std::string(longest + 1, 'n'), ""), 0, true, 1},
        {"a path one longer than allowed",
         "<" + std::string(longest / 2, 'p') + "><" + std::string(longest / 2, 'c') + ">", 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk walk = WalkAll(c.xml);
        EXPECT_EQ(walk.starts, c.starts);
        EXPECT_EQ(walk.failed, c.failed) << walk.error;
        // Depth and path length are refused with the same text, and a parser that has not failed
        // returns an empty one.
        EXPECT_EQ(walk.error, c.failed ? "Nesting Too Deep" : "");
        EXPECT_EQ(walk.line, c.line);
    }
}

TEST(XMLParser, LongValuesTextsAndListsComeThroughWhole) {
    const size_t n = size_t{1} << 20;
    std::string quoted, expectedValue;
    // One piece in a thousand is an encoded '<' with a line feed, the others a plain v. The
    // expected value is built alongside in decoded form and keeps the line feeds, since quoted
    // whitespace is not collapsed.
    for (size_t i = 0; quoted.size() < n; ++i) {
        quoted += i % 1000 == 0 ? "&lt;\n" : "v";
        expectedValue += i % 1000 == 0 ? "<\n" : "v";
    }
    {
        Walk walk = WalkAll("<a v=\"" + quoted + "\">\n</a>");
        ASSERT_FALSE(walk.failed) << walk.error;
        // Only the start and end nodes: the line feed between the tags is mere whitespace and
        // gives no text node.
        ASSERT_EQ(walk.first.size(), 2u);
        EXPECT_EQ(ToNarrow(walk.first[0].attributes.at(u"v")), expectedValue);
        // Line feeds inside the quotes count: the end tag is read on the line after them.
        EXPECT_EQ(walk.line, 2 + static_cast<int>(std::count(quoted.begin(), quoted.end(), '\n')));
    }
    {
        std::string text, expectedText;
        // Each round adds 8 characters, so 131072 words are read. The whitespace between two words
        // must become one space, and the run after the last word must vanish.
        while (text.size() < n) {
            text += "word \t\n ";
            expectedText += expectedText.empty() ? "word" : " word";
        }
        Walk walk = WalkAll("<a>" + text + "</a>");
        ASSERT_EQ(walk.first.size(), 3u);
        EXPECT_EQ(ToNarrow(walk.first[1].value), expectedText);
    }
    {
        // Bare ampersands each look ahead only as far as an entity name can reach.
        std::string ampersands(n, '&');
        Walk walk = WalkAll("<a>" + ampersands + "</a>");
        ASSERT_EQ(walk.first.size(), 3u);
        EXPECT_EQ(ToNarrow(walk.first[1].value), ampersands);
    }
    {
        std::string xml = "<a";
        // The values are unquoted, so the last one must stop before "/>" and come back as 19999
        // without the slash.
        for (int i = 0; i < 20000; ++i)
            xml += " n" + std::to_string(i) + "=" + std::to_string(i);
        Walk walk = WalkAll(xml + "/>");
        ASSERT_FALSE(walk.failed) << walk.error;
        const auto& attributes = walk.first.at(0).attributes;
        EXPECT_EQ(attributes.size(), 20000u);
        EXPECT_EQ(attributes.at(u"n0"), u"0");
        EXPECT_EQ(attributes.at(u"n19999"), u"19999");
    }
    {
        // A long comment with '>' and "--" inside, and a long instruction with '>' inside.
        std::string comment, instruction;
        // The pieces never form "-->" by themselves, even where one piece's '-' meets the next
        // one's "--", because a space stands before each '>'. The comment therefore ends only at
        // the closer added below.
        while (comment.size() < n)
            comment += "-- > -";
        while (instruction.size() < n)
            instruction += " a>b";
        Walk walk = WalkAll("<!-- " + comment + "--><?pi" + instruction + "?><r/>");
        ASSERT_FALSE(walk.failed) << walk.error;
        ASSERT_EQ(walk.first.size(), 3u);
        EXPECT_EQ(ToNarrow(walk.first[0].instruction), instruction);
        EXPECT_EQ(ToNarrow(walk.first[1].value), "r");
    }
}

TEST(XMLParser, EncodingsReadTheSame) {
    const std::string ascii = "<r a=\"1\">\n  hi  <e/>\n</r>\n";
    Outcome plain = Parse(ascii);
    ASSERT_FALSE(plain.failed);
    // The nodes are the start of r, the text, the start and end of e, and the end of r. Asserting
    // this first keeps the comparisons below from passing on empty lists.
    ASSERT_EQ(plain.nodes.size(), 5u);

    std::string le = "\xFF\xFE", be = "\xFE\xFF", utf8 = "\xEF\xBB\xBF" + ascii;
    // Widens each ASCII character to two bytes, low byte first after FF FE and high byte first
    // after FE FF: '<' becomes 3C 00 or 00 3C.
    for (char c : ascii) {
        le += c;
        le += '\0';
        be += '\0';
        be += c;
    }
    for (const std::string& encoded : {le, be, utf8}) {
        Outcome outcome = Parse(encoded);
        EXPECT_EQ(outcome.nodes, plain.nodes);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.line, plain.line);
    }
    // Non-ASCII text: UTF-8 decodes, single bytes widen one to one.
    XMLParser parser;
    std::string text = "\xEF\xBB\xBF<a>caf\xC3\xA9 \xE2\x82\xAC</a>";
    ASSERT_TRUE(parser.OpenBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(element));
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.value, u"caf\u00E9 \u20AC");
    // No signature here, so byte E9 becomes U+00E9 directly. Opening again must also drop the
    // earlier document, whose end tag is still unread.
    std::string latin = "<a>caf\xE9</a>";
    ASSERT_TRUE(parser.OpenBytes(reinterpret_cast<const uint8_t*>(latin.data()), latin.size()));
    ASSERT_TRUE(parser.NextElement(element));
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.value, u"caf\u00E9");
    // A zero character ends the input.
    std::string zero("<a/>\0<b", 7);
    // The explicit length 7 keeps the zero and the two characters after it in the string. If
    // reading went on past the zero, the unfinished "<b" would be an error.
    Outcome cut = Parse(zero);
    EXPECT_EQ(cut.nodes, (Nodes{"S a @", "E a @a"}));
    EXPECT_FALSE(cut.failed);
}

TEST(XMLParser, OpenFileReportsMissingAndEmptyFiles) {
    testsupport::TempFolder temp;
    const std::string folder = temp.path();
    ASSERT_FALSE(folder.empty());

    // One parser serves all the files below, so each OpenFile has to clear the failure, text and
    // line left by the one before.
    XMLParser parser;
    std::u16string missing = ToWide(folder + "/missing.xml");
    EXPECT_FALSE(parser.OpenFile(missing));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), u"Unable to open file " + missing);
    EXPECT_EQ(parser.GetLine(), 0);

    // A file of zero bytes counts as a failure, unlike the empty byte string in the node table.
    std::ofstream(folder + "/empty.xml").close();
    EXPECT_FALSE(parser.OpenFile(ToWide(folder + "/empty.xml")));
    EXPECT_TRUE(parser.HasFailed());

    std::ofstream(folder + "/bom.xml") << std::string("\xEF\xBB\xBF\0", 4); // signature, then the end
    EXPECT_FALSE(parser.OpenFile(ToWide(folder + "/bom.xml")));             // nothing to read, but no error
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetLine(), 1);

    // The temporary stream is destroyed at the end of this statement, so the bytes are on disk
    // before OpenFile reads them. The path then uses a backslash, which must open the same file
    // and come back unchanged from GetFileName.
    std::ofstream(folder + "/ok.xml") << "<a/>";
    EXPECT_TRUE(parser.OpenFile(ToWide(folder + "\\ok.xml")));
    EXPECT_EQ(parser.GetFileName(), folder + "\\ok.xml");
    XMLElement element;
    EXPECT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.value, u"a");
}

} // namespace

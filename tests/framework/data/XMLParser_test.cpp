#include "framework/data/XMLParser.h"
#include "framework/util/StringUtils.h"

#include <gtest/gtest.h>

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
    parser.OpenBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    XMLElement element;
    while (parser.NextElement(element)) {
        outcome.nodes.push_back(Describe(element));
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

TEST(XMLParser, EncodingsReadTheSame) {
    const std::string ascii = "<r a=\"1\">\n  hi  <e/>\n</r>\n";
    Outcome plain = Parse(ascii);
    ASSERT_FALSE(plain.failed);
    ASSERT_EQ(plain.nodes.size(), 5u);

    std::string le = "\xFF\xFE", be = "\xFE\xFF", utf8 = "\xEF\xBB\xBF" + ascii;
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
    std::string latin = "<a>caf\xE9</a>";
    ASSERT_TRUE(parser.OpenBytes(reinterpret_cast<const uint8_t*>(latin.data()), latin.size()));
    ASSERT_TRUE(parser.NextElement(element));
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.value, u"caf\u00E9");
    // A zero character ends the input.
    std::string zero("<a/>\0<b", 7);
    Outcome cut = Parse(zero);
    EXPECT_EQ(cut.nodes, (Nodes{"S a @", "E a @a"}));
    EXPECT_FALSE(cut.failed);
}

TEST(XMLParser, OpenFileReportsMissingAndEmptyFiles) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruba_xml_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::string folder = pattern;

    XMLParser parser;
    std::u16string missing = ToWide(folder + "/missing.xml");
    EXPECT_FALSE(parser.OpenFile(missing));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), u"Unable to open file " + missing);
    EXPECT_EQ(parser.GetLine(), 0);

    std::ofstream(folder + "/empty.xml").close();
    EXPECT_FALSE(parser.OpenFile(ToWide(folder + "/empty.xml")));
    EXPECT_TRUE(parser.HasFailed());

    std::ofstream(folder + "/bom.xml") << std::string("\xEF\xBB\xBF\0", 4); // signature, then the end
    EXPECT_FALSE(parser.OpenFile(ToWide(folder + "/bom.xml")));             // nothing to read, but no error
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetLine(), 1);

    std::ofstream(folder + "/ok.xml") << "<a/>";
    EXPECT_TRUE(parser.OpenFile(ToWide(folder + "\\ok.xml")));
    EXPECT_EQ(parser.GetFileName(), folder + "\\ok.xml");
    XMLElement element;
    EXPECT_TRUE(parser.NextElement(element));
    EXPECT_EQ(element.value, u"a");
    std::filesystem::remove_all(folder);
}

} // namespace

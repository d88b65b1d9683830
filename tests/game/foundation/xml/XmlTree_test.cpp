/*
 * Builds XML trees by hand, from text and from files, and checks what the tree keeps, how it is
 * printed and how loading and saving fail. Texts go through ParseXmlTree, files through
 * LoadXmlTree and SaveXmlTree in a temporary folder, and printed trees are compared byte for byte
 * or read back. Refusals are told apart by the XmlLoadStatus and by the trace captured meanwhile.
 * The limits are taken from the loader's own constants, so most of the documents here grow with
 * them.
 */
#include "game/foundation/xml/XmlTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include "support/TraceCapture.h"

namespace {

// The line that starts every printed text, even that of a null root. Expected texts below are this
// line plus the elements, so a change of the printed declaration is made here once.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n";

// Binary mode keeps line ends as they are on disk, which the byte for byte comparisons need. A
// file that can't be opened gives an empty string, so the comparison fails and not the helper.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::unique_ptr<CXmlNode> Parse(const std::string& text) {
    return ParseXmlTree(text.data(), text.size());
}

// The framework makes a new fixture for each test, so each starts with its own folder; the last
// test counts the entries in it and relies on that.
class XmlTreeFiles : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
};

TEST_F(XmlTreeFiles, TextIsDroppedAndTheTreeIsWrittenInTheGamesLayout) {
    // Inside <a> stand an element, a text, another element and a CDATA section, but only the two
    // elements may become children. The comment before the root and the CRLF line ends must leave
    // nothing behind either.
    const std::string path =
        folder.write("a.xml", "<?xml version=\"1.0\"?>\r\n<!-- note -->\r\n"
                              "<a x=\"1\" y='2'><b/>text<c z=\"\"></c><![CDATA[x]]></a>");
    std::unique_ptr<CXmlNode> root = LoadXmlTree(path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "a");
    EXPECT_EQ(root->parent, nullptr);
    ASSERT_EQ(root->GetAttributeCount(), 2u);
    EXPECT_EQ(root->GetAttributeAt(0)->name, "x");
    EXPECT_EQ(root->GetAttributeAt(1)->value, "2");
    ASSERT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(root->GetChild(0)->name, "b");
    EXPECT_EQ(root->GetChild(1)->name, "c");
    EXPECT_EQ(root->GetChild(1)->parent, root.get());
    EXPECT_EQ(root->GetChild(1)->FindAttribute("z")->value, "");

    const std::string copy = folder.file("copy.xml");
    ASSERT_TRUE(SaveXmlTree(copy, root.get()));
    // The layout is the printer's own, not the input's: single quotes become double ones, and <c
    // z=""></c> is closed in its start tag like <b/>.
    const std::string expected =
        std::string(kHeader) + "<a x=\"1\" y=\"2\">\n    <b />\n    <c z=\"\" />\n</a>\n";
    EXPECT_EQ(ReadBytes(copy), expected);
    // Written and read again, the file comes out byte for byte the same.
    std::unique_ptr<CXmlNode> again = LoadXmlTree(copy);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(SaveXmlTree(copy, again.get()));
    EXPECT_EQ(ReadBytes(copy), expected);
}

TEST_F(XmlTreeFiles, DeeperTreesIndentFourBlanksPerLevel) {
    CXmlNode root("root");
    CXmlNode* user = root.AddChild("user");
    user->AddAttribute("name", "65 ");
    // AddChild returns the new child, so the chain goes down one level per call: "flag" ends up
    // three levels below the root and is indented by 12 blanks.
    user->AddChild("flags")->AddChild("flag")->AddAttribute("val", "yes");
    user->AddChild("level_results");
    root.AddChild("empty");
    EXPECT_EQ(PrintXmlTree(&root), std::string(kHeader) + "<root>\n"
                                                          "    <user name=\"65 \">\n"
                                                          "        <flags>\n"
                                                          "            <flag val=\"yes\" />\n"
                                                          "        </flags>\n"
                                                          "        <level_results />\n"
                                                          "    </user>\n"
                                                          "    <empty />\n"
                                                          "</root>\n");
    EXPECT_EQ(PrintXmlTree(nullptr), std::string(kHeader));
}

TEST(XmlTree, SecondAttributeOfANameIsKeptInMemoryButWrittenOnceAtTheFirstPlace) {
    CXmlNode node("n");
    node.AddAttribute("k", "1");
    node.AddAttribute("j", "3");
    node.AddAttribute("k", "2");
    EXPECT_EQ(node.GetAttributeCount(), 3u);
    // Lookup gives the first value but printing the last one. "k" is found as "1" here, yet it is
    // written as "2", so after a save and a load the same lookup would give "2".
    EXPECT_EQ(node.FindAttribute("k")->value, "1");
    EXPECT_EQ(PrintXmlTree(&node), std::string(kHeader) + "<n k=\"2\" j=\"3\" />\n");
}

TEST(XmlTree, ValuesAreEscapedAndReadBackUnchanged) {
    CXmlNode node("n");
    node.AddAttribute("amp", "a&b<c>d");
    node.AddAttribute("dq", "say \"hi\"");
    node.AddAttribute("sq", "it's");
    // The character after \x01 must not be a hex digit, or the compiler would take it into the
    // escape; 'z' ends it.
    node.AddAttribute("ctl", std::string("a\x01z\tq"));
    node.AddAttribute("high", "\xC0\xE9\xFF");
    const std::string text = PrintXmlTree(&node);
    EXPECT_NE(text.find("amp=\"a&amp;b&lt;c&gt;d\""), std::string::npos) << text;
    // A value holding a double quote is wrapped in single quotes, and the quotes inside it are
    // escaped all the same.
    EXPECT_NE(text.find("dq='say &quot;hi&quot;'"), std::string::npos) << text;
    EXPECT_NE(text.find("sq=\"it&apos;s\""), std::string::npos) << text;
    // Control characters are written as two-digit hex references. A raw tab would come back from a
    // conforming XML parser as a blank, so the read-back below depends on this. Bytes above 0x7F,
    // as in "high", are written raw.
    EXPECT_NE(text.find("ctl=\"a&#x01;z&#x09;q\""), std::string::npos) << text;
    EXPECT_NE(text.find("high=\"\xC0\xE9\xFF\""), std::string::npos) << text;
    std::unique_ptr<CXmlNode> back = Parse(text);
    ASSERT_NE(back, nullptr);
    for (const auto& attribute : node.attributes)
        EXPECT_EQ(back->FindAttribute(attribute->name)->value, attribute->value) << attribute->name;
}

TEST(XmlTree, BytesAreTakenOneForOneWhateverTheDeclarationSays) {
    // A lone \xE9 is not valid UTF-8, so a parser that obeyed this declaration would refuse or
    // change "w". References are still resolved: &#x41; gives 'A'.
    std::unique_ptr<CXmlNode> root =
        Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r v=\"\xC3\xA9\" w=\"\xE9\" x=\"&#x41;&lt;\"/>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindAttribute("v")->value, "\xC3\xA9");
    EXPECT_EQ(root->FindAttribute("w")->value, "\xE9");
    EXPECT_EQ(root->FindAttribute("x")->value, "A<");
}

TEST(XmlTree, LookupsOutsideTheListsFindNothing) {
    CXmlNode node("n");
    EXPECT_EQ(node.GetChild(0), nullptr);
    node.AddChild("Object");
    node.AddAttribute("a", "1");
    EXPECT_EQ(node.GetChild(-1), nullptr);
    EXPECT_EQ(node.GetChild(1), nullptr);
    EXPECT_NE(node.GetChild(0), nullptr);
    EXPECT_EQ(node.GetAttributeAt(1), nullptr);
    EXPECT_EQ(node.FindChild(static_cast<const char*>(nullptr)), nullptr);
    // Element and attribute names are case-sensitive, unlike the file paths tested further down.
    EXPECT_EQ(node.FindChild("object"), nullptr);
    EXPECT_NE(node.FindChild("Object"), nullptr);
    EXPECT_EQ(node.FindAttribute("A"), nullptr);

    auto adopted = std::make_unique<CXmlNode>("x");
    CXmlNode* raw = adopted.get();
    // The node takes over ownership and hands back the same pointer, so raw stays valid after the
    // move for as long as the node lives.
    EXPECT_EQ(node.AdoptChild(std::move(adopted)), raw);
    EXPECT_EQ(raw->parent, &node);
    EXPECT_EQ(node.GetChild(1), raw);
}

TEST_F(XmlTreeFiles, UnusableFilesGiveNoTreeAndMalformedOnesAreTraced) {
    std::string deep;
    for (int i = 0; i < kMaxXmlDepth + 1; ++i)
        deep += "<a>";
    struct Case {
        const char* name;
        std::string bytes;
        XmlLoadStatus status;
    };
    // An empty file counts as missing, not as malformed. A UTF-8 signature makes a file malformed
    // even though the element after it is well formed.
    const Case cases[] = {
        {"empty", "", XmlLoadStatus::kMissing},
        {"declaration only", "<?xml version=\"1.0\"?>", XmlLoadStatus::kMalformed},
        {"comment only", "<!-- nothing -->", XmlLoadStatus::kMalformed},
        {"signature first", "\xEF\xBB\xBF<a/>", XmlLoadStatus::kMalformed},
        {"unclosed", "<a><b></a>", XmlLoadStatus::kMalformed},
        {"truncated", "<root><user name=\"65 \"><flags><flag name=\"x\" va", XmlLoadStatus::kMalformed},
        {"text only", "hello", XmlLoadStatus::kMalformed},
        {"too deep", deep, XmlLoadStatus::kMalformed},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture trace;
        // Starts as kLoaded, a value no case expects, so a load that fails without setting the
        // status is noticed.
        XmlLoadStatus status = XmlLoadStatus::kLoaded;
        EXPECT_EQ(LoadXmlTree(folder.write("bad.xml", c.bytes), &status), nullptr) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        // Checked in both directions: a malformed file must be named in the trace, and the empty
        // one must not be.
        EXPECT_EQ(trace.contains("bad.xml"), c.status == XmlLoadStatus::kMalformed) << c.name;
    }
    XmlLoadStatus status = XmlLoadStatus::kLoaded;
    EXPECT_EQ(LoadXmlTree(folder.file("nothing.xml"), &status), nullptr);
    EXPECT_EQ(status, XmlLoadStatus::kMissing);
    // Something there that cannot be read is not missing: a caller must not write over it.
    std::filesystem::create_directories(folder.file("dir.xml"));
    EXPECT_EQ(LoadXmlTree(folder.file("dir.xml"), &status), nullptr);
    EXPECT_EQ(status, XmlLoadStatus::kUnreadable);
    const std::string large = folder.write("large.xml", "<a/>");
    // Makes the file one byte larger than the limit without building its content in memory.
    std::filesystem::resize_file(large, kMaxXmlFileSize + 1);
    std::string reason;
    EXPECT_EQ(LoadXmlTree(large, &status, &reason), nullptr);
    EXPECT_EQ(status, XmlLoadStatus::kTooLarge);
    EXPECT_NE(reason.find("larger than"), std::string::npos) << reason;
}

// Documents past a size limit are refused, before the parser runs, with a trace that names the
// limit; documents at the limits load.
TEST(XmlTree, ElementAndAttributeCountsAreLimitedBeforeParsing) {
    // The attribute names are all different, because XML refuses a repeated name; that leaves the
    // count as the only ground for refusal.
    auto element = [](size_t attributes) {
        std::string text = "<a";
        for (size_t i = 0; i < attributes; ++i)
            text += " n" + std::to_string(i) + "='v'";
        return text + "/>";
    };
    // The root is an element too, so a count of kMaxXmlElements makes one more than the limit.
    auto elements = [](size_t count, const std::string& each) {
        std::string text = "<r>";
        for (size_t i = 0; i < count; ++i)
            text += each;
        return text + "</r>";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* trace; // null: the document loads
    };
    // In the last case each child carries 8 attributes, so limit / 8 + 1 children just pass the
    // limit: for a limit of 800, 101 children make 808. Their values are unquoted, which XML
    // forbids, so the expected trace can only appear if the counting comes before the parser. The
    // 100,000 '=' inside quotes count as a single attribute.
    const Case cases[] = {
        {"attributes at the limit", element(kMaxXmlAttributesPerElement), nullptr},
        {"one attribute more", element(kMaxXmlAttributesPerElement + 1), "attributes on one element"},
        {"100,000 attributes", element(100000), "attributes on one element"},
        {"quoted '=' are no attributes", "<a v='" + std::string(100000, '=') + "'/>", nullptr},
        {"too many elements", elements(kMaxXmlElements, "<b/>"), "elements"},
        {"too many attributes in all",
         elements(kMaxXmlAttributes / 8 + 1, "<b a=1 b=1 c=1 d=1 e=1 f=1 g=1 h=1/>"),
         "attributes is refused"},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture trace;
        // Neither outcome expected below is kMissing, so a status left unset fails the case.
        XmlLoadStatus status = XmlLoadStatus::kMissing;
        std::unique_ptr<CXmlNode> root = ParseXmlTree(c.text.data(), c.text.size(), &status);
        if (c.trace == nullptr) {
            EXPECT_NE(root, nullptr) << c.name;
            EXPECT_EQ(status, XmlLoadStatus::kLoaded) << c.name;
        } else {
            EXPECT_EQ(root, nullptr) << c.name;
            EXPECT_EQ(status, XmlLoadStatus::kMalformed) << c.name;
            EXPECT_TRUE(trace.contains(c.trace)) << c.name;
        }
    }
}

TEST(XmlTree, NestingUpToTheLimitLoadsAndIsReleasedWhole) {
    // Every level also holds a comment with two start tags and a value with "<y>", none of which
    // may count as nesting. The innermost <a> still contains a self-closed <b>, one level further
    // down, and the document must load with it.
    std::string text;
    for (int i = 0; i < kMaxXmlDepth; ++i)
        text += "<a><!-- <x><x> --><b v='<y>'/>";
    for (int i = 0; i < kMaxXmlDepth; ++i)
        text += "</a>";
    std::unique_ptr<CXmlNode> root = Parse(text);
    ASSERT_NE(root, nullptr);
    // The root is itself an "a", so the count starts at 1 and the loop adds the levels below it.
    int depth = 1;
    for (const CXmlNode* node = root.get(); node->FindChild("a"); node = node->FindChild("a"))
        ++depth;
    EXPECT_EQ(depth, kMaxXmlDepth);
}

TEST_F(XmlTreeFiles, PathsResolveLikeOnTheDesktopAndWidePathsReachTheSameFiles) {
    std::filesystem::create_directories(folder.file("Data/Sub"));
    CXmlNode root("r");
    // Folder names given in another case must lead to the existing Data/Sub, while the new file
    // keeps the spelling it is given. The load then finds it under yet another spelling.
    ASSERT_TRUE(SaveXmlTree(folder.path() + "\\data\\SUB\\File.xml", &root));
    EXPECT_TRUE(std::filesystem::exists(folder.file("Data/Sub/File.xml")));
    ASSERT_NE(LoadXmlTree(folder.path() + "/DATA/sub/file.XML"), nullptr);

    // A per-user path with characters beyond one byte is a UTF-8 name on disk.
    const std::u16string wide =
        std::u16string(folder.path().begin(), folder.path().end()) + u"/\u0416\u00e9.xml";
    ASSERT_TRUE(SaveXmlTreeW(wide, &root));
    // U+0416 becomes the bytes D0 96 and U+00E9 becomes C3 A9. One character beyond a byte turns
    // the whole name to UTF-8; in the last check every character fits in a byte, so U+00E9 stays
    // the single byte E9.
    EXPECT_TRUE(std::filesystem::exists(folder.file("\xD0\x96\xC3\xA9.xml")));
    ASSERT_NE(LoadXmlTreeW(wide), nullptr);
    EXPECT_EQ(NarrowFilePath(u"abc\u00e9"), "abc\xE9"); // widened bytes go back to the same bytes
}

TEST_F(XmlTreeFiles, AFailedWriteReportsFalseAndLeavesTheEarlierFile) {
    CXmlNode root("r");
    // Saving doesn't create missing parent folders; it fails instead.
    EXPECT_FALSE(SaveXmlTree(folder.file("no/such/folder/x.xml"), &root));
    const std::string path = folder.write("keep.xml", "<old/>");
    std::filesystem::create_directories(folder.file("keep.xml.dir"));
    // A target that is a folder cannot be replaced.
    EXPECT_FALSE(SaveXmlTree(folder.file("keep.xml.dir"), &root));
    EXPECT_EQ(ReadBytes(path), "<old/>");
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++entries;
    }
    // The two are keep.xml and the folder keep.xml.dir. A leftover temporary file, or a folder
    // "no" made by the first save, would be a third.
    EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
}

} // namespace

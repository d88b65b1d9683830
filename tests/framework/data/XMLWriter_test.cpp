/*
 * Compares the XML writer's output byte for byte, checks that calls out of order are refused, and
 * looks at what reaches the disk. The tables hold small functions that each drive a fresh writer,
 * whose memory buffer Output then copies. A start tag stays unfinished after StartElement so that
 * WriteAttribute can extend it, and the next start or stop call completes it. The first error
 * blocks further writing and also keeps the file from being saved.
 */
#include "framework/data/XMLWriter.h"
#include "framework/util/StringUtils.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Ruba::XMLWriter;

const std::string kBom = "\xEF\xBB\xBF";

std::string Output(const XMLWriter& writer) {
    const uint8_t* data = writer.GetOutput().GetDataPtr();
    return std::string(reinterpret_cast<const char*>(data),
                       static_cast<size_t>(writer.GetOutput().GetDataLen()));
}

TEST(XMLWriter, LayoutTable) {
    struct Case {
        const char* what;
        std::function<void(XMLWriter&)> write;
        std::string bytes;
    };
    // StopElement picks the form of the end: "/>" when nothing was put inside the element, or an
    // end tag on its own line, indented by one tab per level, after child elements.
    // StopElementWithText keeps both tags and the text on one line.
    const Case cases[] = {
        {"empty element",
         [](XMLWriter& w) {
             w.StartElement(u"a");
             w.StopElement();
         },
         "<a/>\n"},
        {"nested elements",
         [](XMLWriter& w) {
             w.StartElement(u"r");
             w.StartElement(u"s");
             w.StartElement(u"t");
             w.StopElement();
             w.StopElement();
             w.StopElement();
         },
         "<r>\n\t<s>\n\t\t<t/>\n\t</s>\n</r>\n"},
        {"text on one line",
         [](XMLWriter& w) {
             w.StartElement(u"Properties");
             w.StartElement(u"Integer");
             w.WriteAttribute(u"id", u"n");
             w.StopElementWithText(u"5");
             w.StartElement(u"StringArray");
             w.WriteAttribute(u"id", u"list");
             w.StopElement();
             w.StopElement();
         },
         "<Properties>\n\t<Integer id=\"n\">5</Integer>\n\t<StringArray id=\"list\"/>\n</Properties>\n"},
        {"attribute values are encoded, text is not",
         [](XMLWriter& w) {
             w.StartElement(u"a");
             w.WriteAttribute(u"v", u"say \"hi\" & <go>");
             w.StopElementWithText(u"a<b");
         },
         "<a v=\"say &quot;hi&quot; &amp; &lt;go&gt;\">a<b</a>\n"},
        {"invalid element name warned before it",
         [](XMLWriter& w) {
             // A bad name only draws a warning: the element is still written under that name and
             // the writer does not fail.
             w.StartElement(u"bad-name");
             w.StopElement();
         },
         "<!--  WARNING: bad-name is an Invalid Node Name. -->\n<bad-name/>\n"},
        {"invalid attribute name warned after the next end tag",
         [](XMLWriter& w) {
             w.StartElement(u"a");
             w.WriteAttribute(u"x y", u"1");
             w.StopElement();
         },
         "<a x y=\"1\"/>\n<!--  WARNING: x y is an invalid Attribute Name. -->\n"},
        {"invalid attribute name warned before the next start tag",
         [](XMLWriter& w) {
             // The warning cannot go inside the unfinished start tag, so it is held until
             // StartElement for b has completed that tag. It then gets a line of its own without
             // indentation, ahead of b.
             w.StartElement(u"a");
             w.WriteAttribute(u"x.y", u"1");
             w.StartElement(u"b");
             w.StopElement();
             w.StopElement();
         },
         "<a x.y=\"1\">\n<!--  WARNING: x.y is an invalid Attribute Name. -->\n\t<b/>\n</a>\n"},
        {"two warnings come out newest first",
         [](XMLWriter& w) {
             w.StartElement(u"a");
             w.WriteAttribute(u"p-1", u"");
             w.WriteAttribute(u"p-2", u"");
             w.StopElement();
         },
         "<a p-1=\"\" p-2=\"\"/>\n<!--  WARNING: p-2 is an invalid Attribute Name. -->\n"
         "<!--  WARNING: p-1 is an invalid Attribute Name. -->\n"},
        {"non-ASCII as UTF-8, each half of a surrogate pair on its own",
         [](XMLWriter& w) {
             // U+1F600 is the pair D83D DE00 in UTF-16. Each half is encoded by itself as three
             // bytes, ED A0 BD and ED B8 80, instead of one sequence of four.
             w.StartElement(u"a");
             w.StopElementWithText(u"caf\u00E9 \u20AC \U0001F600");
         },
         "<a>caf\xC3\xA9 \xE2\x82\xAC \xED\xA0\xBD\xED\xB8\x80</a>\n"},
    };
    for (const Case& c : cases) {
        XMLWriter writer;
        c.write(writer);
        EXPECT_FALSE(writer.HasFailed()) << c.what;
        EXPECT_EQ(Output(writer), kBom + c.bytes) << c.what;
    }
}

TEST(XMLWriter, OutOfOrderCallsFailTable) {
    struct Case {
        std::function<bool(XMLWriter&)> write;
        std::u16string error;
    };
    const Case cases[] = {
        {[](XMLWriter& w) { return w.StopElement(); },
         u"Stop Element Calls do not match StartElement Calls."},
        {[](XMLWriter& w) { return w.StopElementWithText(u"x"); },
         u"Stop Element Calls do not match StartElement Calls."},
        {[](XMLWriter& w) { return w.WriteAttribute(u"a", u"b"); },
         u"No Element Nodes Open for Writing Attributes."},
        {[](XMLWriter& w) {
             // Starting inner completes the start tag of outer, and stopping inner makes outer the
             // current element again, so the attribute comes too late and the error names outer.
             w.StartElement(u"outer");
             w.StartElement(u"inner");
             w.StopElement();
             return w.WriteAttribute(u"late", u"1");
         },
         u"Attributes Section already closed for outer"},
    };
    for (const Case& c : cases) {
        XMLWriter writer;
        EXPECT_FALSE(c.write(writer));
        EXPECT_TRUE(writer.HasFailed());
        EXPECT_EQ(writer.GetErrorText(), c.error);
        // A failed writer writes nothing more.
        std::string before = Output(writer);
        EXPECT_FALSE(writer.StartElement(u"more"));
        EXPECT_EQ(Output(writer), before);
    }
}

class WriterFiles : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so an empty root never leads to
    // writing at paths such as "/sub/out.xml".
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Must stay declared before root_: members are initialized in declaration order, and root_
    // takes its path from this object.
    testsupport::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(WriterFiles, DestructionClosesOpenElementsAndSaves) {
    std::string path = root_ + "/sub/out.xml";
    {
        // The inner block makes the destructor run before the file is read back. The test never
        // creates the "sub" folder, so the writer has to.
        XMLWriter writer;
        ASSERT_TRUE(writer.OpenFile(ToWide(path)));
        writer.StartElement(u"r");
        writer.StartElement(u"s");
    }
    EXPECT_EQ(ReadAll(path), kBom + "<r>\n\t<s/>\n</r>\n");
}

TEST_F(WriterFiles, CloseWithoutFileAndFailedWriterSaveNothing) {
    XMLWriter unnamed;
    unnamed.StartElement(u"a");
    EXPECT_FALSE(unnamed.CloseFile());
    EXPECT_EQ(unnamed.GetErrorText(), u"File not Open");
    EXPECT_TRUE(unnamed.CloseFile()); // closed for good

    std::string path = root_ + "/keep.xml";
    std::ofstream(path) << "previous";
    {
        XMLWriter broken;
        broken.OpenFile(ToWide(path));
        broken.StartElement(u"a");
        broken.StopElement();
        // Both elements' worth of calls are used up by the line above, so this stop has nothing to
        // match. The failure lasts: neither CloseFile nor the destructor at the end of the block
        // may replace the old contents.
        broken.StopElement(); // fails
        EXPECT_FALSE(broken.CloseFile());
    }
    EXPECT_EQ(ReadAll(path), "previous");
}

} // namespace

/*
 * Checks the RubaProperties store and the two file forms it is saved in, XML and binary. The store
 * keeps a separate table per value type; the writer turns those tables into a file and the parser
 * fills a store from one, with the form chosen by the file name. Round trips show that both sides
 * agree, while literal file contents, error texts and trace lines pin down the exact formats.
 * Malformed input is fed to the parser from memory, and the checks cover what it returns and also
 * what it has stored by then.
 */
#include <gtest/gtest.h>

#include "support/TraceCapture.h"

#include "framework/data/Buffer.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "framework/data/RubaPropertiesWriter.h"
#include "framework/util/StringUtils.h"
#include "platform/system/TraceSink.h"

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Ruba::Buffer;
using Ruba::RubaProperties;
using Ruba::RubaPropertiesParser;
using Ruba::RubaPropertiesWriter;
using Bytes = std::vector<uint8_t>;

// The same name is used in several tables to show that setting, asking for or overwriting it in
// one leaves the others alone.
TEST(RubaProperties, TablesAreIndependentAndGettersNeverInsert) {
    testsupport::TraceCapture trace;
    RubaProperties store;
    // The HasInteger check after it would fail if a lookup created the missing entry, as a map's
    // index operator does.
    EXPECT_EQ(store.GetIntegerOr(u"n", 7), 7);
    EXPECT_FALSE(store.HasInteger(u"n"));
    EXPECT_TRUE(trace.lines().empty()); // getters with a default say nothing

    store.SetInteger(u"n", 1);
    store.SetString(u"n", u"one");
    store.SetInteger(u"n", 2);
    EXPECT_EQ(store.GetInteger(u"n"), 2);
    // The second SetInteger replaced the value, so there is still a single entry.
    EXPECT_EQ(store.Integers().size(), 1u);
    EXPECT_TRUE(store.HasString(u"n"));
    EXPECT_FALSE(store.HasBoolean(u"n"));
    EXPECT_EQ(store.GetStringOr(u"n", u"x"), u"one");

    store.SetInteger(u"a", 0);
    store.SetInteger(u"B", 0);
    std::vector<std::u16string> order;
    for (const auto& entry : store.Integers())
        order.push_back(entry.first);
    // Names sort by code unit, so capitals come first: B is 0x42, a is 0x61, n is 0x6E. Files list
    // entries in this order as well.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"B", u"a", u"n"}));

    store.ClearAll();
    EXPECT_FALSE(store.HasString(u"n") || store.HasInteger(u"n") || store.HasBoolean(u"n") ||
                 store.HasDouble(u"n") || store.HasStringVector(u"n"));
}

// Getters called without a default still return one, but each leaves a warning. The texts are
// compared whole and in call order, so changing a word of a message breaks this test.
TEST(RubaProperties, MissingValuesWarnAndGiveDefaults) {
    testsupport::TraceCapture trace;
    RubaProperties store;
    EXPECT_FALSE(store.GetBoolean(u"b"));
    EXPECT_EQ(store.GetInteger(u"i"), 0);
    EXPECT_EQ(store.GetDouble(u"d"), 0.0);
    EXPECT_EQ(store.GetString(u"s"), u"");
    EXPECT_TRUE(store.GetStringVector(u"v").empty());
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "Warning: b Boolean Variable not found. {Default = false;}",
                                 "Warning: i Integer Variable not found. {Default = 0;}",
                                 "Warning: d Double Variable not found. {Default = 0.0;}",
                                 "Warning: s String Variable not found. {Default = ;}",
                                 "Warning: v String Vector not found. Default = {}",
                             }));
}

class PropertiesFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    // Binary mode keeps the byte order mark and line ends as they are on disk, since tests compare
    // exact bytes.
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a parser opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The text form also carries a character beyond U+FFFF through; the binary form's strings
    // end at one.
    static RubaProperties Sample(bool beyondSixteenBits = false) {
        RubaProperties store;
        if (beyondSixteenBits)
            store.SetString(u"face", u"\U0001F600 smile \U0010FFFF");
        store.SetInteger(u"width", -1024);
        // The largest 32-bit value, next to a negative one above, covers both signs in the decimal
        // text and the four-byte form.
        store.SetInteger(u"Alpha", 0x7FFFFFFF);
        store.SetBoolean(u"full", true);
        store.SetBoolean(u"muted", false);
        // 1.25 is exact in binary and needs fewer than six decimals, so it survives the XML form
        // and can be compared for equality.
        store.SetDouble(u"gamma", 1.25);
        // Markup characters, quotes, a double space and a line break would each be changed by XML
        // reading unless the writer escapes them.
        store.SetString(u"name", u"A <b> & \"c\"  two\nlines \u20AC");
        // An empty name is a valid key and has to survive both forms.
        store.SetString(u"", u"unnamed");
        // The last item is literally an ampersand followed by "amp;". Decoding it without a
        // matching escape on writing would return a bare ampersand.
        store.SetStringVector(u"list", {u"x", u"y z", u"&amp;"});
        // A list without items must come back as present and empty, not vanish.
        store.SetStringVector(u"none", {});
        return store;
    }
    static void ExpectSameStore(const RubaProperties& a, const RubaProperties& b) {
        EXPECT_EQ(a.Integers(), b.Integers());
        EXPECT_EQ(a.Booleans(), b.Booleans());
        EXPECT_EQ(a.Doubles(), b.Doubles());
        EXPECT_EQ(a.Strings(), b.Strings());
        EXPECT_EQ(a.StringVectors(), b.StringVectors());
    }
    testsupport::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(PropertiesFiles, RoundTripBothForms) {
    // The extension picks the form, whatever its case: .xml and .XML give XML, while .bin and no
    // extension at all give binary.
    for (const char* name : {"/settings.xml", "/other.XML", "/settings.bin", "/noext"}) {
        bool xml = std::string(name).find(".xml") != std::string::npos ||
                   std::string(name).find(".XML") != std::string::npos;
        RubaProperties original = Sample(xml);
        std::u16string path = ToWide(root_ + name);
        RubaPropertiesWriter writer(&original);
        ASSERT_TRUE(writer.WritePropertiesFile(path)) << name;
        std::string bytes = ReadAll(root_ + name);
        // XML files open with the three-byte UTF-8 mark and binary ones with the four letters
        // rqbp.
        EXPECT_EQ(bytes.substr(0, xml ? 3 : 4), xml ? "\xEF\xBB\xBF" : "rqbp") << name;

        // A fresh store, so that nothing compared below can be left over from the original.
        RubaProperties loaded;
        RubaPropertiesParser parser(&loaded);
        ASSERT_TRUE(parser.ParsePropertiesFile(path)) << name << ToNarrow(parser.GetErrorText());
        ExpectSameStore(loaded, original);
    }
}

TEST_F(PropertiesFiles, XmlLayoutAndDoubleRounding) {
    RubaProperties store;
    store.SetInteger(u"b", 5);
    // Written as decimal 16, and placed before b although it was set later, because the table is
    // sorted.
    store.SetInteger(u"A", 0x10);
    store.SetBoolean(u"on", true);
    store.SetDouble(u"pi", 3.14159265);
    store.SetString(u"s", u"a  b");
    store.SetStringVector(u"v", {u"1"});
    std::u16string path = ToWide(root_ + "/p.xml");
    ASSERT_TRUE(RubaPropertiesWriter(&store).WritePropertiesFile(path));
    // Tables go out in a fixed order: integers, booleans, doubles, strings, lists. Doubles get six
    // decimals, and the second of two spaces becomes a non-breaking space entity so that reading
    // does not merge them.
    EXPECT_EQ(ReadAll(root_ + "/p.xml"), "\xEF\xBB\xBF<Properties>\n"
                                         "\t<Integer id=\"A\">16</Integer>\n"
                                         "\t<Integer id=\"b\">5</Integer>\n"
                                         "\t<Boolean id=\"on\">true</Boolean>\n"
                                         "\t<Double id=\"pi\">3.141593</Double>\n"
                                         "\t<String id=\"s\">a &nbsp;b</String>\n"
                                         "\t<StringArray id=\"v\">\n"
                                         "\t\t<String>1</String>\n"
                                         "\t</StringArray>\n"
                                         "</Properties>\n");
    RubaProperties loaded;
    ASSERT_TRUE(RubaPropertiesParser(&loaded).ParsePropertiesFile(path));
    // The XML form loses precision: 3.14159265 returns as 3.141593, so this compares with the
    // rounded value and not the one set.
    EXPECT_DOUBLE_EQ(loaded.GetDouble(u"pi"), 3.141593);
    EXPECT_EQ(loaded.GetString(u"s"), u"a  b");
}

TEST_F(PropertiesFiles, EmptyStoreInBothForms) {
    RubaProperties empty;
    RubaPropertiesWriter writer(&empty);
    ASSERT_TRUE(writer.WritePropertiesFile(ToWide(root_ + "/e.xml")));
    EXPECT_EQ(ReadAll(root_ + "/e.xml"), "\xEF\xBB\xBF<Properties/>\n");
    ASSERT_TRUE(writer.WritePropertiesFile(ToWide(root_ + "/e.dat")));
    std::string binary = ReadAll(root_ + "/e.dat");
    // Four letters plus five blocks of eight bytes, since empty tables are written too: 4 + 5 * 8
    // = 44.
    ASSERT_EQ(binary.size(), 44u);
    std::string expected = "rqbp";
    // Each block is a four-byte type and a four-byte count, lowest byte first. With a count of 0
    // that is the type byte and seven zeros. The order is integers, booleans, doubles, strings,
    // lists.
    for (int type : {2, 1, 3, 0, 4})
        expected += std::string(1, static_cast<char>(type)) + std::string(7, '\0');
    EXPECT_EQ(binary, expected);
}

TEST_F(PropertiesFiles, NullStoreAndMissingFiles) {
    RubaPropertiesWriter writer(nullptr);
    EXPECT_FALSE(writer.WritePropertiesFile(ToWide(root_ + "/x.xml")));
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_EQ(writer.GetErrorText(), u"Error: Cannot write NULL Properties Pointer.");
    // The null store is noticed before the target is touched, so no empty file appears.
    EXPECT_FALSE(std::filesystem::exists(root_ + "/x.xml"));

    testsupport::TraceCapture trace;
    RubaProperties store;
    RubaPropertiesParser parser(&store);
    EXPECT_FALSE(parser.ParsePropertiesFile(ToWide(root_ + "/absent.xml")));
    EXPECT_EQ(trace.lines().back(),
              "ParsePropertiesFile :Warning: Properties File not found: \"" + root_ + "/absent.xml\".");
    EXPECT_FALSE(parser.ParsePropertiesFile(ToWide(root_ + "/absent.bin")));

    // Without a store the file is read and nothing is kept. The binary reader warns of the
    // missing store first, before it reads the file; the XML reader once the file is open.
    WriteAll(root_ + "/ok.xml", "<Properties><Integer id=\"a\">1</Integer></Properties>");
    // Both parses above failed, so the store is still empty and ok.bin holds just the header and
    // empty blocks.
    ASSERT_TRUE(RubaPropertiesWriter(&store).WritePropertiesFile(ToWide(root_ + "/ok.bin")));
    WriteAll(root_ + "/bad.bin", "xxxx");
    const std::string binaryWarning =
        "ParsePropertiesFileBinary :Warning: Attempting to Parse Properties File \"";
    const std::string nullStore = "\" with NULL Properties Pointer.";
    struct Case {
        const char* name;
        bool read;
        std::vector<std::string> traces;
    };
    // Whole trace lists are compared, so the rows also fix what is not reported: absent.bin gives
    // the missing-store warning alone, and absent.xml gives the not-found warning alone.
    const Case cases[] = {
        {"/absent.bin", false, {binaryWarning + root_ + "/absent.bin" + nullStore}},
        {"/bad.bin",
         false,
         {binaryWarning + root_ + "/bad.bin" + nullStore,
          "ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties File \"" + root_ +
              "/bad.bin\" with Bad Header."}},
        {"/ok.bin", true, {binaryWarning + root_ + "/ok.bin" + nullStore}},
        {"/absent.xml",
         false,
         {"ParsePropertiesFile :Warning: Properties File not found: \"" + root_ + "/absent.xml\"."}},
        {"/ok.xml",
         true,
         {"ParsePropertiesFile :Warning: Attempting to Parse Properties File \"" + root_ + "/ok.xml" +
          nullStore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps lines from earlier cases out of the comparison.
        testsupport::TraceCapture headlessTrace;
        RubaPropertiesParser headless(nullptr);
        EXPECT_EQ(headless.ParsePropertiesFile(ToWide(root_ + c.name)), c.read);
        EXPECT_EQ(headlessTrace.lines(), c.traces);
    }
}

TEST(PropertiesXml, BooleanWordsTable) {
    struct Case {
        std::string text;
        bool ok;
        bool value;
    };
    // Words match in any case. Numbers other than 0 and 1 are refused, and so is empty text.
    const Case cases[] = {
        {"1", true, true},       {"yes", true, true}, {"On", true, true},   {"TRUE", true, true},
        {"0", true, false},      {"no", true, false}, {"off", true, false}, {"False", true, false},
        {"maybe", false, false}, {"", false, false},  {"2", false, false},
    };
    for (const Case& c : cases) {
        std::string xml = "<Properties>\n<Boolean id=\"b\">" + c.text + "</Boolean></Properties>";
        RubaProperties store;
        RubaPropertiesParser parser(&store);
        bool ok = parser.ParseXmlBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), u"mem");
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            // The default is the opposite of the expected value, so an entry that was never stored
            // fails the check instead of passing by luck.
            EXPECT_EQ(store.GetBooleanOr(u"b", !c.value), c.value) << c.text;
        } else {
            // The error quotes the word in upper case, so "maybe" is reported as 'MAYBE'.
            std::string upper = ToNarrow(ToUpperWide(ToWide(c.text)));
            EXPECT_EQ(ToNarrow(parser.GetErrorText()), "Invalid Boolean Value: '" + upper + "' on Line 2")
                << c.text;
            EXPECT_FALSE(store.HasBoolean(u"b"));
        }
    }
}

TEST(PropertiesXml, ParseCasesTable) {
    struct Case {
        std::string xml;
        bool ok;
        std::string error;
    };
    // Several rows fix less obvious rules: integers may be hexadecimal, an element without an id
    // is accepted, a second Properties root is read too, and doubles may not use an exponent. Text
    // outside any root is reported as an unexpected end of file.
    const Case cases[] = {
        {"<Properties><Integer id=\"i\">0x1F</Integer><Double id=\"d\">-2.50</Double></Properties>", true,
         ""},
        {"<Properties><String>no id</String></Properties>", true, ""},
        {"<Properties><Integer id=\"i\">1</Integer></Properties><Properties><String id=\"s\"> x </String>"
         "</Properties>",
         true, ""},
        {"<Settings/>", false, "Invalid Section 'Settings' on Line 1"},
        {"stray", false, "Unexpected End of File on Line 1"},
        {"<Properties>text</Properties>", false, "Element Not Expected 'text' on Line 1"},
        {"<Properties><Integer id=\"i\">12a</Integer></Properties>", false,
         "Invalid Integer Value: '12a' on Line 1"},
        {"<Properties><Double id=\"d\">1e3</Double></Properties>", false,
         "Invalid Double Value: '1e3' on Line 1"},
        {"<Properties><Colour id=\"c\"/></Properties>", false, "Invalid Section 'Colour' on Line 1"},
        {"<Properties><String id=\"s\"><b/></String></Properties>", false,
         "Unexpected Section: 'b' on Line 1"},
        {"<Properties><StringArray id=\"v\"><Item/></StringArray></Properties>", false,
         "Invalid Section 'Item' on Line 1"},
        {"<Properties>\n<Integer id=\"i\">1</Double></Properties>", false,
         "End 'Double' Doesn't Match Start 'Integer' on Line 2"},
    };
    for (const Case& c : cases) {
        RubaProperties store;
        RubaPropertiesParser parser(&store);
        EXPECT_EQ(parser.ParseXmlBytes(reinterpret_cast<const uint8_t*>(c.xml.data()), c.xml.size(), u"m"),
                  c.ok)
            << c.xml;
        // A successful parse must leave the error text empty, so this check runs for the good rows
        // too.
        EXPECT_EQ(ToNarrow(parser.GetErrorText()), c.error) << c.xml;
    }
    // Entries before a failure are kept; both roots are read; surrounding spaces go.
    std::string xml = "<Properties><Integer id=\"i\">0x1F</Integer><String>no id</String></Properties>"
                      "<Properties><String id=\"s\"> x </String><Boolean id=\"b\">nah</Boolean></Properties>";
    RubaProperties store;
    RubaPropertiesParser parser(&store);
    // Only the last element, the Boolean "nah", is bad. Parsing stores entries as it goes and does
    // not undo them, so a caller that sees false may hold a partly filled store.
    EXPECT_FALSE(parser.ParseXmlBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), u"m"));
    // The default 0 differs from 0x1F = 31, so this shows that the entry was really kept.
    EXPECT_EQ(store.GetIntegerOr(u"i", 0), 31);
    // A missing id is treated as the empty name.
    EXPECT_EQ(store.GetStringOr(u"", u"?"), u"no id");
    EXPECT_EQ(store.GetStringOr(u"s", u"?"), u"x");
}

TEST_F(PropertiesFiles, ErrorsNameTheLineAndFile) {
    testsupport::TraceCapture trace;
    std::string path = root_ + "/bad.xml";
    WriteAll(path, "<Properties>\n\n<Integer id=\"w\">wide</Integer>\n</Properties>\n");
    RubaProperties store;
    RubaPropertiesParser parser(&store);
    EXPECT_FALSE(parser.ParsePropertiesFile(ToWide(path)));
    // Reading from a path adds the file name to the message; the tests that parse from memory
    // expect the same message without it.
    std::string message = "Invalid Integer Value: 'wide' on Line 3 in File '" + path + "'";
    EXPECT_EQ(ToNarrow(parser.GetErrorText()), message);
    // The trace carries the same text as GetErrorText, with "Error: " in front.
    EXPECT_EQ(trace.lines().back(), "Error: " + message);
}

// Puts the four header letters before the given parts, so a row spells out only its blocks. The
// bad-magic row has to list its bytes itself.
Bytes Binary(std::initializer_list<std::initializer_list<uint8_t>> parts) {
    Bytes out{'r', 'q', 'b', 'p'};
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(PropertiesBinary, MalformedFilesTable) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
        std::function<void(const RubaProperties&)> check;
    };
    // A block is a type, an entry count and then the entries, each a counted name followed by its
    // value. For an unknown type the reader skips four bytes and tries again: 9 and then
    // 0xFFFFFFFF are passed over before type 2 starts a real integer block.
    const Case cases[] = {
        {"bad magic", {'r', 'q', 'b', 'x', 2, 0, 0, 0, 0, 0, 0, 0}, false, [](const RubaProperties&) {}},
        {"magic only", Binary({}), true, [](const RubaProperties& s) { EXPECT_TRUE(s.Integers().empty()); }},
        {"unknown type stepped over 4 bytes at a time",
         Binary({{9, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'k', 7, 0, 0, 0}}),
         true, [](const RubaProperties& s) { EXPECT_EQ(s.GetIntegerOr(u"k", 0), 7); }},
        {"entry cut short reads missing bytes as zero",
         Binary({{2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'k', 0x34, 0x12}}), true,
         [](const RubaProperties& s) { EXPECT_EQ(s.GetIntegerOr(u"k", 0), 0x1234); }},
        {"huge block count", Binary({{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 'b', 1}}), true,
         [](const RubaProperties& s) {
             // The block claims 0x7FFFFFFF entries but holds one. Reading has to stop at the end
             // of the data; carrying on would add an entry with an empty name, since missing bytes
             // read as zero.
             EXPECT_TRUE(s.GetBooleanOr(u"b", false));
             EXPECT_EQ(s.Booleans().size(), 1u);
         }},
        {"negative block count", Binary({{2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 'k', 1, 0, 0, 0}}), true,
         [](const RubaProperties& s) { EXPECT_TRUE(s.Integers().empty()); }},
        {"huge list length", Binary({{4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'v', 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 'x'}}),
         true,
         [](const RubaProperties& s) {
             auto list = s.GetStringVector(u"v");
             // Leaves just this lambda on failure, before front() is called on an empty list.
             ASSERT_FALSE(list.empty());
             EXPECT_EQ(list.front(), u"x");
             // The list claims 0x7FFFFFFF items. One extra item after "x" is tolerated, but growth
             // towards the claimed length is not.
             EXPECT_LE(list.size(), 2u);
         }},
        {"negative list length", Binary({{4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 'v', 0x00, 0x00, 0x00, 0x80}}), true,
         [](const RubaProperties& s) {
             // The length bytes 00 00 00 80 are INT32_MIN. A negative length still stores the
             // name, with an empty list, whereas a negative block count stores no entries.
             EXPECT_TRUE(s.HasStringVector(u"v"));
             EXPECT_TRUE(s.GetStringVector(u"v").empty());
         }},
        {"string values decode entities",
         Binary({{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 's', 5, 0, '&', 'a', 'm', 'p', ';'}}), true,
         [](const RubaProperties& s) { EXPECT_EQ(s.GetStringOr(u"s", u""), u"&"); }},
    };
    for (const Case& c : cases) {
        RubaProperties store;
        RubaPropertiesParser parser(&store);
        EXPECT_EQ(parser.ParseBinaryBytes(c.bytes.data(), c.bytes.size(), u"mem"), c.ok) << c.what;
        // Runs after a refused parse as well, so a row can also check what was stored before the
        // failure.
        c.check(store);
    }
}

} // namespace

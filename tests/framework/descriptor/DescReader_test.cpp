// Reading descriptor files: encodings, line counting, comments, quotes, backslashes, command
// ends, and how a failing command stops the file.
#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include "RecordingParser.h"

#include <string>
#include <vector>

namespace {

using testsupport::RecordingParser;
using Lines = std::vector<std::string>;

// One input that must read without an error. The number in a command entry is the line on which
// the command's first character stands. The text is what the reader collected: comment lines,
// blanks at line starts, carriage returns and the ending ';' are gone, while quotes and
// backslashes stay.
struct ReaderCase {
    const char* name;
    std::string bytes;
    Lines commands; // "<line>|<command text>"
};

const ReaderCase kReaderCases[] = {
    {"empty file", "", {}},
    {"only comments, blanks and empty commands", "# title\n\n   \t\n;;\n  # more ;\n ; ;", {}},
    {"commands on one line", "a 1;b 2", {"1|a 1", "1|b 2"}},
    {"last command needs no ';'", "a 1\nb", {"1|a 1\nb"}},
    {"carriage returns are dropped", "a\r\nb;\r\nc 'x\ry';", {"1|a\nb", "3|c 'xy'"}},
    {"blank lines before a command move its line", "\n\n  a;\n b;", {"3|a", "4|b"}},
    {"line feeds inside comments count", "# one\n# two\na;", {"3|a"}},
    {"blanks at each line start are skipped", "cmd 1,\n\t  2 ;", {"1|cmd 1,\n2 "}},
    {"comment line inside a command", "cmd 1\n  # note ; (\n  2;", {"1|cmd 1\n2"}},
    {"comment after ';' and blanks", "a; # c;d\nb;", {"1|a", "2|b"}},
    {"'#' after content is ordinary", "a #b;", {"1|a #b"}},
    {"single quotes protect ';'", "s 'x;y';t;", {"1|s 'x;y'", "1|t"}},
    {"double quotes protect a single quote", "s \"it's;\";t;", {"1|s \"it's;\"", "1|t"}},
    {"single quotes protect a double quote", "s 'say \"hi;';", {"1|s 'say \"hi;'"}},
    {"backslash keeps a quote from closing", "s 'a\\';b';", {"1|s 'a\\';b'"}},
    {"backslash keeps ';' inside quotes", "s 'a\\;b';", {"1|s 'a\\;b'"}},
    {"backslash is ordinary outside quotes", "s a\\;b;", {"1|s a\\", "1|b"}},
    {"backslash reaches across a dropped carriage return", "s 'a\\\r\n  b';", {"1|s 'a\\\nb'"}},
    {"line-start rules hold inside quotes", "s 'a\n   # hidden\n  b';", {"1|s 'a\nb'"}},
    {"line feeds inside quotes count", "s 'a\n\nb';\nt;", {"1|s 'a\nb'", "4|t"}},
};

class ReaderRules : public ::testing::TestWithParam<ReaderCase> {};

// RecordingParser copies the line number and text while the handler runs, so CommandLines shows
// what the parser held for each command, not what is left after the read.
TEST_P(ReaderRules, CollectsCommandsWithTheirLines) {
    const ReaderCase& c = GetParam();
    RecordingParser parser;
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_TRUE(parser.ReadDescriptorBytes(bytes, c.bytes.size()));
    EXPECT_EQ(parser.CommandLines(), c.commands);
    EXPECT_TRUE(parser.errors.empty());
    EXPECT_EQ(parser.GetCommandLineNumber(), 0);
    EXPECT_TRUE(parser.GetCommandText().empty());
}

INSTANTIATE_TEST_SUITE_P(Descriptor, ReaderRules, ::testing::ValuesIn(kReaderCases),
                         [](const auto& testCase) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so "empty file" becomes empty_file. Two titles
                             // that differ only in punctuation or blanks would collide.
                             std::string name;
                             for (const char* p = testCase.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

// One input that must fail, with the commands that got through before the failure and the single
// error it reports.
struct FailureCase {
    const char* name;
    std::string bytes;
    Lines handled;     // commands that reached the handler, in order
    std::string error; // "<line>|<command text>|<message>" as seen by Error
};

// Only quotes protect a ';'. In "x (1\n, 2;" the open list does not, so the command ends there and
// is reported as unterminated. In the row with the escaped double quote the string never closes,
// so the ';' becomes part of the text and the command runs to the end of the file. A command that
// fails while it is split never reaches the handler, whereas "fail 1" does and is therefore also
// listed as handled.
const FailureCase kFailureCases[] = {
    {"handler failure stops the file", "a;\nfail 1;\nb;", {"1|a", "2|fail 1"}, "2|fail 1|Handler Failed"},
    {"list start after a token", "a;\n\n  x(1);\nb;", {"1|a"}, "3|x(1)|Unexpected List Start"},
    {"list end at the top level", "a) b;", {}, "1|a) b|Unexpected List End"},
    {"unterminated list", "x (1\n, 2;", {}, "1|x (1\n, 2|Unterminated List"},
    {"unterminated double quotes", "x \"a\\\";", {}, "1|x \"a\\\";|Unterminated Double Quotes"},
    {"command that starts with a list", "\n(a) b;", {}, "2|(a) b|Missing Command"},
    {"error names the line where a long command begins",
     "\nx 1\n# c\n 2 (\n3;",
     {},
     "2|x 1\n2 (\n3|Unterminated List"},
    {"quote left open runs to the end of the file", "s 'a;b", {}, "1|s 'a;b|Unterminated Single Quotes"},
    {"backslash at the very end is kept", "s 'a\\", {}, "1|s 'a\\|Unterminated Single Quotes"},
};

class ReaderFailures : public ::testing::TestWithParam<FailureCase> {};

// The parser must stop at the first error, report it once and return to its idle state, whether
// the error came from splitting or from the handler.
TEST_P(ReaderFailures, StopAtTheFirstFailingCommand) {
    const FailureCase& c = GetParam();
    RecordingParser parser;
    EXPECT_FALSE(
        parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    EXPECT_EQ(parser.CommandLines(), c.handled);
    // An assertion that ends the test, since the next line takes the first element and would read
    // past an empty vector.
    ASSERT_EQ(parser.errors.size(), 1u);
    const auto& e = parser.errors[0];
    // The recorded line and text come from inside the Error call, before the parser resets them.
    // An error reported after the reset would show up here as "0||" and the message.
    EXPECT_EQ(std::to_string(e.line) + "|" + e.text + "|" + e.detail, c.error);
    // The recording override passes the message on to the base class, so the stored message must
    // equal the recorded one.
    EXPECT_EQ(testsupport::Narrow(parser.GetErrorMessage()), e.detail);
    EXPECT_EQ(parser.GetCommandLineNumber(), 0);
    EXPECT_TRUE(parser.GetCommandText().empty());
}

INSTANTIATE_TEST_SUITE_P(Descriptor, ReaderFailures, ::testing::ValuesIn(kFailureCases),
                         [](const auto& testCase) {
                             // Titles are turned into valid test names in the same way as for
                             // ReaderRules, and must stay unique after that.
                             std::string name;
                             for (const char* p = testCase.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

// Both reads use the same parser. The second input causes no error, so the empty message can only
// come from the read clearing the old one.
TEST(DescReader, ErrorMessageIsClearedByTheNextRead) {
    RecordingParser parser;
    const std::string bad = "fail;";
    const std::string good = "a;";
    EXPECT_FALSE(parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(bad.data()), bad.size()));
    EXPECT_FALSE(parser.GetErrorMessage().empty());
    EXPECT_TRUE(parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(good.data()), good.size()));
    EXPECT_TRUE(parser.GetErrorMessage().empty());
}

TEST(DescReader, WithoutTheCommandEndOptionSemicolonsAreText) {
    RecordingParser parser;
    parser.options_ = 0;
    const std::string bytes = "a; b\nc;";
    EXPECT_TRUE(parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(parser.CommandLines(), (Lines{"1|a; b\nc;"}));
}

// --- files in the three encodings -------------------------------------------------------

enum class Encoding { Bytes, Utf16Le, Utf16Be };

// Turns text into the bytes of a file. Encoding::Bytes keeps just the low eight bits of a
// character, so its callers must stay at or below 0xFF; it also ignores the signature flag, which
// matters for UTF-16 alone.
std::string Encode(const std::u16string& text, Encoding encoding, bool signature = true) {
    std::string out;
    if (encoding == Encoding::Bytes) {
        for (char16_t c : text)
            out.push_back(static_cast<char>(c));
        return out;
    }
    const bool little = encoding == Encoding::Utf16Le;
    if (signature)
        out += little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : text) {
        // U+4E2D splits into low byte 2D and high byte 4E, so little endian writes 2D 4E and big
        // endian 4E 2D.
        char low = static_cast<char>(c & 0xFF);
        char high = static_cast<char>(c >> 8);
        out.push_back(little ? low : high);
        out.push_back(little ? high : low);
    }
    return out;
}

const char16_t kSample[] =
    u"# sample\r\nDefine abc 'x y';\r\nUse (ABC, 2)\r\n  ; Glyphs 'a\\'b' (1, 2) # tail\r\n";

// The define is stored as abc and used as ABC, so this also covers the lookup ignoring case. The
// commands of the first encoding serve as the reference for the other two.
TEST(DescReader, SameCommandsFromEveryEncoding) {
    testsupport::TempFolder folder;
    Lines expected;
    for (Encoding encoding : {Encoding::Bytes, Encoding::Utf16Le, Encoding::Utf16Be}) {
        std::string path = folder.write("sample.txt", Encode(kSample, encoding));
        RecordingParser parser;
        ASSERT_TRUE(parser.ReadDescriptorFile(path)) << static_cast<int>(encoding);
        // A defined token is used exactly as it was stored, quotes included.
        EXPECT_EQ(parser.used, (Lines{"('x y', 2)"}));
        Lines got = parser.CommandLines();
        EXPECT_EQ(got, (Lines{"2|Define abc 'x y'", "3|Use (ABC, 2)\n", "4|Glyphs 'a\\'b' (1, 2) # tail\n"}));
        if (expected.empty())
            expected = got;
        EXPECT_EQ(got, expected);
    }
}

// U+FEFF is a signature only at the start of a file and an ordinary character later on. Bytes from
// 0x80 up must widen without sign extension, so that FF becomes U+00FF. The text with a NUL is
// built with an explicit length, as a plain literal would end at the NUL.
TEST(DescReader, WideAndEightBitCharactersSurvive) {
    testsupport::TempFolder folder;
    struct Case {
        Encoding encoding;
        std::u16string text;
        std::u16string token;
    } cases[] = {
        {Encoding::Utf16Le, u"g \u4E2D\u00E9;", u"\u4E2D\u00E9"},
        {Encoding::Utf16Be, u"g \u4E2D\uFEFF;", u"\u4E2D\uFEFF"},
        {Encoding::Bytes, u"g \u00E9\u00FF\u0080;", u"\u00E9\u00FF\u0080"},
        {Encoding::Bytes, std::u16string(u"g a\0b;", 6), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        // Keeps the token as UTF-16, because Narrow would turn U+4E2D into '?'. The override
        // replaces the recording one, and it may read At(1) unchecked because each text here holds
        // two tokens.
        struct Grab : testsupport::RecordingParser {
            std::u16string token;
            bool HandleCommand(const Ruba::ListDataElement& command) override {
                token = static_cast<const Ruba::SingleDataElementW&>(command.At(1)).GetText();
                return true;
            }
        } parser;
        ASSERT_TRUE(parser.ReadDescriptorFile(folder.write("w.txt", Encode(c.text, c.encoding))));
        EXPECT_EQ(parser.token, c.token);
    }
}

TEST(DescReader, SignatureIsNeededForUtf16) {
    // Without FF FE the bytes are 8-bit text: every other character is a NUL.
    RecordingParser parser;
    std::string bytes = Encode(u"a;", Encoding::Utf16Le, false);
    EXPECT_TRUE(parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // The four bytes are 'a', NUL, ';' and NUL, so the ';' leaves one command of two characters
    // and a second one made of a single NUL.
    ASSERT_EQ(parser.commands.size(), 2u);
    EXPECT_EQ(parser.commands[0].text, std::string("a\0", 2));
    EXPECT_EQ(parser.commands[1].text, std::string("\0", 1));
}

TEST(DescReader, OddByteAtTheEndOfAUtf16FileIsAnError) {
    for (Encoding encoding : {Encoding::Utf16Le, Encoding::Utf16Be}) {
        RecordingParser parser;
        // The signature and three characters take eight bytes, and the added x is the ninth, half
        // of a character. The b before it is complete but has no ';', so it is still pending when
        // the error is raised.
        std::string bytes = Encode(u"a;b", encoding) + "x";
        EXPECT_FALSE(
            parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_EQ(parser.CommandLines(), (Lines{"1|a"})); // the cut command is not executed
        ASSERT_EQ(parser.errors.size(), 1u);
        EXPECT_EQ(parser.errors[0].detail, "Incomplete UTF-16 Character at End of File");
        EXPECT_EQ(parser.errors[0].text, "b");
    }
    // A lone signature byte is 8-bit text.
    RecordingParser parser;
    // One byte is too short for the two-byte signature, so it is read as the character 0xFF.
    const uint8_t lone[] = {0xFF};
    EXPECT_TRUE(parser.ReadDescriptorBytes(lone, 1));
    EXPECT_EQ(parser.CommandLines(), (Lines{"1|\xFF"}));
}

TEST(DescReader, PathsResolveCaseInsensitivelyWithEitherSeparator) {
    testsupport::TempFolder folder;
    folder.write("Fonts/Hud_Font.txt", "a;");
    RecordingParser parser;
    EXPECT_TRUE(parser.ReadDescriptorFile(folder.path() + "\\FONTS\\hud_font.TXT"));
    EXPECT_EQ(parser.CommandLines(), (Lines{"1|a"}));
}

TEST(DescReader, MissingFileReadsNothingAndSaysSo) {
    testsupport::TempFolder folder;
    RecordingParser parser;
    EXPECT_FALSE(parser.ReadDescriptorFile(folder.file("none.txt")));
    EXPECT_TRUE(parser.commands.empty());
    EXPECT_EQ(testsupport::Narrow(parser.GetErrorMessage()), "Unable to Open File");
    // Neither a folder nor a pipe is read: the pipe would block the open with no writer.
    ASSERT_FALSE(folder.pipe("pipe.txt").empty());
    // /dev/zero never reaches an end, so a reader that accepted it would not return.
    for (const std::string& path : {folder.path(), folder.file("pipe.txt"), std::string("/dev/zero")}) {
        EXPECT_FALSE(parser.ReadDescriptorFile(path)) << path;
        EXPECT_EQ(testsupport::Narrow(parser.GetErrorMessage()), "Unable to Open File") << path;
    }
    EXPECT_TRUE(parser.commands.empty());
}

TEST(DescReader, OverlongCommandFailsInsteadOfGrowingWithoutBound) {
    RecordingParser parser;
    // The first command shows that earlier work stands, and the missing b that reading stops at
    // the overlong one. The ';' does not count towards the length.
    std::string bytes = "a;" + std::string(Ruba::DescParserW::kMaxCommandLength + 1, 'x') + ";b;";
    EXPECT_FALSE(parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(parser.CommandLines(), (Lines{"1|a"}));
    ASSERT_EQ(parser.errors.size(), 1u);
    EXPECT_EQ(parser.errors[0].detail, "Command Too Long");
    // Exactly at the bound the command still runs.
    RecordingParser fits;
    std::string limit = std::string(Ruba::DescParserW::kMaxCommandLength, 'x') + ";";
    EXPECT_TRUE(fits.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(limit.data()), limit.size()));
    EXPECT_EQ(fits.commands.size(), 1u);
}

} // namespace

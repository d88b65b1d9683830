// Splitting commands into values, executing them, unquoting and writing values back.
#include "RecordingParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ruba::DescParserW;
using Ruba::ListDataElement;
using Ruba::SingleDataElementW;
using testsupport::Narrow;
using testsupport::RecordingParser;

std::u16string Wide(const std::string& text) {
    return ToWide(text);
}

// ok defaults to true, so only the failing rows spell it out; in those, values holds the error
// message.
struct SplitCase {
    std::string text;
    std::string values; // DataToString of the split list, or the error message
    bool ok = true;
};

// A list may be followed directly by a token, as in "(a)b", but a token may not be followed
// directly by a list. Runs of separators yield no empty values, so ",, a,,  b ," has two. A quote
// inside a token still protects blanks. A backslash is dropped and the character after it taken
// literally: "'a\'b'" gives the one token 'a'b', and a backslash at the very end simply
// disappears.
const SplitCase kSplitCases[] = {
    {"a b,c\td\ne", "(a, b, c, d, e)"},
    {",, a,,  b ,", "(a, b)"},
    {"", "()"},
    {"(a)b", "((a), b)"},
    {"a (b)", "(a, (b))"},
    {"a,(b)", "(a, (b))"},
    {"((a,b),(c)) ()", "(((a, b), (c)), ())"},
    {"'a b, (c)'", "('a b, (c)')"},
    {"a'b c'd", "(a'b c'd)"},
    {"\"it's\"", "(\"it's\")"},
    {"'say \"hi\"'", "('say \"hi\"')"},
    {"''", "('')"},
    {"a\\ b", "(a b)"},
    {"a\\(b\\)", "(a(b))"},
    {"\\,", "(,)"},
    {"'a\\'b'", "('a'b')"},
    {"x\\", "(x)"},
    {"(a (b) c)", "((a, (b), c))"},
    {"a(b)", "Unexpected List Start", false},
    {"(x y(z))", "Unexpected List Start", false},
    {"a)", "Unexpected List End", false},
    {"(a))", "Unexpected List End", false},
    {"(a", "Unterminated List", false},
    {"((a)", "Unterminated List", false},
    {"'a", "Unterminated Single Quotes", false},
    {"\"a", "Unterminated Double Quotes", false},
    {"'a\\'", "Unterminated Single Quotes", false},
    {"('a", "Unterminated Single Quotes", false},
    {"'a\" \"b", "Unterminated Single Quotes", false},
};

TEST(DescTokens, SplitRules) {
    for (const SplitCase& c : kSplitCases) {
        // A new parser for each row, so that a message can only come from that row.
        RecordingParser parser;
        ListDataElement list;
        bool ok = parser.SplitTokens(Wide(c.text), list, false);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(ok ? Narrow(DescParserW::DataToString(list)) : Narrow(parser.GetErrorMessage()), c.values)
            << c.text;
    }
}

TEST(DescTokens, NestedSplitSharesTheReadPosition) {
    RecordingParser parser;
    ListDataElement list;
    // Reading starts behind the opening bracket at index 0, as it does when a list is met inside
    // another. It ends at the bracket that closes this list, index 6, and leaves the position just
    // behind it at 7, so " c" is left to the caller.
    size_t position = 1;
    ASSERT_TRUE(parser.SplitTokens(u"(a (b)) c", list, true, &position));
    EXPECT_EQ(Narrow(DescParserW::DataToString(list)), "(a, (b))");
    EXPECT_EQ(position, 7u);

    ListDataElement open;
    size_t start = 0;
    // With the nested flag set, the end of the text is an error, because the closing bracket is
    // still owed.
    EXPECT_FALSE(parser.SplitTokens(u"a b", open, true, &start));
    EXPECT_EQ(Narrow(parser.GetErrorMessage()), "Unterminated List");
}

TEST(DescTokens, NestingIsBoundedInsteadOfRecursingWithoutLimit) {
    const int limit = DescParserW::kMaxListDepth;
    // The bound counts bracket pairs and not the outer list that SplitTokens fills, so exactly
    // limit pairs pass. The last depth checks that the refusal comes before the stack is used up.
    for (int depth : {limit, limit + 1, 100000}) {
        RecordingParser parser;
        ListDataElement list;
        std::u16string text = std::u16string(depth, u'(') + u"x" + std::u16string(depth, u')');
        bool ok = parser.SplitTokens(text, list, false);
        EXPECT_EQ(ok, depth <= limit) << depth;
        if (!ok) {
            EXPECT_EQ(Narrow(parser.GetErrorMessage()), "List Nesting Too Deep");
        }
    }
}

TEST(DescTokens, ValueCountIsBounded) {
    // Exactly the bound passes and one more value fails.
    for (size_t count : {DescParserW::kMaxValueElements, DescParserW::kMaxValueElements + 1}) {
        RecordingParser parser;
        ListDataElement list;
        std::u16string text;
        for (size_t i = 0; i < count; ++i)
            text += u"a ";
        bool ok = parser.SplitTokens(text, list, false);
        EXPECT_EQ(ok, count == DescParserW::kMaxValueElements);
        if (!ok) {
            EXPECT_EQ(Narrow(parser.GetErrorMessage()), "List Too Large");
        }
    }
}

// A blank line succeeds without a handler call. Errors in splitting or in the first value keep the
// handler from being called, while "fail now" reaches it and fails there, so that row has both
// handled values and an error.
TEST(DescTokens, ParseLineDispatchesOnlyCommandsThatStartWithAToken) {
    struct Case {
        std::string text;
        bool ok;
        std::string handled; // values handed to the handler, empty when none
        std::string error;
    } cases[] = {
        {"  \n ", true, "", ""},
        {"Glyphs a, (1 2)", true, "(Glyphs, a, (1, 2))", ""},
        {"'Define' x 1", true, "('Define', x, 1)", ""}, // a quoted name is a name like no command
        {"(a) b", false, "", "Missing Command"},
        {"a(", false, "", "Unexpected List Start"},
        {"fail now", false, "(fail, now)", "Handler Failed"},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        EXPECT_EQ(parser.ParseLine(Wide(c.text)), c.ok) << c.text;
        EXPECT_EQ(parser.commands.empty() ? "" : parser.commands[0].detail, c.handled) << c.text;
        EXPECT_EQ(Narrow(parser.GetErrorMessage()), c.error) << c.text;
    }
    // The table shows only that the quoted name reached the handler; the count shows that it
    // defined nothing.
    RecordingParser quoted;
    EXPECT_TRUE(quoted.ParseLine(u"'Define' x 1"));
    EXPECT_EQ(quoted.DefineCount(), 0u);
}

// A text that does not begin with a quote is left alone. Otherwise the results follow one rule:
// the opening kind of quote is dropped unless the character before it is the same quote. So
// 'it''s' gives it's, two quotes give one, and three give two. The other kind of quote is kept.
TEST(DescTokens, StripQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "abc"},      {"", ""},        {"a'b'", "a'b'"},       {"'abc'", "abc"},
        {"'it''s'", "it's"}, {"''", "'"},     {"'''", "''"},          {"\"a'b\"", "a'b"},
        {"'a\"b'", "a\"b"},  {"'abc", "abc"}, {"\"x\"\"y\"", "x\"y"}, {"'a'b'c'", "abc"},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(Narrow(DescParserW::StripQuotes(Wide(text))), stripped) << text;
}

// The first character decides: a digit, a sign or a quote makes a value, whatever follows. So 9x
// is one, while a1 and .5 are not.
TEST(DescTokens, ImmediateValues) {
    const std::pair<std::string, bool> cases[] = {
        {"0", true},   {"9x", true},  {"-a", true},  {"+", true}, {"'q'", true}, {"\"q", true},
        {"a1", false}, {"_0", false}, {".5", false}, {"", false}, {"#1", false},
    };
    for (const auto& [text, immediate] : cases)
        EXPECT_EQ(DescParserW::IsImmediateValue(Wide(text)), immediate) << text;
}

// The texts already use the writer's ", " between values and contain no backslashes, which
// splitting would remove, so they can be compared literally. The writer adds the outer brackets;
// reading its result therefore gives a list with one element, which is compared instead of the
// list itself.
TEST(DescTokens, DataToStringRoundTrips) {
    const std::string texts[] = {
        "a",
        "a, (b, c), 'x y', \"q\"",
        "((1, 2), (3, (4, ())))",
        "'it''s', 0x1F, -2.5",
    };
    for (const std::string& text : texts) {
        RecordingParser parser;
        ListDataElement first;
        ASSERT_TRUE(parser.SplitTokens(Wide(text), first, false)) << text;
        std::u16string written = DescParserW::DataToString(first);
        EXPECT_EQ(Narrow(written), "(" + text + ")");
        ListDataElement again;
        ASSERT_TRUE(parser.SplitTokens(written, again, false)) << text;
        ASSERT_EQ(again.Size(), 1u);
        EXPECT_EQ(DescParserW::DataToString(again.At(0)), written);
    }
}

TEST(DescValues, DuplicatesAreDeepAndIndependent) {
    RecordingParser parser;
    ListDataElement list;
    ASSERT_TRUE(parser.SplitTokens(u"a (b (c))", list, false));
    std::unique_ptr<Ruba::DataElement> copy = list.Duplicate();
    // The original is first changed and then emptied, so a copy that shared either the tokens or
    // the inner lists would show it.
    static_cast<SingleDataElementW&>(list.At(0)).SetText(u"changed");
    list.Clear();
    EXPECT_EQ(Narrow(DescParserW::DataToString(*copy)), "(a, (b, (c)))");

    // Copying a list from itself keeps its elements.
    auto& self = static_cast<ListDataElement&>(*copy);
    // A copy that emptied its target before reading the source would lose everything here.
    self.CopyFrom(self);
    EXPECT_EQ(Narrow(DescParserW::DataToString(self)), "(a, (b, (c)))");

    SingleDataElementW token(u"x");
    EXPECT_FALSE(token.IsList());
    EXPECT_TRUE(self.IsList());
    EXPECT_EQ(static_cast<SingleDataElementW&>(*token.Duplicate()).GetText(), u"x");
}

// The chain is built by hand because the parser refuses nesting this deep. The token appended
// behind each inner list makes sure that teardown also copes with a list that is not the last
// element.
TEST(DescValues, VeryDeepListsAreDestroyedWithoutRecursion) {
    auto root = std::make_unique<ListDataElement>();
    ListDataElement* inner = root.get();
    for (int i = 0; i < 1000000; ++i) {
        auto next = std::make_unique<ListDataElement>();
        // Taken before the move, which leaves next null; the object itself lives on, owned by its
        // parent.
        ListDataElement* raw = next.get();
        inner->Append(std::move(next));
        inner->Append(std::make_unique<SingleDataElementW>(u"x"));
        inner = raw;
    }
    root.reset(); // a recursive teardown would overflow the stack here
    SUCCEED();
}

} // namespace

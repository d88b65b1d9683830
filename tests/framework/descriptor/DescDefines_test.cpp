// Defines and the argument readers that command handlers use.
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

// Runs all commands in the text on the given parser. False means that one of them failed; the
// commands after it are not run, while defines stored before it remain.
bool Read(RecordingParser& parser, const std::string& text) {
    return parser.ReadDescriptorBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The single value a text splits into (a token or a list).
std::unique_ptr<Ruba::DataElement> Value(RecordingParser& parser, const std::string& text) {
    ListDataElement list;
    // A text that yields no element or several gives a marker value instead of null, so a mistyped
    // case fails on its output and RunArgCases can dereference the result.
    if (!parser.SplitTokens(ToWide(text), list, false) || list.Size() != 1)
        return std::make_unique<SingleDataElementW>(u"<bad test value>");
    // The list is local and its elements go with it, hence the copy.
    return list.At(0).Duplicate();
}

// Shows quotes where the define has kept them, which lets the tests tell a token stored as written
// from one whose quotes were removed.
std::string Defined(const RecordingParser& parser, const std::u16string& name) {
    const Ruba::DataElement* value = parser.LookupDefine(name);
    return value ? Narrow(DescParserW::DataToString(*value)) : "<none>";
}

TEST(DescDefines, NamesAreCaseInsensitive) {
    RecordingParser parser;
    // Names inside a list are replaced and literals lose their quotes as the define is stored, so
    // Two becomes (1, x y, 2). A single token such as 'a''b' keeps both its outer quotes and the
    // doubled one.
    ASSERT_TRUE(Read(parser, "Define abc 1; DEFINE Two (abc, 'x y', 2); define q 'a''b'; DeFiNe r q;"));
    for (const char16_t* name : {u"abc", u"ABC", u"Abc"})
        EXPECT_EQ(Defined(parser, name), "1");
    EXPECT_EQ(Defined(parser, u"two"), "(1, x y, 2)");
    EXPECT_EQ(Defined(parser, u"Q"), "'a''b'"); // a token is stored as written
    EXPECT_EQ(Defined(parser, u"r"), "'a''b'"); // a token naming a define copies its value
    EXPECT_EQ(Defined(parser, u"nope"), "<none>");
}

TEST(DescDefines, DefinedValuesAreUsedWhereNamesStand) {
    RecordingParser parser;
    // A define that holds a list stays one nested element inside a list but becomes the whole list
    // when it stands alone, as in Use L. Q brings its stored quotes along, while the literal 'x y'
    // loses them. A sign keeps a token from being looked up, so -A stays -A although A is defined.
    ASSERT_TRUE(Read(parser,
                     "Define A 1; Define L (2, (3)); Define Q 'q r';"
                     "Use (A, 'x y', 2); Use (l, a); Use L; Use (Q); Use ((A), '', \"it's\", -A, +1);"));
    EXPECT_EQ(parser.used, (std::vector<std::string>{"(1, x y, 2)", "((2, (3)), 1)", "(2, (3))", "('q r')",
                                                     "((1), ', it's, -A, +1)"}));
}

TEST(DescDefines, DefineFailures) {
    // The order of the checks shows in the last column: a wrong count or name type is found before
    // the old value is removed, so X is still 1. A bad value is found after that, so X is gone.
    struct Case {
        std::string text;
        std::string error;
        std::string after; // value of X after the failing command
    } cases[] = {
        {"Define X 1; Define 5 2;", "Invalid Paramater Type", "1"},
        {"Define X 1; Define 'X' 2;", "Invalid Paramater Type", "1"},
        {"Define X 1; Define (X) 2;", "Invalid Paramater Type", "1"},
        {"Define X 1; Define -X 2;", "Invalid Paramater Type", "1"},
        // The old value goes first, so a failing redefinition leaves the name undefined.
        {"Define X 1; Define X (1, nope);", "Unable to Dereference \"nope\"", "<none>"},
        {"Define X 1; Define X (X);", "Unable to Dereference \"X\"", "<none>"},
        {"Define X 1; Define X;", "Invalid Number of Parameters", "1"},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        // The extra command at the end must not run, which the check for "later" below confirms.
        EXPECT_FALSE(Read(parser, c.text + "Define Later 1;")) << c.text;
        EXPECT_EQ(Narrow(parser.GetErrorMessage()), c.error) << c.text;
        EXPECT_EQ(Defined(parser, u"x"), c.after) << c.text;
        EXPECT_EQ(Defined(parser, u"later"), "<none>") << c.text;
    }
}

TEST(DescDefines, RedefinitionReplacesAndSelfReferenceKeepsTheToken) {
    RecordingParser parser;
    // An unknown name as the whole value is stored as a plain token, so Y holds Y. Inside a list
    // the same name would be an error, as the failure table shows for X (X).
    ASSERT_TRUE(Read(parser, "Define X (1, 2); Define X 3; Define Y Y;"));
    EXPECT_EQ(Defined(parser, u"X"), "3");
    EXPECT_EQ(Defined(parser, u"Y"), "Y");
    EXPECT_EQ(parser.DefineCount(), 2u);
}

TEST(DescDefines, EmptyTokensAreSkippedWhenResolving) {
    RecordingParser parser;
    ListDataElement source;
    source.Append(std::make_unique<SingleDataElementW>(u"1"));
    // A default-constructed element is the empty token. It must vanish from the result instead of
    // leaving a gap, and the quotes around 2 go as well.
    source.Append(std::make_unique<SingleDataElementW>());
    source.Append(std::make_unique<SingleDataElementW>(u"'2'"));
    ListDataElement target;
    ASSERT_TRUE(parser.ResolveDefines(source, target));
    EXPECT_EQ(Narrow(DescParserW::DataToString(target)), "(1, 2)");
}

TEST(DescDefines, DoublingDefinesCannotExhaustMemory) {
    // Each define doubles the one before; the value bound stops the growth long before the
    // memory does, and the command that would cross it fails.
    RecordingParser parser;
    // D0 holds 2 ones and each step doubles them, so Dn holds 2 to the power n + 1: 32768 in D14
    // and 65536 in D15. The check below expects the bound to fall between these two.
    std::string text = "Define D0 (1, 1);";
    int i = 1;
    for (; i <= 40; ++i)
        text += "Define D" + std::to_string(i) + " (D" + std::to_string(i - 1) + ", D" +
                std::to_string(i - 1) + ");";
    // The text is read in one go and fails at D15, so the remaining commands up to D40 are not
    // reached.
    EXPECT_FALSE(Read(parser, text));
    EXPECT_EQ(Narrow(parser.GetErrorMessage()), "List Too Large");
    EXPECT_NE(parser.LookupDefine(u"D14"), nullptr);
    EXPECT_EQ(parser.LookupDefine(u"D15"), nullptr);
}

TEST(DescDefines, DefinesCannotNestBeyondTheBound) {
    // Wrapping a define in one more list each time would deepen it without end.
    RecordingParser parser;
    // W0 is a bare token and each step adds one list around it, so W1 is (x), W2 is ((x)) and Wn
    // is n lists deep. The last define accepted is therefore the one numbered exactly
    // kMaxListDepth, and the next is refused.
    std::string text = "Define W0 x;";
    for (int i = 1; i <= DescParserW::kMaxListDepth + 1; ++i)
        text += "Define W" + std::to_string(i) + " (W" + std::to_string(i - 1) + ");";
    EXPECT_FALSE(Read(parser, text));
    EXPECT_EQ(Narrow(parser.GetErrorMessage()), "List Nesting Too Deep");
    EXPECT_NE(parser.LookupDefine(u"W" + ToWide(std::to_string(DescParserW::kMaxListDepth))), nullptr);
    EXPECT_EQ(parser.LookupDefine(u"W" + ToWide(std::to_string(DescParserW::kMaxListDepth + 1))), nullptr);
}

TEST(DescDefines, DefineTableIsBounded) {
    RecordingParser parser;
    // Half the bound for one value, so that each list is accepted by itself and only the total of
    // the table can cause the refusal.
    const size_t chunk = DescParserW::kMaxValueElements / 2;
    size_t stored = 0;
    bool refused = false;
    // The limit of 64 rounds ends the loop even if no define is ever refused, and the check after
    // it then fails.
    for (int i = 0; i < 64 && !refused; ++i) {
        auto list = std::make_unique<ListDataElement>();
        // Adds chunk - 1 tokens; with the list itself counted as an element, the value comes to
        // chunk. For a chunk of 4 that is three tokens and the list.
        for (size_t k = 0; k + 1 < chunk; ++k)
            list->Append(std::make_unique<SingleDataElementW>(u"v"));
        refused = !parser.SetDefine(u"T" + ToWide(std::to_string(i)), std::move(list));
        // A refused define adds nothing to the total, so stored is what the table really holds
        // when compared with its bound.
        stored += refused ? 0 : chunk;
    }
    EXPECT_TRUE(refused);
    EXPECT_LE(stored, DescParserW::kMaxDefineElements);
    EXPECT_EQ(Narrow(parser.GetErrorMessage()), "Define Table Full");
    // Replacing a define gives its room back.
    EXPECT_TRUE(parser.SetDefine(u"t0", std::make_unique<SingleDataElementW>(u"small")));
    // Fits only because the small token just took the place of a whole chunk under T0, found as t0
    // since names ignore case. It also shows that an earlier refusal does not block later defines.
    EXPECT_TRUE(parser.SetDefine(u"again", std::make_unique<SingleDataElementW>(u"fits")));
}

// --- argument readers --------------------------------------------------------------------

const char kReaderDefines[] = "Define S 'hi there'; Define P plain; Define L (1, 2); Define N (1, (2));"
                              "Define F (1.5, -2, 0x1F); Define E ();";

// One call of an argument reader. A row with ok false still gives out, because the readers must
// leave an empty result behind when they refuse.
struct ArgCase {
    std::string value;
    bool ok;
    std::string out;   // the result joined by '|'
    std::string error; // message stored, empty when the refusal has none
};

// Each case gets its own parser, so a message stored by one refusal cannot show up in the next
// case. The callable receives the value as split, with names not yet replaced, and turns the
// reader's result into text through its last parameter.
template <class Reader> void RunArgCases(const char* reader, const std::vector<ArgCase>& cases, Reader read) {
    for (const ArgCase& c : cases) {
        RecordingParser parser;
        ASSERT_TRUE(Read(parser, kReaderDefines));
        // Only splits the text; looking up names such as S or L is left to the reader under test.
        auto value = Value(parser, c.value);
        std::string out;
        bool ok = read(parser, *value, out);
        EXPECT_EQ(ok, c.ok) << reader << " " << c.value;
        EXPECT_EQ(out, c.out) << reader << " " << c.value;
        EXPECT_EQ(Narrow(parser.GetErrorMessage()), c.error) << reader << " " << c.value;
    }
}

template <class T> std::string Join(const std::vector<T>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += "|";
        // The choice is made at compile time because Narrow takes wide text and would not compile
        // for numbers.
        if constexpr (std::is_same_v<T, std::u16string>)
            out += Narrow(values[i]);
        else
            out += ::testing::PrintToString(values[i]);
    }
    return out;
}

// A name is looked up in any case and its stored quotes are removed, while an unknown name is
// taken as the text itself. Lists are refused without a message, whether written out or reached
// through a define.
TEST(DescArguments, GetString) {
    RunArgCases("GetString",
                {
                    {"'a b'", true, "a b", ""},
                    {"'it''s'", true, "it's", ""},
                    {"S", true, "hi there", ""},
                    {"s", true, "hi there", ""},
                    {"P", true, "plain", ""},
                    {"unknown", true, "unknown", ""},
                    {"12x", true, "12x", ""},
                    {"L", false, "", ""},
                    {"(x)", false, "", ""},
                },
                [](RecordingParser& p, const Ruba::DataElement& v, std::string& out) {
                    std::u16string text;
                    bool ok = p.GetString(v, text);
                    out = Narrow(text);
                    return ok;
                });
}

// S arrives with its stored quotes, while the literal 'x' loses them. A lone value that is no list
// is refused silently, but an unknown name inside a list stores a message.
TEST(DescArguments, GetList) {
    RunArgCases("GetList",
                {
                    {"(S, 'x', L)", true, "('hi there', x, (1, 2))", ""},
                    {"l", true, "(1, 2)", ""},
                    {"E", true, "()", ""},
                    {"S", false, "()", ""},
                    {"unknown", false, "()", ""},
                    {"(unknown)", false, "()", "Unable to Dereference \"unknown\""},
                },
                [](RecordingParser& p, const Ruba::DataElement& v, std::string& out) {
                    ListDataElement list;
                    // Left in the list on purpose: the reader has to replace earlier contents on
                    // success and clear them on refusal.
                    list.Append(std::make_unique<SingleDataElementW>(u"stale"));
                    bool ok = p.GetList(v, list);
                    out = Narrow(DescParserW::DataToString(list));
                    return ok;
                });
}

// Here a lone unknown name such as zz does store a message, unlike in GetList, while S, which is
// defined but is no list, is refused without one. A nested list as an element is refused too, so N
// fails.
TEST(DescArguments, GetStringList) {
    RunArgCases("GetStringList",
                {
                    {"(1, 'x y', P)", true, "1|x y|plain", ""},
                    {"L", true, "1|2", ""},
                    {"E", true, "", ""},
                    {"()", true, "", ""},
                    {"S", false, "", ""},
                    {"zz", false, "", "Unable to Dereference \"zz\""},
                    {"(1, zz)", false, "", "Unable to Dereference \"zz\""},
                    {"N", false, "", ""},
                    {"(1, (2))", false, "", ""},
                },
                [](RecordingParser& p, const Ruba::DataElement& v, std::string& out) {
                    std::vector<std::u16string> texts{u"stale"};
                    bool ok = p.GetStringList(v, texts);
                    out = Join(texts);
                    return ok;
                });
}

// A 0x prefix in either case means hexadecimal, so 0x1F is 16 + 15 = 31, and a prefix with no
// digits after it reads as 0. A plus sign, a signed hexadecimal number, a fraction, an exponent
// and an empty string are refused. One bad element empties the whole result: (1, 2.5) does not
// leave the 1 behind.
TEST(DescArguments, GetIntList) {
    RunArgCases("GetIntList",
                {
                    {"(1, -2, 0x1F, 0X10, 007)", true, "1|-2|31|16|7", ""},
                    {"L", true, "1|2", ""},
                    {"('12')", true, "12", ""},
                    {"(1, 2.5)", false, "", ""},
                    {"(+1)", false, "", ""},
                    {"(-0x10)", false, "", ""},
                    {"(1e3)", false, "", ""},
                    {"('')", false, "", ""},
                    {"('0x')", true, "0", ""},
                    {"(1, abc)", false, "", "Unable to Dereference \"abc\""},
                    {"F", false, "", ""},
                },
                [](RecordingParser& p, const Ruba::DataElement& v, std::string& out) {
                    std::vector<int> values{99};
                    bool ok = p.GetIntList(v, values);
                    out = Join(values);
                    return ok;
                });
}

// Takes an optional minus sign, digits and one decimal point. Exponents and plus signs are
// refused, and so is hexadecimal, which is why F fails here on its last element, whereas
// GetIntList already refuses its 1.5.
TEST(DescArguments, GetDoubleList) {
    RunArgCases("GetDoubleList",
                {
                    {"(1.5, -2, 3)", true, "1.5|-2|3", ""},
                    {"(1e3)", false, "", ""},
                    {"(+1.0)", false, "", ""},
                    {"(1.2.3)", false, "", ""},
                    {"F", false, "", ""},
                    {"N", false, "", ""},
                },
                [](RecordingParser& p, const Ruba::DataElement& v, std::string& out) {
                    std::vector<double> values{99.0};
                    bool ok = p.GetDoubleList(v, values);
                    out = Join(values);
                    return ok;
                });
}

} // namespace

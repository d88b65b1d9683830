// Reading resources files: the elements of a section and their attributes, the ids and
// groups of the records they declare, the exact error texts, and the file level around the
// sections.
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"

#include <climits>

#include "support/TraceCapture.h"

namespace {

using restest::ResourceManagerTest;
using Ruba::BaseRes;

// The fixture's constructor connects the manager to real caches and sound managers. Tests here
// that put a fresh ResourceManager in its place lose those services, so after the swap they may
// parse and look up records but must not load anything.
class ResourceSectionsTest : public ResourceManagerTest {};

// One row: the XML of a section, and either the kind and id of the last record it declares
// or the text of the failure (every row is on line 1 of a file read from memory).
TEST_F(ResourceSectionsTest, EdgeCases) {
    // A row with an id expects success, and one with a null id expects failure. The kind is read
    // only on success, so failing rows put 0 there.
    struct Row {
        const char* xml;
        int kind;
        const char* id; // declared id, or null when the section fails
        // Holds the text without its line suffix, which the loop adds. Success rows leave it null,
        // and it must not be read for them because building a std::string from null is undefined.
        const char* error = nullptr;
    } rows[] = {
        {R"(<SetDefaults idprefix="IMG_"/><Image path="images/tree.png"/>)", BaseRes::kImage, "IMG_tree"},
        {R"(<SetDefaults idprefix="IMG_\"/><Image path="images\tree.png"/>)", BaseRes::kImage, "IMG_tree"},
        {R"(<Image id="sky" path="images/sky.png"/>)", BaseRes::kImage, "sky"},
        {R"(<Image path="!program"/>)", BaseRes::kImage, "!program"},
        {R"(<Image path="a.png" alias="b"/>)", BaseRes::kImage, "a"},
        {R"(<Sound id="s" path="x"/><Sound id="s" path="y"/>)", 0, nullptr,
         "ERROR : Resource already defined."},
        {R"(<Sound id="s" path="x"/><Music id="s" path="y"/>)", BaseRes::kMusic, "s"},
        {R"(<Image path="a.png" color="red"/>)", 0, nullptr, "ERROR : Unknown image modifier: 'color'."},
        {R"(<Sound path="a" rows="2"/>)", 0, nullptr, "ERROR : Unknown sound modifier: 'rows'."},
        {R"(<Music path="a" preload=""/>)", 0, nullptr, "ERROR : Unknown music modifier: 'preload'."},
        {R"(<Font path="a.xml" volume="1"/>)", 0, nullptr, "ERROR : Unknown font modifier: 'volume'."},
        {R"(<Movie path="a.ogv" size="1"/>)", 0, nullptr, "ERROR : Unknown movie modifier: 'size'."},
        {R"(<SetDefaults path="a" id="x"/>)", 0, nullptr, "ERROR : Unknown SetDefaults modifier: 'id'."},
        {R"(<Image path="a.png" rotation="0"/>)", 0, nullptr, "ERROR : Invalid rotation value."},
        {R"(<Image path="a.png" rotation="45"/>)", 0, nullptr, "ERROR : Invalid rotation value."},
        {R"(<Image path="a.png" rotation="270"/>)", BaseRes::kImage, "a"},
        {R"(<Image path="a.png" colorize="10,20,30"/>)", 0, nullptr, "ERROR : Colorize color out of range."},
        {R"(<Image path="a.png" colorize="10,20,30,256"/>)", 0, nullptr,
         "ERROR : Colorize color out of range."},
        {R"(<Image path="a.png" colorize="-1,0,0,0"/>)", 0, nullptr, "ERROR : Colorize color out of range."},
        {R"(<Image path="a.png" colorize="0,128,255,255"/>)", BaseRes::kImage, "a"},
        {R"(<Image path="a.png" wrapmode="Repeat"/>)", BaseRes::kImage, "a"},
        {R"(<Image path="a.png" wrapmode="MIRROR"/>)", BaseRes::kImage, "a"},
        {R"(<Image path="a.png" wrapmode="clamp"/>)", 0, nullptr, "ERROR : Invalid wrap mode: 'clamp'"},
        {R"(<Image path="a.png" anim="PingPong"/>)", BaseRes::kImage, "a"},
        {R"(<Image path="a.png" anim="bounce"/>)", 0, nullptr, "ERROR : Invalid animation type: 'bounce'"},
        {R"(<Image path="a.png" anim="loop" total="65537"/>)", 0, nullptr,
         "ERROR : Frame total out of range."},
        {R"(<Image path="a.png" anim="loop" rows="1000" cols="1000"/>)", 0, nullptr,
         "ERROR : Frame total out of range."},
        {R"(<Image path="a.png" total="999999999"/>)", BaseRes::kImage, "a"},
        {R"(<Sound path="s" volume="100"/>)", BaseRes::kSound, "s"},
        {R"(<Sound path="s" volume="101"/>)", 0, nullptr,
         "ERROR : Failed to load sound: s, modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]."},
        {R"(<Music path="m.ogg" volume="-1"/>)", 0, nullptr,
         "ERROR : Failed to load stream: m.ogg, modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]"},
        {R"(<Music path="m.ogg" volume="0" forceload=""/>)", BaseRes::kMusic, "m"},
        {R"(<Font path="fonts/a.TTF"/>)", 0, nullptr, "ERROR : FreeType Font needs modifier 'size'."},
        {R"(<Font path="fonts/a.ttf" size="0"/>)", 0, nullptr,
         "ERROR : Free Type Font modifier 'size' out of range."},
        {R"(<Font path="fonts/a.ttf" size="12"/>)", BaseRes::kFont, "a"},
        {R"(<Font path="fonts/a.xml"/>)", BaseRes::kFont, "a"},
        {R"(<Movie path="intro.ogv" preload=""/>)", BaseRes::kMovie, "intro"},
        {R"(<Image id="a"/>)", 0, nullptr, "ERROR : No path specified."},
        {R"(<Sound path=""/>)", 0, nullptr, "ERROR : No path specified."},
        {R"(<Picture path="a.png"/>)", 0, nullptr, "ERROR : Invalid Section 'Picture'."},
        {R"(<Image path="a.png"/>hello)", 0, nullptr, "ERROR : Element Not Expected 'hello'."},
        {R"(<Image path="a.png">inside</Image>)", 0, nullptr, "ERROR : Unexpected element found 'inside'."},
        {R"(<Image path="a.png"><Sound path="b"/></Image>)", 0, nullptr,
         "ERROR : Unexpected element found 'Sound'."},
    };
    // Limits are tested on both sides. Volume 100 passes and 101 fails, and a colorize part of 255
    // passes and 256 fails. The frame total is limited only together with anim: 1000 rows by 1000
    // columns give 1,000,000 frames and fail, while total 999999999 without anim passes.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        // Many rows declare an image with the id "a". With one shared manager the second of them
        // would fail as already defined instead of showing its own result.
        manager = std::make_unique<Ruba::ResourceManager>();
        const bool parsed = Parse(row.xml);
        if (row.id == nullptr) {
            EXPECT_FALSE(parsed);
            // The whole text is compared, so punctuation counts. Some messages end with a period
            // before the suffix and others do not, as with the wrap mode error.
            EXPECT_EQ(Error(), std::string(row.error) + " On Line 1");
            continue;
        }
        EXPECT_TRUE(parsed) << Error();
        EXPECT_EQ(Error(), "");
        // The lookup takes kind and id together. In the row that declares "s" as both a sound and
        // a music, asking for kMusic must find the second record, which shows that ids need to be
        // unique only within one kind.
        EXPECT_NE(manager->FindResource(row.kind, ToWide(row.id)), nullptr);
    }
}

// One section declares records of all five kinds with many attributes, and the parsed fields are
// then read back. Nothing is loaded, so the values come from the XML and the defaults alone.
TEST_F(ResourceSectionsTest, RecordsKeepPathsAttributesAndSettings) {
    // The adjacent raw strings join into one line of XML. The test stops here on failure because
    // the code below dereferences the records it looks up.
    ASSERT_TRUE(
        Parse(R"(<SetDefaults path="gfx\" idprefix="P_"/>)"
              R"(<Image id="hero" path="hero.png" nopurge="" noalpha="" noblend="no" rows="2" cols="3")"
              R"( anim="pingpong" framedelay="5" begindelay="20" colorize="1,2,3,4" rotation="180")"
              R"( mirrorx="" hue="-40" scalex="50%" scaley="2" variant="winter"/>)"
              R"(<Image path="!sheet"/><Image path="!program"/>)"
              R"(<Sound path="sfx/click" volume="30"/><Music path="tune.ogg" forceload=""/>)"
              R"(<Font path="f.ttf" size="14" variant="14"/><Movie path="m.ogv" preload=""/>)"))
        << Error();
    // The default prefix is put before an explicit id too, so "hero" is found as "P_hero". The
    // cast relies on a kImage lookup returning an ImageRes.
    const auto* hero = static_cast<const Ruba::ImageRes*>(manager->FindResource(BaseRes::kImage, u"P_hero"));
    ASSERT_NE(hero, nullptr);
    // The default path loses its trailing backslash and gains a slash, so "gfx\" and "hero.png"
    // join to "gfx/hero.png".
    EXPECT_EQ(hero->path, u"gfx/hero.png");
    EXPECT_EQ(hero->group, u"Test");
    // The attribute map keeps the raw text, even for attributes that act as switches.
    EXPECT_EQ(hero->attributes.at(u"noblend"), u"no");
    EXPECT_FALSE(hero->purge);
    EXPECT_FALSE(hero->useAlpha);
    // The presence of a switch counts, not its value: noblend="no" still turns blending off, just
    // as the empty nopurge turns purging off.
    EXPECT_FALSE(hero->blend);
    EXPECT_EQ(hero->rows, 2);
    EXPECT_EQ(hero->columns, 3);
    // No total is given, so it comes from the grid: 2 rows by 3 columns make 6 frames.
    EXPECT_EQ(hero->frameTotal, 6);
    EXPECT_EQ(hero->animation.kind, ImageAnimation::kPingPong);
    // Ping-pong plays the 6 frames forward and then 4 back without repeating either end, so 6 + 4
    // = 10 steps.
    EXPECT_EQ(hero->animation.frameCount, 10); // 0..5..1
    // The begindelay value replaces framedelay for the first step only.
    EXPECT_EQ(hero->animation.frameDelays.front(), 20);
    // One step of 20 and nine steps of 5 give 65.
    EXPECT_EQ(hero->animation.totalTime, 20 + 9 * 5);
    EXPECT_EQ(hero->colorize, Color(1, 2, 3, 4));
    EXPECT_EQ(hero->rotation, 180);
    EXPECT_TRUE(hero->mirrorX);
    EXPECT_FALSE(hero->mirrorY);
    EXPECT_EQ(hero->hue, -40);
    // Scales stay as text at this stage, so a percentage and a plain number can still be told
    // apart.
    EXPECT_EQ(hero->scaleXText, u"50%");
    EXPECT_EQ(hero->scaleYText, u"2");
    EXPECT_EQ(hero->variant, u"winter");

    // The id prefix is still added to a path that starts with '!', although the default path is
    // not.
    const auto* sheet = manager->FindResource(BaseRes::kImage, u"P_!sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->path, u"!sheet"); // no default path before a '!'
    // A leading '!' alone does not mark a record as a program image; of these two names,
    // "!program" does.
    EXPECT_FALSE(sheet->program);
    EXPECT_TRUE(manager->FindResource(BaseRes::kImage, u"P_!program")->program);

    // Without an id attribute the id comes from the last part of the path, so "sfx/click" gives
    // "click" and the prefix makes it "P_click".
    const auto* click =
        static_cast<const Ruba::SoundRes*>(manager->FindResource(BaseRes::kSound, u"P_click"));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->volume, 30);
    // Parsing only declares the sound, and -1 shows that it holds no sound slot yet.
    EXPECT_EQ(click->soundId, -1);
    const auto* tune = static_cast<const Ruba::MusicRes*>(manager->FindResource(BaseRes::kMusic, u"P_tune"));
    // The element sets no volume, so this is the default of 100.
    EXPECT_EQ(tune->volume, 100);
    EXPECT_TRUE(tune->forceLoad);
    const auto* font = static_cast<const Ruba::FontRes*>(manager->FindResource(BaseRes::kFont, u"P_f"));
    EXPECT_TRUE(font->hasSize);
    EXPECT_EQ(font->size, 14);
    EXPECT_EQ(font->variant, u"14");
    EXPECT_TRUE(static_cast<const Ruba::MovieRes*>(manager->FindResource(BaseRes::kMovie, u"P_m"))->preload);

    // The group lists its records in declaration order.
    const auto group = manager->GetGroupResources(u"TEST");
    // Three images and one record each of sound, music, font and movie make seven; SetDefaults
    // adds none. The group was declared as "Test" and is found as "TEST", so the lookup ignores
    // case. The assertion also guards the indexing below.
    ASSERT_EQ(group.size(), 7u);
    EXPECT_EQ(group[0]->id, u"P_hero");
    EXPECT_EQ(group[3]->id, u"P_click");
    EXPECT_EQ(group[6]->id, u"P_m");
}

// Elements are built by hand and passed straight to ParseSetDefaults, so the values reach it
// without the XML reader in between.
TEST_F(ResourceSectionsTest, SetDefaultsValues) {
    struct Row {
        const char16_t* path;
        const char16_t* prefix;
        const char16_t* defaultPath;
        const char16_t* defaultPrefix;
    } rows[] = {
        {u"images", u"IMG_", u"images/", u"IMG_"},
        {u"images/", u"IMG_/", u"images/", u"IMG_"},
        {u"images\\\\", u"A\\", u"images\\/", u"A"}, // only one separator goes
        {u"", u"", u"/", u""},
        // A value the single-byte form cannot hold becomes empty.
        {u"bilder\u4E00", u"\u4E00", u"/", u""},
        {u"caf\u00E9", u"x", u"caf\u00E9/", u"x"},
    };
    // All rows share one manager. Since each row sets both values, the row with empty strings also
    // shows that an empty value overwrites the previous default instead of keeping it.
    for (const Row& row : rows) {
        SCOPED_TRACE(ResourceTextUtf8(row.path));
        Ruba::XMLElement element;
        element.value = u"SetDefaults";
        element.attributes[u"path"] = row.path;
        element.attributes[u"idprefix"] = row.prefix;
        EXPECT_TRUE(manager->ParseSetDefaults(element));
        // One trailing slash or backslash is removed and then a slash is added. Two trailing
        // backslashes therefore leave one before the slash, and an empty path becomes "/". A
        // character that does not fit empties the whole value, so "bilder" is lost with it.
        EXPECT_EQ(manager->GetDefaultPath(), row.defaultPath);
        // The prefix loses one trailing separator as the path does, but nothing is added after it.
        EXPECT_EQ(manager->GetDefaultIdPrefix(), row.defaultPrefix);
    }
}

// Each part between commas is read as a leading integer, and the rest of the part is ignored:
// "12px" gives 12 and "3.9" gives 3. A part with no leading number, such as "x9" or an empty one,
// gives 0, and values too large for an int stop at its limits.
TEST_F(ResourceSectionsTest, IntegerLists) {
    struct Row {
        const char16_t* text;
        std::vector<int> values;
    } rows[] = {
        {u"1,,3", {1, 0, 3}},   {u"", {0}},
        {u",", {0, 0}},         {u" 7, -2,x9,+4", {7, -2, 0, 4}},
        {u"12px,3.9", {12, 3}}, {u"99999999999,-99999999999", {INT_MAX, INT_MIN}},
    };
    // The list starts with a stray value and is reused for all rows, so the call must replace the
    // contents and not append to them.
    std::vector<int> out = {42};
    for (const Row& row : rows) {
        SCOPED_TRACE(ResourceTextUtf8(row.text));
        // One comma always means two values, so "," gives two zeros, and even an empty text gives
        // one.
        manager->ParseIntList(row.text, out);
        EXPECT_EQ(out, row.values);
    }
}

// The first failure stays in place through later failures and throwing lookups, until
// StartLoadResources clears it.
TEST_F(ResourceSectionsTest, TheFirstFailureIsKeptUntilALoadStarts) {
    EXPECT_FALSE(Parse(R"(<Image path="a.png"

 rotation="1"/>)"));
    const std::string first = Error();
    EXPECT_EQ(first, "ERROR : Invalid rotation value. On Line 3");
    EXPECT_TRUE(manager->HasFailed());
    // Fail returns false even when its message is dropped, so a caller can return its result
    // directly.
    EXPECT_FALSE(manager->Fail(u"later"));
    EXPECT_THROW(manager->GetImageThrow(u"nothing"), Ruba::ResourceManagerException);
    EXPECT_EQ(Error(), first);
    // The exception is caught by hand, not with EXPECT_THROW, because its text is checked through
    // both accessors.
    try {
        manager->GetSoundThrow(u"nothing");
        // Reached only when the lookup does not throw.
        ADD_FAILURE();
    } catch (const Ruba::ResourceManagerException& e) {
        // The exception carries the kept text, not the lookup's own.
        EXPECT_EQ(ResourceTextUtf8(e.GetErrorText()), first);
        EXPECT_EQ(std::string(e.what()), first);
    }
    manager->StartLoadResources(u"Test");
    EXPECT_FALSE(manager->HasFailed());
    EXPECT_EQ(Error(), "");
    // With the old failure cleared, the lookup's own message is now the first one and is kept. It
    // has no line suffix.
    EXPECT_THROW(manager->GetSoundThrow(u"nothing"), Ruba::ResourceManagerException);
    EXPECT_EQ(Error(), "ERROR : Sound resource not found: nothing");

    // Messages naming the manager go to the trace as well.
    testsupport::TraceCapture trace;
    // Clears the failure the lookup above has just left, so the next message is again the first.
    manager->StartLoadResources(u"Test");
    manager->Fail(u"ResourceManager: gone");
    EXPECT_TRUE(trace.contains("ResourceManager: gone"));
}

// The same text is parsed by a strict manager and by one that allows redefinition, to compare what
// happens to the first record.
TEST_F(ResourceSectionsTest, RedefinitionUpdatesTheFirstRecordOnlyWhenAllowed) {
    // The elements share an id but set different attributes, so a merge of the two could be told
    // from a replacement.
    const std::string twice =
        R"(<Image id="a" path="one.png" rows="2"/><Image id="a" path="two.png" cols="3"/>)";
    EXPECT_FALSE(Parse(twice));
    // This flag separates a duplicate id from other failures without comparing message texts.
    EXPECT_TRUE(manager->WasAlreadyDefined());
    EXPECT_EQ(Error(), "ERROR : Resource already defined. On Line 1");
    const auto* first = static_cast<const Ruba::ImageRes*>(manager->FindResource(BaseRes::kImage, u"a"));
    // The refused second element has not touched the record that was already there.
    EXPECT_EQ(first->path, u"one.png");

    // A new manager is needed because the strict one already holds "a", which would make even the
    // first element a redefinition.
    manager = std::make_unique<Ruba::ResourceManager>();
    manager->SetAllowRedefinition(true);
    EXPECT_TRUE(Parse(twice)) << Error();
    EXPECT_FALSE(manager->HasFailed());
    EXPECT_EQ(Error(), "");
    const auto* record = static_cast<const Ruba::ImageRes*>(manager->FindResource(BaseRes::kImage, u"a"));
    EXPECT_EQ(record->path, u"two.png");
    // The second element replaces the attributes and does not add to them, so rows from the first
    // is gone and the field below is back at its default of 1.
    EXPECT_EQ(record->attributes.count(u"rows"), 0u);
    EXPECT_EQ(record->rows, 1);
    EXPECT_EQ(record->columns, 3);
    // The record is updated in place, so the group does not list it twice.
    EXPECT_EQ(manager->GetGroupResources(u"Test").size(), 1u);
    // A failure of the redefinition's own settings still fails.
    EXPECT_FALSE(Parse(R"(<Image id="a" path="three.png" rotation="3"/>)"));
    // Permission to redefine covers the duplicate id only. Rotation 3 is still refused, with its
    // own message.
    EXPECT_EQ(Error(), "ERROR : Invalid rotation value. On Line 1");
}

// Covers what surrounds the sections: the root element, several groups in one file, defaults that
// end with the file, and the errors for malformed or absent files.
TEST_F(ResourceSectionsTest, FileLevel) {
    // Sections name their groups; one file may hold several, and a later file adds more.
    const std::string path = Write("res/resources.xml", "<?xml version=\"1.0\"?>\n"
                                                        "<ResourceManifest>\n"
                                                        "  <!-- start-up -->\n"
                                                        "  <Resources id=\"Init\">\n"
                                                        "    <SetDefaults idprefix=\"I_\"/>\n"
                                                        "    <Image path=\"logo.png\"/>\n"
                                                        "  </Resources>\n"
                                                        "  <Resources id=\"Game\">\n"
                                                        "    <Sound path=\"click\"/>\n"
                                                        "  </Resources>\n"
                                                        "</ResourceManifest>\n");
    EXPECT_TRUE(manager->ParseResourcesFile(ToWide(path))) << Error();
    EXPECT_EQ(manager->GetGroupResources(u"init").size(), 1u);
    // Groups are found without regard to case, but the record keeps the spelling of its section.
    EXPECT_EQ(manager->FindResource(BaseRes::kImage, u"I_logo")->group, u"Init");
    // The defaults carry on to later sections of the same file only.
    EXPECT_NE(manager->FindResource(BaseRes::kSound, u"I_click"), nullptr);
    EXPECT_TRUE(Parse(R"(<Sound path="beep"/>)", "Init"));
    // Found without the "I_" prefix, so the defaults of the previous file no longer apply.
    EXPECT_NE(manager->FindResource(BaseRes::kSound, u"beep"), nullptr);
    // The logo from the file and the beep read from memory share this group; the click belongs to
    // "Game".
    EXPECT_EQ(manager->GetGroupResources(u"INIT").size(), 2u);

    // Errors name the line and the file.
    const std::string broken = Write("res/broken.xml", "<ResourceManifest>\n<Resources id=\"A\">\n"
                                                       "<Image path=\"a.png\" wrapmode=\"x\"/>\n"
                                                       "</Resources>\n</ResourceManifest>\n");
    EXPECT_FALSE(manager->ParseResourcesFile(ToWide(broken)));
    EXPECT_EQ(Error(), "ERROR : Invalid wrap mode: 'x' On Line 3 in File '" + broken + "'.");

    struct Row {
        const char* text;
        const char* error;
    } rows[] = {
        {"", "Unexpected End of File"},
        {"<ResourceManifest>", "Unexpected End of File On Line 1"},
        {"<ResourceManifest><Resources id=\"A\"><Image path=\"a\"/>", "Unexpected End of File On Line 1"},
        {"<ResourceManifest><Resources id=\"A\"><Image path=\"a\"", "Unexpected End of File On Line 1"},
        {"<ResourceManifest><Resources id=\"A\"></Image>",
         "End 'Image' Doesn't Match Start 'Resources' On Line 1"},
        {"<Resources id=\"A\"/>", "ERROR : Unknown root element 'Resources'. On Line 1"},
        {"text<ResourceManifest/>", "ERROR : Element Not Expected 'text'. On Line 1"},
        {"<ResourceManifest><Section id=\"A\"/></ResourceManifest>",
         "ERROR : Invalid Section 'Section'. On Line 1"},
        {"<ResourceManifest><Resources/></ResourceManifest>", "ERROR : Section without id. On Line 1"},
        {"<ResourceManifest>x</ResourceManifest>", "ERROR : Element Not Expected 'x'. On Line 1"},
        {"<ResourceManifest/><Other/>", "ERROR : Unexpected element found 'Other'. On Line 1"},
        {"<ResourceManifest/>\n<?end?>\n", ""},
    };
    // Malformed XML is reported without the "ERROR : " prefix that structural errors carry, and a
    // wholly empty text has no line number either. After the root closes, a processing instruction
    // is accepted but another element is not.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        manager = std::make_unique<Ruba::ResourceManager>();
        const std::string text = row.text;
        const bool ok =
            manager->ParseResourcesBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // The result and the text must agree: success exactly when no error is expected.
        EXPECT_EQ(ok, std::string(row.error).empty());
        EXPECT_EQ(Error(), row.error);
    }

    // A file that cannot be opened fails before any parsing, so the message has neither prefix nor
    // line.
    EXPECT_FALSE(manager->ParseResourcesFile(WidePath("res/absent.xml")));
    EXPECT_EQ(Error(), "Unable to open file " + Path("res/absent.xml"));
    // A file read after a failure starts afresh.
    EXPECT_TRUE(Parse(R"(<Movie path="m.ogv"/>)"));
    EXPECT_EQ(Error(), "");
}

} // namespace

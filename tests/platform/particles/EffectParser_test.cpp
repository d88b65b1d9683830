// Reading effect files: the document a valid file gives, the checks that refuse a broken one
// with a message naming its line, and the worked example of the format's documentation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/particles/EffectParser.h"
#include "platform/system/FileSystem.h"

namespace {

using Platform::Particles::EffectDocument;
using Platform::Particles::EffectParser;
using Platform::Particles::EmitterShape;

// The name fx.ptc is fixed here, so the tests can look for it at the start of messages and in
// doc.fileName. The text goes in as a pointer with a length, which lets a case be empty or hold
// odd bytes.
bool parse(const std::string& text, EffectDocument& document, std::string& error) {
    return EffectParser::parse(text.data(), text.size(), "fx.ptc", document, error);
}

TEST(EffectParserTest, ValidFileGivesFoldersEmittersTexturesAndSampledCurves) {
    // The text mixes what authors write: a comment before the header, one line ending in CRLF
    // among lines ending in LF, indented and unindented blocks, several keys of one block in any
    // order, and a comment after a name. The emitter at the top stands before the folder, so the
    // order of entries can be checked as well.
    const std::string text =
        "# comment before the header\n"
        "particle-effects 1\r\n"
        "texture flame.png 32 16\n"
        "texture dot.png 8 8 embedded\n"
        "  AAEC/w==\n"
        "end\n"
        "emitter top\n"
        "  particle a\n    texture dot.png\n  end\n"
        "end\n"
        "folder fire\n"
        "  folder deep\n"
        "    emitter campfire   # trailing comment\n"
        "      seed 77\n      duration 2500\n      prewarm 500\n      loop yes\n"
        "      fps 30\n      interpolation no\n      shape rectangle 20 10\n"
        "      position -5 12.5\n      direction 45\n      follow-position yes\n"
        "      particle flame\n"
        "        texture flame.png\n        blend additive\n        burst 3\n        rate 40\n"
        "        max 50\n        life 800 200\n        speed 60 10\n        direction 90 15\n"
        "        size 24 4\n        spin 30 5\n        angle 10 180\n        gravity 0 -20\n"
        "        wind 5 0\n"
        "        color 0 FF0000, 1 0000FF\n"
        "        alpha 0 0, 0.5 1, 1 0\n"
        "        size-curve 0 1, 1 3\n"
        "      end\n"
        "    end\n"
        "  end\n"
        "end\n";
    EffectDocument doc;
    std::string error;
    ASSERT_TRUE(parse(text, doc, error)) << error;
    EXPECT_EQ(doc.fileName, "fx.ptc");

    // Textures keep the order of their declarations, and particle kinds refer to them by index. A
    // texture without embedded data has a null data pointer, which is how a user of the document
    // tells the two sorts apart.
    ASSERT_EQ(doc.textures.size(), 2u);
    EXPECT_EQ(doc.textures[0].name, "flame.png");
    EXPECT_EQ(doc.textures[0].width, 32);
    EXPECT_EQ(doc.textures[0].height, 16);
    EXPECT_EQ(doc.textures[0].data, nullptr);
    ASSERT_NE(doc.textures[1].data, nullptr);
    // The base64 line is indented and padded: AAEC gives the bytes 00 01 02, and /w== gives the
    // single byte FF.
    EXPECT_EQ(*doc.textures[1].data, (std::vector<uint8_t>{0x00, 0x01, 0x02, 0xFF}));

    // Root: the emitter "top" and the folder "fire", in file order.
    ASSERT_EQ(doc.folders.size(), 3u);
    // Entry 0 of the folders is the nameless top of the file, so two written folders make three.
    // Folder fire is at index 1 and deep at index 2, which is why the parent of deep is 1.
    ASSERT_EQ(doc.folders[0].entries.size(), 2u);
    EXPECT_TRUE(doc.folders[0].entries[0].isEmitter);
    EXPECT_FALSE(doc.folders[0].entries[1].isEmitter);
    EXPECT_EQ(doc.folders[2].name, "deep");
    EXPECT_EQ(doc.folders[2].parent, 1);

    ASSERT_EQ(doc.emitters.size(), 2u);
    // Emitters from all folders share one list in file order, so campfire comes after top although
    // it lies two folders down.
    const auto& e = doc.emitters[1];
    // The path joins the folder names and the emitter name with slashes. The top folder adds
    // nothing to it.
    EXPECT_EQ(e.path, "fire/deep/campfire");
    EXPECT_EQ(e.seed, 77u);
    EXPECT_EQ(e.duration, 2500.0);
    EXPECT_EQ(e.prewarm, 500.0);
    EXPECT_TRUE(e.loop);
    EXPECT_EQ(e.fps, 30.0);
    EXPECT_FALSE(e.interpolation);
    EXPECT_EQ(e.shape, EmitterShape::Rectangle);
    EXPECT_EQ(e.shapeWidth, 20.0f);
    EXPECT_EQ(e.shapeHeight, 10.0f);
    EXPECT_EQ(e.x, -5.0f);
    EXPECT_EQ(e.y, 12.5f);
    EXPECT_EQ(e.direction, 45.0f);
    // The two modes are set separately: follow-position yes turns positionMode to 1, while
    // directionMode stays 0 because the file has no key for it.
    EXPECT_EQ(e.positionMode, 1);
    EXPECT_EQ(e.directionMode, 0);
    // The two emitters differ in their settings and paths, and their fingerprints must differ too,
    // since the copy-file reader uses the fingerprint to refuse a copy that belongs to another
    // emitter.
    EXPECT_NE(e.fingerprint, doc.emitters[0].fingerprint);
    // Without a seed key the seed comes from the path: stable, and different per emitter.
    EXPECT_NE(doc.emitters[0].seed, 0u);

    ASSERT_EQ(e.types.size(), 1u);
    const auto& t = e.types[0];
    // This is an index into doc.textures, not a name: flame.png was declared first.
    EXPECT_EQ(t.texture, 0);
    EXPECT_TRUE(t.additive);
    EXPECT_EQ(t.burst, 3);
    EXPECT_EQ(t.rate, 40.0f);
    EXPECT_EQ(t.maxAlive, 50);
    EXPECT_EQ(t.life, 800.0f);
    EXPECT_EQ(t.lifeSpread, 200.0f);
    EXPECT_EQ(t.angleSpread, 180.0f);
    EXPECT_EQ(t.gravityY, -20.0f);
    EXPECT_EQ(t.windX, 5.0f);
    // Curves are sampled over the life: red at birth, blue at death, alpha up then down.
    EXPECT_EQ(t.colors.front() & 0xFFFFFFu, 0xFF0000u);
    // A sampled colour holds alpha in the top byte and RRGGBB in the lower 24 bits, so the mask
    // compares the colour without the alpha curve, which is sampled into the same value.
    EXPECT_EQ(t.colors.back() & 0xFFFFFFu, 0x0000FFu);
    // The alpha bounds leave two steps of 255 because a sample need not fall exactly on a key. If
    // the table has 256 entries, entry 127 lies at about 0.498 of the life, just before the peak
    // at 0.5, where alpha is about 254.
    EXPECT_LE(t.colors.front() >> 24, 2u);
    EXPECT_GE(t.colors[127] >> 24, 253u);
    EXPECT_LE(t.colors.back() >> 24, 2u);
    EXPECT_NEAR(t.sizes.front(), 1.0f, 0.01f);
    EXPECT_NEAR(t.sizes.back(), 3.0f, 0.01f);

    // Defaults of a bare particle: white, opaque, size factor 1.
    const auto& bare = doc.emitters[0].types[0];
    // A kind without curves still gets filled tables, so code that draws it can read any sample
    // without asking whether the file gave a curve.
    EXPECT_EQ(bare.colors[0], 0xFFFFFFFFu);
    EXPECT_EQ(bare.sizes[200], 1.0f);
    EXPECT_FALSE(bare.additive);
}

TEST(EffectParserTest, PreparedAtlasesGiveRegions) {
    // The four numbers of a region are x, y, width and height in atlas pixels. A kind with a
    // region has texture -1 and an index into doc.atlases instead, so exactly one of the two
    // indexes is used here.
    const std::string text = "particle-effects 1\n"
                             "atlas sheet.png 256 128\n"
                             "emitter e\n particle a\n  region sheet.png 32 0 32 64\n end\nend\n";
    EffectDocument doc;
    std::string error;
    ASSERT_TRUE(parse(text, doc, error)) << error;
    ASSERT_EQ(doc.atlases.size(), 1u);
    EXPECT_EQ(doc.atlases[0].width, 256);
    const auto& t = doc.emitters[0].types[0];
    EXPECT_EQ(t.regionAtlas, 0);
    EXPECT_EQ(t.texture, -1);
    EXPECT_EQ(t.regionX, 32);
    EXPECT_EQ(t.regionHeight, 64);
}

TEST(EffectParserTest, BrokenFilesAreRefusedWithTheirLine) {
    const std::string head = "particle-effects 1\ntexture dot.png 8 8\n";
    const std::string body = "particle p\ntexture dot.png\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message; // part of the message after "fx.ptc:"
    };
    // Many cases leave their blocks open on purpose: the reader must report the bad line when it
    // meets it, before it could complain about a missing end. Cases that compare two keys, such as
    // burst with max or prewarm with duration, close their blocks so that the comparison is what
    // fails. In the cut base64 case, QUJD is three whole bytes and the lone R leaves only six
    // bits.
    const Case cases[] = {
        {"empty file", "", "1: the file does not start"},
        {"wrong header", "particle-effects 2\n", "1: the file does not start"},
        {"key before the header", "emitter e\n", "1: the file does not start"},
        {"unknown top key", head + "colour 1\n", "3: unknown key \"colour\""},
        {"unknown emitter key", head + "emitter e\nspeed 1\n", "4: unknown key \"speed\" in emitter e"},
        {"unknown particle key", head + "emitter e\n" + body + "colour 0 FFFFFF\n",
         "6: unknown key \"colour\" in particle p"},
        {"unclosed emitter", head + "emitter e\n" + body + "end\n", "\"emitter e\" has no \"end\""},
        {"end at the top", head + "end\n", "3: \"end\" without a block"},
        {"emitter without particles", head + "emitter e\nend\n", "4: emitter \"e\" has no particle"},
        {"particle without texture", head + "emitter e\nparticle p\nend\nend\n",
         "neither a texture nor a region"},
        {"undeclared texture", head + "emitter e\nparticle p\ntexture smoke.png\n",
         "5: texture \"smoke.png\" is not declared"},
        {"number out of range", head + "emitter e\n" + body + "rate 5001\n",
         "6: \"rate\": 5001 is outside 0 to 5000"},
        {"not a number", head + "emitter e\n" + body + "life fast\n",
         "6: \"life\": \"fast\" is not a number"},
        {"infinite number", head + "emitter e\n" + body + "speed inf\n", "is not a number"},
        {"count too large", head + "emitter e\n" + body + "max 10001\n", "is outside 1 to 10000"},
        {"burst above max", head + "emitter e\n" + body + "burst 20\nmax 10\nend\nend\n",
         "burst is larger than max"},
        {"key twice", head + "emitter e\nduration 5\nduration 6\n", "5: \"duration\" is given twice"},
        {"prewarm past the end", head + "emitter e\nduration 100\nprewarm 100\n" + body + "end\nend\n",
         "prewarm must be shorter"},
        {"bad shape", head + "emitter e\nshape star 5\n", "\"shape\" is point"},
        {"bad yes/no", head + "emitter e\nloop maybe\n", "\"loop\" takes yes or no"},
        {"texture path", "particle-effects 1\ntexture ../x.png 8 8\n",
         "2: \"texture\": \"../x.png\" is not a bare"},
        {"texture without extension", "particle-effects 1\ntexture dot 8 8\n", "is not a bare file name"},
        {"texture too big", "particle-effects 1\ntexture dot.png 8 4097\n", "is outside 1 to 4096"},
        {"texture twice", head + "texture dot.png 8 8\n", "3: texture \"dot.png\" is declared twice"},
        {"texture in a folder", head + "folder f\ntexture a.png 1 1\n", "belongs at the top"},
        {"bad base64", head + "texture b.png 1 1 embedded\n%%%\nend\n", "4: the embedded data is not base64"},
        {"cut base64", head + "texture b.png 1 1 embedded\nQUJDR\nend\n", "ends in the middle of a byte"},
        {"empty embedded", head + "texture b.png 1 1 embedded\nend\n", "has no embedded data"},
        {"name twice in a folder", head + "folder a\nend\nemitter a\n", "5: \"a\" is named twice"},
        {"dot-dot name", head + "folder ..\n", "is not a name"},
        {"falling curve", head + "emitter e\n" + body + "alpha 0.5 1, 0.2 0\n", "must not fall"},
        {"curve without pairs", head + "emitter e\n" + body + "alpha 0 1, 0.5\n", "takes pairs"},
        {"bad colour", head + "emitter e\n" + body + "color 0 FFF\n", "is not a colour RRGGBB"},
        {"control character", head + "emitter e\x01\n", "3: control character"},
        {"textures and atlases", head + "atlas s.png 8 8\n", "cannot have prepared atlases"},
        {"region outside the atlas",
         "particle-effects 1\natlas s.png 64 64\nemitter e\nparticle p\nregion s.png 32 32 64 8\n",
         "reaches outside atlas"},
        {"regions in two atlases",
         "particle-effects 1\natlas s.png 64 64\natlas t.png 64 64\nemitter e\nparticle p\nregion s.png 0 0 "
         "8 8\nend\n"
         "particle q\nregion t.png 0 0 8 8\nend\nend\n",
         "all regions must lie in one atlas"},
        {"long line", head + std::string(5000, ' ') + "\n", "3: line longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectDocument doc;
        // The marker shows whether a refused parse wrote to the caller's document. A reader that
        // filled the document while reading would replace the name before it found the error.
        doc.fileName = "untouched";
        std::string error;
        EXPECT_FALSE(parse(c.text, doc, error));
        EXPECT_NE(error.find(std::string("fx.ptc:")), std::string::npos) << error;
        // Only a part of the message is compared, so the wording around it may change. Where the
        // part begins with a number, that number is the line the reader must blame.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(doc.fileName, "untouched"); // nothing of a refused file is kept
    }
}

TEST(EffectParserTest, LimitsOnCountsAndDepth) {
    std::string deep = "particle-effects 1\n";
    // The limit is 16, so the seventeenth folder is the first one refused. No folder is closed, as
    // closing one would lower the depth again.
    for (int i = 0; i < 17; ++i)
        deep += "folder f" + std::to_string(i) + "\n";
    std::string kinds = "particle-effects 1\ntexture d.png 1 1\nemitter e\n";
    // Each of the 17 kinds is complete and has its own name, so the count is the only thing wrong
    // with the emitter.
    for (int i = 0; i < 17; ++i)
        kinds += "particle p" + std::to_string(i) + "\ntexture d.png\nend\n";
    std::string keys =
        "particle-effects 1\ntexture d.png 1 1\nemitter e\nparticle p\ntexture d.png\nalpha 0 0";
    // The line already holds the pair 0 0, and 32 more pairs make 33 keys, one above the limit.
    // Repeating position 1 is no error in itself, because positions must not fall but may stay
    // equal.
    for (int i = 0; i < 32; ++i)
        keys += ", 1 0";
    keys += "\n";
    const std::pair<std::string, const char*> cases[] = {
        {deep, "nested more than 16 deep"},
        {kinds, "more than 16 particle kinds"},
        {keys, "more than 32 keys"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        EffectDocument doc;
        std::string error;
        EXPECT_FALSE(parse(text, doc, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// The largest file inside every other limit (1,024 emitters of 16 kinds, each max 10,000)
// would hold 163 million particles: the kinds' max values of a file add up to at most the
// file budget, counting 1000 for a kind without max.
TEST(EffectParserTest, TheParticlesOfAFileStayWithinItsBudget) {
    // Builds a file of equal emitters with the given number of kinds each. The maxKey argument is
    // either whole lines, each with its line break, or empty for a kind without max, because the
    // word end follows it directly.
    auto file = [](int emitters, int kinds, const std::string& maxKey) {
        std::string text = "particle-effects 1\ntexture d.png 1 1\n";
        for (int e = 0; e < emitters; ++e) {
            text += "emitter e" + std::to_string(e) + "\n";
            for (int k = 0; k < kinds; ++k)
                text += "particle p" + std::to_string(k) + "\ntexture d.png\n" + maxKey + "end\n";
            text += "end\n";
        }
        return text;
    };
    // The cases sit on both sides of the limit. 100 kinds of 10,000 make exactly 1,000,000 and
    // pass; one more kind with max 1 makes 1,000,001 and fails. Without a max key each kind counts
    // 1,000, so 1,000 emitters pass and 1,001 fail with 1,001,000.
    const struct {
        const char* name;
        std::string text;
        bool valid;
    } cases[] = {
        {"at the budget", file(100, 1, "max 10000\n"), true},
        {"one kind more",
         file(100, 1, "max 10000\n") + "emitter x\nparticle p\ntexture d.png\nmax 1\nend\nend\n", false},
        {"every limit at once", file(1024, 16, "burst 10000\nmax 10000\n"), false},
        {"default max", file(1001, 1, ""), false},
        {"default max at the budget", file(1000, 1, ""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EffectDocument doc;
        std::string error;
        EXPECT_EQ(parse(c.text, doc, error), c.valid) << error;
        // A refused file must fail because of the budget and not for some other reason, such as a
        // slip in the text the helper builds.
        if (!c.valid) {
            EXPECT_NE(error.find("add up to more than 1000000"), std::string::npos) << error;
        }
    }
}

TEST(EffectParserTest, TheDocumentedExampleIsValid) {
    // The worked example of docs/particle-effects.md, indented by four blanks there.
    // This file's path as the compiler saw it: absolute, or relative to the top of the build
    // tree, which is one or two folders above the test program.
    const std::string self = __FILE__;
    // Cuts the path at the last tests/ and puts the docs file in its place:
    // /src/tests/platform/x.cpp gives /src/docs/particle-effects.md, and a path that begins with
    // tests/ gives docs/particle-effects.md.
    const std::string docs = self.substr(0, self.rfind("tests/")) + "docs/particle-effects.md";
    std::ifstream in;
    // The places are tried in order: the path as it stands, which for a relative path means the
    // working folder, then the program's folder, then the folder above it.
    for (const std::string& base :
         {std::string(), Platform::programFolder() + "/", Platform::programFolder() + "/../"}) {
        // An absolute path is tried only with the empty base, as a folder put before it would make
        // no sense. Once a file is open the later bases are skipped; a successful open also clears
        // the fail state left by an earlier attempt.
        if (!in.is_open() && (docs[0] != '/' || base.empty()))
            in.open(base + docs);
    }
    ASSERT_TRUE(in.is_open()) << docs;
    std::string line, example;
    bool inExample = false;
    while (std::getline(in, line)) {
        // Collects the indented lines between the heading and the line that begins with What it
        // does. Four blanks are cut from each, which keeps any deeper indentation, empty lines
        // stay, and other prose is left out. If the heading is renamed, the example stays empty
        // and the parse below refuses it, so the test fails instead of passing on nothing.
        if (line == "## Worked example")
            inExample = true;
        else if (inExample && line.rfind("What it does", 0) == 0)
            break;
        else if (inExample && line.rfind("    ", 0) == 0)
            example += line.substr(4) + "\n";
        else if (inExample && line.empty())
            example += "\n";
    }
    EffectDocument doc;
    std::string error;
    ASSERT_TRUE(parse(example, doc, error)) << error;
    ASSERT_EQ(doc.emitters.size(), 1u);
    EXPECT_EQ(doc.emitters[0].path, "town/campfire");
    EXPECT_EQ(doc.emitters[0].types.size(), 3u);
    ASSERT_NE(doc.textures[2].data, nullptr);
    // The size pins the whole embedded picture, so a base64 line lost from the documentation or
    // from the extraction above is noticed.
    EXPECT_EQ(doc.textures[2].data->size(), 126u);
    EXPECT_EQ((*doc.textures[2].data)[1], 'P'); // a PNG
}

} // namespace

// The tool itself: the same sources give the same bytes (a fresh run matches the copy the
// build made), only what the tool wrote is ever cleaned up, and the two source conversions
// (UTF-8 texts to the game's UTF-16, keyframe scripts to .anm files).
#include <gtest/gtest.h>

#include "SampleDataTestSupport.h"

#include "sampledata/SampleData.h"
#include "sampledata/data/OutputFolder.h"
#include "sampledata/data/SourceFiles.h"
#include "support/TempFolder.h"

namespace {

using namespace sampledatatest;

TEST(SampleDataTool, SameSourcesGiveTheSameBytes) {
    testsupport::TempFolder folder;
    sampledata::SampleDataOptions options;
    options.output = folder.path();
    const sampledata::SampleDataResult result = sampledata::WriteSampleData(options);
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(result.errors);
    const std::vector<std::string> fresh = FilesUnder(folder.path());
    const std::vector<std::string> built = FilesUnder(Reference());
    EXPECT_EQ(fresh, built);
    for (const std::string& file : fresh)
        EXPECT_TRUE(ReadText(folder.file(file)) == ReadText(Ref(file)))
            << file << " differs from the build's copy";
    // Every file the tool reports is there, and its list names exactly those.
    std::string list;
    for (const std::string& file : result.files)
        list += file + "\n";
    EXPECT_EQ(ReadText(folder.file(sampledata::OutputFolder::kListFile)), list);
}

TEST(SampleDataTool, CleansUpOnlyWhatItWroteBefore) {
    testsupport::TempFolder folder;
    {
        sampledata::OutputFolder first(folder.path());
        first.Write("images/old.png", std::string("old"));
        first.Write("data/walk.anm", std::string("1\n10\n0 0\n1 0\n"));
        first.Write("data/kept.xml", std::string("<a/>"));
        ASSERT_TRUE(first.Finish());
    }
    // What the game and the player leave beside the data.
    folder.write("record_01.xml", "<root/>");
    folder.write("data/walk.bnm", "binary copy");
    {
        sampledata::OutputFolder second(folder.path());
        second.Write("data/kept.xml", std::string("<b/>"));
        ASSERT_TRUE(second.Finish());
    }
    EXPECT_FALSE(Exists(folder.file("images/old.png")));
    EXPECT_FALSE(Exists(folder.file("data/walk.anm")));
    EXPECT_FALSE(Exists(folder.file("data/walk.bnm"))) << "a keyframe file's binary copy goes with it";
    EXPECT_EQ(ReadText(folder.file("data/kept.xml")), "<b/>");
    EXPECT_TRUE(Exists(folder.file("record_01.xml")));
    EXPECT_EQ(ReadText(folder.file(sampledata::OutputFolder::kListFile)), "data/kept.xml\n");
}

TEST(SampleDataTool, RewritingAKeyframeFileDropsTheGamesBinaryCopy) {
    testsupport::TempFolder folder;
    folder.write("data/a.bnm", "stale");
    sampledata::OutputFolder out(folder.path());
    out.Write("data/a.anm", std::string("0\n10\n0 0 0 1 1 1\n"));
    EXPECT_FALSE(Exists(folder.file("data/a.bnm")));
}

TEST(SampleDataTool, RefusesPathsOutsideTheFolder) {
    testsupport::TempFolder folder;
    sampledata::OutputFolder out(folder.path() + "/data");
    for (const char* path : {"../escape.txt", "/tmp/abs.txt", "a/../../b.txt", "a\\b.txt", ""})
        EXPECT_FALSE(out.Write(path, std::string("x"))) << path;
    EXPECT_TRUE(out.Failed());
    EXPECT_FALSE(Exists(folder.file("escape.txt")));
}

TEST(SampleDataTool, TextsBecomeUtf16WithSignatureAndCrLf) {
    struct Case {
        std::string utf8;
        std::string utf16; // without the signature
        bool ok;
    };
    const std::vector<Case> cases = {
        {"1 A\n", std::string("1\0 \0A\0\r\0\n\0", 10), true},
        {"\xEF\xBB\xBF"
         "1 A\r\n",
         std::string("1\0 \0A\0\r\0\n\0", 10), true},                   // signature and CR LF kept once
        {"\xE2\x80\x99", std::string("\x19\x20", 2), true},             // a quote mark
        {"\xF0\x9F\x90\xA6", std::string("\x3D\xD8\x26\xDC", 4), true}, // outside the BMP: a surrogate pair
        {"\xC3", "", false},                                            // cut short
        {"\xC0\xAF", "", false},                                        // overlong
        {"\xED\xA0\x80", "", false},                                    // a surrogate written as UTF-8
        {"\xFF", "", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string out = sampledata::Utf8ToUtf16File(c.utf8, &error);
        EXPECT_EQ(error.empty(), c.ok) << ::testing::PrintToString(c.utf8);
        if (c.ok) {
            EXPECT_EQ(out, std::string("\xFF\xFE") + c.utf16) << ::testing::PrintToString(c.utf8);
        }
    }
}

TEST(SampleDataTool, KeyframeScriptsExpandToFrames) {
    std::string error;
    // Two seconds at 2 frames a second: five frames from the first key to the second, the
    // trailing values of a key taken from the one before.
    const std::string anm =
        sampledata::ExpandKeyframes("fps 2\nlength 2\nkey 0 0 0 0 1 1 1\nkey 2 1 -1\n", &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(anm,
              "4\n2\n0 0 0 1 1 1\n0.25 -0.25 0 1 1 1\n0.5 -0.5 0 1 1 1\n0.75 -0.75 0 1 1 1\n1 -1 0 1 1 1\n");

    // Smoothed keys ease in and out; a wave adds to its channel; after the last key the
    // values hold.
    const std::string eased =
        sampledata::ExpandKeyframes("fps 4\nlength 2\nease smooth\nkey 0 0\nkey 1 1\n", &error);
    Keyframes frames;
    std::string why;
    ASSERT_TRUE(ParseKeyframes(eased, frames, why)) << why;
    ASSERT_EQ(frames.frames.size(), 9u);
    EXPECT_FLOAT_EQ(frames.frames[1][0], 0.15625f); // 3t^2 - 2t^3 at t = 0.25
    EXPECT_FLOAT_EQ(frames.frames[2][0], 0.5f);
    EXPECT_FLOAT_EQ(frames.frames[8][0], 1.0f);
    const std::string wave = sampledata::ExpandKeyframes("fps 4\nlength 1\nwave alpha 0.5 1\n", &error);
    ASSERT_TRUE(ParseKeyframes(wave, frames = {}, why)) << why;
    EXPECT_FLOAT_EQ(frames.frames[1][5], 1.5f); // alpha 1 + 0.5 sin(90 degrees)

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"length 2\n", "fps and length are required"},
        {"fps 0\nlength 1\n", "fps must be"},
        {"fps 10\nlength 700\n", "length must be"},
        {"fps 10\nlength 1\nkey 1 0\nkey 1 0\n", "key times must rise"},
        {"fps 10\nlength 1\nkey 0 1e300\n", "out of range"},
        {"fps 10\nlength 1\nwave z 1 1\n", "wave CHANNEL"},
        {"fps 10\nlength 1\nwave x 1 0.00001\n", "out of range"},
        {"fps 10\nlength 1\nspin 3\n", "unknown word spin"},
    };
    for (const auto& [script, reason] : bad) {
        error.clear();
        EXPECT_TRUE(sampledata::ExpandKeyframes(script, &error).empty()) << script;
        EXPECT_NE(error.find(reason), std::string::npos) << script << " gave: " << error;
    }
}

} // namespace

#include "game/world/animation/AnimationFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "game/world/animation/CAnimation.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/CurrentFolder.h"
#include "support/TempFolder.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The values of a frame as one comparable text.
std::string Describe(const CAnimationFrame& f) {
    std::ostringstream out;
    out << f.x << ' ' << f.y << ' ' << f.angle << ' ' << f.sx << ' ' << f.sy << ' ' << f.alpha;
    for (const CVector2& p : f.meshPoints)
        out << " (" << p.x << ',' << p.y << ')';
    return out.str();
}

void ExpectSameAnimation(const CAnimationData& a, const CAnimationData& b) {
    EXPECT_EQ(a.framesPerSecond, b.framesPerSecond);
    EXPECT_EQ(a.triangleCount, b.triangleCount);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); ++i)
        EXPECT_EQ(Describe(a.frames[i]), Describe(b.frames[i])) << "frame " << i;
    ASSERT_EQ(a.basePoints.size(), b.basePoints.size());
    for (size_t i = 0; i < a.basePoints.size(); ++i)
        EXPECT_TRUE(a.basePoints[i] == b.basePoints[i]) << "base point " << i;
}

const char kMeshText[] = "1\n"
                         "20\n"
                         "0.1 0.2 -30 2 3 0.5\n"
                         "0.3 0.4\n"
                         "1\n"
                         "0 0\n"
                         "1 0\n"
                         "0 1\n"
                         "0.1 0.1\n"
                         "0.5 0.1\n"
                         "0.1 0.5\n"
                         "0.2 0.2\n"
                         "0.6 0.2\n"
                         "0.2 0.6\n";

struct TextCase {
    const char* name;
    const char* text;
    size_t frames;
    float fps;
    std::string firstFrame; // Describe() of frame 0, when there is one
};

class AnimationTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AnimationTextTest, ParsesFramesAndDefaults) {
    const TextCase& c = GetParam();
    CAnimationData data;
    ParseAnimationText(c.text, data);
    EXPECT_EQ(data.frames.size(), c.frames);
    EXPECT_EQ(data.framesPerSecond, c.fps);
    if (!data.frames.empty()) {
        EXPECT_EQ(Describe(data.frames[0]), c.firstFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnimationTextTest,
    ::testing::Values(TextCase{"MarkerIgnored", "b3\n12\n1 2\n", 4, 12.0f, "1 2 0 1 1 1"},
                      TextCase{"NegativeCountHasNoFrames", "-1\n15\n1 2\n", 0, 15.0f, ""},
                      TextCase{"TwoWordsKeepDefaults", "0\n15\n10 20\n", 1, 15.0f, "10 20 0 1 1 1"},
                      TextCase{"AngleNegatedIntoTurn", "0\n15\n1 2 90\n", 1, 15.0f, "1 2 270 1 1 1"},
                      TextCase{"FourWordsReadNoScale", "0\n15\n1 2 -45 3\n", 1, 15.0f, "1 2 45 1 1 1"},
                      TextCase{"SixWords", "0\n25\n1 2 0 0.5 2 0.25\n", 1, 25.0f, "1 2 0 0.5 2 0.25"},
                      TextCase{"TabsAndBlankLines", "\n0\n\n15\n\t1\t 2\r\n", 1, 15.0f, "1 2 0 1 1 1"},
                      TextCase{"NotNumbersReadZero", "x\nfast\nleft up\n", 1, 0.0f, "0 0 0 1 1 1"},
                      TextCase{"MissingFrameLinesKeepDefaults", "2\n15\n5 5\n", 3, 15.0f, "5 5 0 1 1 1"},
                      TextCase{"EmptyFile", "", 1, 0.0f, "0 0 0 1 1 1"}),
    [](const ::testing::TestParamInfo<TextCase>& testCase) { return testCase.param.name; });

TEST(AnimationText, MeshPointsFollowTheFrames) {
    CAnimationData data;
    ParseAnimationText(kMeshText, data);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.triangleCount, 1);
    EXPECT_EQ(Describe(data.frames[0]), "0.1 0.2 30 2 3 0.5 (0.1,0.1) (0.5,0.1) (0.1,0.5)");
    EXPECT_EQ(Describe(data.frames[1]), "0.3 0.4 0 1 1 1 (0.2,0.2) (0.6,0.2) (0.2,0.6)");
    ASSERT_EQ(data.basePoints.size(), 3u);
    EXPECT_TRUE(data.basePoints[1] == CVector2(1.0f, 0.0f));

    // A point line of other than two words, and one past the end of the file, read (0, 0).
    ParseAnimationText("0\n15\n0 0\n1\n1 2 3\n4 5\n", data);
    ASSERT_EQ(data.basePoints.size(), 3u);
    EXPECT_TRUE(data.basePoints[0] == CVector2(0.0f, 0.0f));
    EXPECT_TRUE(data.basePoints[1] == CVector2(4.0f, 5.0f));
    EXPECT_EQ(Describe(data.frames[0]), "0 0 0 1 1 1 (0,0) (0,0) (0,0)");
}

TEST(AnimationText, HugeCountsAreCutBeforeAnythingIsAllocated) {
    CAnimationData data;
    ParseAnimationText("2147483647\n15\n", data);
    EXPECT_EQ(data.frames.size(), static_cast<size_t>(kMaxAnimationFrames));

    // A mesh that would need more points than the limit is dropped, the frames stay.
    ParseAnimationText("9\n15\n\n\n\n\n\n\n\n\n\n\n1000000\n", data);
    EXPECT_EQ(data.frames.size(), 10u);
    EXPECT_EQ(data.triangleCount, 0);
    EXPECT_TRUE(data.frames[0].meshPoints.empty());

    // No frames: no mesh either, whatever the file says.
    ParseAnimationText("-1\n15\n2\n0 0\n", data);
    EXPECT_EQ(data.triangleCount, 0);
    EXPECT_TRUE(data.basePoints.empty());
}

TEST(AnimationBinary, LayoutHasExplicitLittleEndianSizes) {
    CAnimationData empty;
    const std::string bytes = WriteAnimationBinary(empty);
    const unsigned char expected[16] = {0, 0, 0x70, 0x41, 0, 0, 0, 0,
                                        0, 0, 0,    0,    0, 0, 0, 0}; // 15.0f, 0, 0, 0
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, 16), 0);

    CAnimationData mesh;
    ParseAnimationText(kMeshText, mesh);
    const std::string meshBytes = WriteAnimationBinary(mesh);
    // 12 header + 2 x (24 + 4 + 3 x 8) + 4 + 3 x 8
    EXPECT_EQ(meshBytes.size(), 12u + 2u * 52u + 28u);
    CAnimationData back;
    ASSERT_TRUE(ReadAnimationBinary(meshBytes, back));
    ExpectSameAnimation(mesh, back);
}

// Damage done to good .bnm bytes; each must be refused and leave the output alone.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

void PutInt(std::string& bytes, size_t at, int32_t value) {
    std::memcpy(&bytes[at], &value, 4); // the test machine is little-endian like the format
}

class AnimationBinaryDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(AnimationBinaryDamageTest, IsRefused) {
    CAnimationData mesh;
    ParseAnimationText(kMeshText, mesh);
    std::string bytes = WriteAnimationBinary(mesh);
    GetParam().apply(bytes);
    CAnimationData out;
    out.framesPerSecond = 3.0f;
    EXPECT_FALSE(ReadAnimationBinary(bytes, out));
    EXPECT_EQ(out.framesPerSecond, 3.0f);
    EXPECT_TRUE(out.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, AnimationBinaryDamageTest,
    ::testing::Values(Damage{"Truncated", [](std::string& b) { b.resize(b.size() - 1); }},
                      Damage{"TrailingByte", [](std::string& b) { b.push_back('x'); }},
                      Damage{"ShorterThanTheHeader", [](std::string& b) { b.resize(7); }},
                      Damage{"NegativeFrameCount", [](std::string& b) { PutInt(b, 8, -1); }},
                      Damage{"HugeFrameCount", [](std::string& b) { PutInt(b, 8, 0x7FFFFFFF); }},
                      Damage{"MoreFramesThanBytes", [](std::string& b) { PutInt(b, 8, 3); }},
                      Damage{"HugeTriangleCount", [](std::string& b) { PutInt(b, 4, 0x7FFFFFFF); }},
                      Damage{"PointCountDisagrees", [](std::string& b) { PutInt(b, 12 + 24, 2); }},
                      Damage{"BaseCountDisagrees", [](std::string& b) { PutInt(b, 12 + 2 * 52, 4); }},
                      Damage{"NotANumber",
                             [](std::string& b) {
                                 const float nan = std::nanf("");
                                 std::memcpy(&b[12], &nan, 4);
                             }},
                      Damage{"InfiniteRate",
                             [](std::string& b) {
                                 const float inf = INFINITY;
                                 std::memcpy(&b[0], &inf, 4);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& testCase) { return testCase.param.name; });

class AnimationLoadingTest : public ::testing::Test {
protected:
    ~AnimationLoadingTest() override { DestroyAnimationCache(); }
    testsupport::TempFolder folder;
};

// Keyframe files loaded as the game loads them: through CAnimation and the process-wide cache,
// by paths relative to a data folder that is the current folder. Each run of the game is a
// fresh cache.
class AnimationDataFolderTest : public AnimationLoadingTest {
protected:
    // One run of the game loading the animation: its frame count and frames per second.
    std::pair<int, float> Run(const std::string& path) {
        DestroyAnimationCache();
        const CAnimation animation(path, nullptr);
        return {animation.GetFrameCount(), animation.GetFramesPerSecond()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder.file(name)); }
    std::string Read(const std::string& name) const { return ReadFile(folder.file(name)); }
    static std::string Binary(const std::string& text) {
        CAnimationData data;
        ParseAnimationText(text, data);
        return WriteAnimationBinary(data);
    }
    testsupport::CurrentFolder current{folder.path()};
};

// The first load marks the text with the byte 'b' in front of exactly its former bytes and
// writes the binary copy; later runs follow the marker and read the copy, however old it is.
TEST_F(AnimationDataFolderTest, FirstLoadMarksTheTextAndLaterRunsReadTheBinary) {
    folder.write("data/animations/Swing.anm", kMeshText);
    const CAnimationData parsed =
        LoadAnimationFiles("data\\animations\\swing.anm", "data\\animations\\swing.bnm");
    EXPECT_EQ(Read("data/animations/Swing.anm"), std::string("b") + kMeshText);
    const std::string binary = Read("data/animations/swing.bnm");
    EXPECT_EQ(binary, WriteAnimationBinary(parsed));
    CAnimationData fromBinary;
    ASSERT_TRUE(ReadAnimationBinary(binary, fromBinary));
    ExpectSameAnimation(parsed, fromBinary);

    // A later run reads the binary: a copy of other content shows it, the text stays marked.
    const std::string other = Binary("2\n30\n");
    folder.write("data/animations/swing.bnm", other);
    std::filesystem::last_write_time(
        folder.file("data/animations/swing.bnm"),
        std::filesystem::last_write_time(folder.file("data/animations/Swing.anm")) - std::chrono::hours(24));
    EXPECT_EQ(Run("Data/Animations/Swing.anm"), std::make_pair(3, 30.0f));
    EXPECT_EQ(Read("data/animations/Swing.anm"), std::string("b") + kMeshText) << "marked once";
    EXPECT_EQ(Read("data/animations/swing.bnm"), other);
}

// What a run does by the .anm's first byte and the .bnm beside it.
TEST_F(AnimationDataFolderTest, TheMarkerDecidesWhatIsRead) {
    const std::string text = "1\n20\n1 1\n2 2\n";
    const std::string binary = Binary("3\n40\n");
    struct Case {
        const char* name;
        std::optional<std::string> anm, bnm; // none: no such file
        int frames;
        float fps;
        std::string anmAfter; // empty: no .anm
        std::string bnmAfter;
    } cases[] = {
        {"unmarked with a copy: parsed, marked, copied again", text, binary, 2, 20.0f, "b" + text,
         Binary(text)},
        {"unmarked without a copy", text, std::nullopt, 2, 20.0f, "b" + text, Binary(text)},
        {"marked with a copy: the copy", "b" + text, binary, 4, 40.0f, "b" + text, binary},
        {"marked without a copy: parsed and copied", "b" + text, std::nullopt, 2, 20.0f, "b" + text,
         Binary(text)},
        {"no text, a copy: the copy", std::nullopt, binary, 4, 40.0f, "", binary},
        // Nothing to read: an empty animation, and the copy of one, 16 bytes (15.0f, 0, 0, 0).
        {"neither", std::nullopt, std::nullopt, 0, 15.0f, "",
         std::string("\x00\x00\x70\x41", 4) + std::string(12, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.file("data"));
        std::filesystem::create_directories(folder.file("data"));
        if (c.anm)
            folder.write("data/a.anm", *c.anm);
        if (c.bnm)
            folder.write("data/a.bnm", *c.bnm);
        EXPECT_EQ(Run("data/a.anm"), std::make_pair(c.frames, c.fps));
        EXPECT_EQ(Exists("data/a.anm"), !c.anmAfter.empty());
        if (!c.anmAfter.empty()) {
            EXPECT_EQ(Read("data/a.anm"), c.anmAfter);
        }
        EXPECT_EQ(Read("data/a.bnm"), c.bnmAfter);
        // The next run reads the same animation.
        EXPECT_EQ(Run("data/a.anm"), std::make_pair(c.frames, c.fps));
    }
}

// The text that comes after the copy of an empty animation is read at the next run: an .anm
// written by hand carries no marker.
TEST_F(AnimationDataFolderTest, ATextAddedAfterItsEmptyCopyIsRead) {
    std::filesystem::create_directories(folder.file("data"));
    EXPECT_EQ(Run("data/late.anm"), std::make_pair(0, 15.0f));
    ASSERT_EQ(Read("data/late.bnm").size(), 16u);
    folder.write("data/late.anm", "0\n25\n5 5\n");
    EXPECT_EQ(Run("data/late.anm"), std::make_pair(1, 25.0f));
    EXPECT_EQ(Read("data/late.anm"), "b0\n25\n5 5\n");
}

// The marked text replaces the old file whole (a new file renamed over it), so a write cut off
// half-way cannot leave a shortened text: a second link to the old file keeps the old bytes.
TEST_F(AnimationDataFolderTest, TheMarkedTextReplacesTheFileWhole) {
    folder.write("data/a.anm", kMeshText);
    std::filesystem::create_hard_link(folder.file("data/a.anm"), folder.file("old-link"));
    Run("data/a.anm");
    EXPECT_EQ(Read("data/a.anm"), std::string("b") + kMeshText);
    EXPECT_EQ(Read("old-link"), kMeshText);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("data")),
                            std::filesystem::directory_iterator()),
              2)
        << "the .anm and the .bnm, no temporary file";
}

// A damaged copy is made again from its text; without the text it is left as it is.
TEST_F(AnimationDataFolderTest, DamagedBinaryIsMadeAgainFromItsText) {
    folder.write("data/a.anm", "b1\n15\n1 1\n2 2\n");
    std::string damaged = Binary("4\n30\n");
    damaged.pop_back();
    folder.write("data/a.bnm", damaged);
    EXPECT_EQ(Run("data/a.anm"), std::make_pair(2, 15.0f));
    EXPECT_EQ(Read("data/a.bnm"), Binary("1\n15\n1 1\n2 2\n"));
    EXPECT_EQ(Read("data/a.anm"), "b1\n15\n1 1\n2 2\n") << "marked once";

    std::filesystem::remove(folder.file("data/a.anm"));
    folder.write("data/a.bnm", damaged);
    EXPECT_EQ(Run("data/a.anm"), std::make_pair(0, 15.0f));
    EXPECT_EQ(Read("data/a.bnm"), damaged);
}

// A copy that cannot be written (something in its way stands for a data folder that cannot be
// written; the permission bits alone do not stop every user) leaves the text to be parsed at
// every run, and no temporary file behind.
TEST_F(AnimationDataFolderTest, UnwritableBinaryLeavesTheTextParsedAtEveryRun) {
    folder.write("data/a.anm", "0\n15\n3 4\n");
    std::filesystem::create_directory(folder.file("data/a.bnm"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Run("data/a.anm"), std::make_pair(1, 15.0f));
        const CAnimation animation("data/a.anm", nullptr);
        EXPECT_EQ(animation.GetPosition().x, 3.0f);
        EXPECT_EQ(Read("data/a.anm"), "b0\n15\n3 4\n");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("data/a.bnm")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("data")),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file left behind";
}

// A name that does not end in .anm is read as text only: the marker would corrupt a file of
// another kind, and a name ending in "bnm" would have its copy written over itself.
TEST_F(AnimationDataFolderTest, OtherNamesGetNeitherTheMarkerNorACopy) {
    struct Case {
        const char* file;
        const char* copy; // what a copy beside it would be called
    } cases[] = {{"data/a.txt", "data/a.bnm"}, {"data/b.bnm", "data/b.bnm"}, {"data/c.an", "data/c.bnm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.write(c.file, "1\n15\n1 1\n2 2\n");
        EXPECT_EQ(Run(c.file), std::make_pair(2, 15.0f));
        EXPECT_EQ(Read(c.file), "1\n15\n1 1\n2 2\n");
        EXPECT_EQ(Exists(c.copy), std::string(c.file) == c.copy);
    }
    // A path of three characters or fewer has no binary path at all.
    EXPECT_EQ(CAnimation("anm", nullptr).GetBinaryPath(), "");
    EXPECT_EQ(CAnimation("x.anm", nullptr).GetBinaryPath(), "x.bnm");
}

TEST_F(AnimationLoadingTest, CacheSharesOneEntryAcrossSpellings) {
    folder.write("Anims/Walk.anm", "1\n15\n1 1\n2 2\n");
    CAnimation first(folder.file("Anims/Walk.anm"), nullptr);
    std::string other = folder.file("ANIMS\\walk.ANM");
    CAnimation second(other, nullptr);
    EXPECT_EQ(first.GetFileName(), second.GetFileName());
    EXPECT_EQ(GetAnimationCache().GetCount(), 1u);
    EXPECT_EQ(second.GetFrameCount(), 2);
    EXPECT_EQ(first.GetShortName(), "walk");
    EXPECT_EQ(first.GetBinaryPath().substr(first.GetBinaryPath().size() - 4), ".bnm");

    // The cache keeps what it read for the rest of the run.
    std::filesystem::remove_all(folder.file("Anims"));
    CAnimation third(folder.file("anims/walk.anm"), nullptr);
    EXPECT_EQ(third.GetFrameCount(), 2);
}

} // namespace

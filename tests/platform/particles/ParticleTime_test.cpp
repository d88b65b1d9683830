// How emitters run in time: the same seed gives the same vertices, however the time is cut
// into updates; one-pass, looping and interrupted emitters end when they should; the prewarm
// equals running the interval; copy files keep that state and refuse what is not theirs.
#include <gtest/gtest.h>

#include "support/ParticleEffects.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace particletest {
namespace {

class ParticleTimeTest : public LibraryTest {};

const std::string kBusy =
    "rate 200\nburst 5\nlife 300 100\nspeed 80 40\ndirection 90 60\nsize 6 2\nspin 90 45\n"
    "angle 0 180\ngravity 0 50\nwind 4 0\ncolor 0 FF0000, 1 0000FF\nalpha 0 1, 1 0\n"
    "size-curve 0 1, 1 2";

TEST_F(ParticleTimeTest, SameSeedSameVerticesAndTheCutOfTimeDoesNotMatter) {
    const std::string text = effect("seed 42\nshape circle 10\nloop yes", kBusy);
    const int a = loadEmitter(folder, text);
    const int b = loadEmitter(folder, text, "spray", "second.ptc");
    const int other =
        loadEmitter(folder, effect("seed 43\nshape circle 10\nloop yes", kBusy), "spray", "c.ptc");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    // a in frames of 16 ms, b in uneven pieces: the same 480 ms.
    for (int i = 0; i < 30; ++i)
        Magic_Update(a, 16.0);
    for (double step : {100.0, 3.5, 76.5, 200.0, 0.0, 100.0})
        Magic_Update(b, step);
    Magic_Update(other, 480.0);
    const auto streamA = vertexStream(a);
    ASSERT_GT(streamA.size(), 50u);
    EXPECT_TRUE(sameStream(streamA, vertexStream(b)));
    EXPECT_FALSE(sameStream(streamA, vertexStream(other)));

    // And so on, for a while.
    for (int i = 0; i < 50; ++i) {
        Magic_Update(a, 20.0);
        Magic_Update(b, 20.0);
    }
    EXPECT_TRUE(sameStream(vertexStream(a), vertexStream(b)));

    // Duplicates play their own particles, and again the same ones every run.
    const int d1 = Magic_DuplicateEmitter(a);
    const int d2 = Magic_DuplicateEmitter(b);
    Magic_Restart(d1);
    Magic_Restart(d2);
    Magic_Restart(a);
    Magic_Update(d1, 300.0);
    Magic_Update(d2, 300.0);
    Magic_Update(a, 300.0);
    EXPECT_TRUE(sameStream(vertexStream(d1), vertexStream(d2)));
    EXPECT_FALSE(sameStream(vertexStream(d1), vertexStream(a)));
}

// Updates the emitter in 10 ms steps until Magic_Update reports its end; the time it took, or
// -1 when it was still going after the limit.
double timeToEnd(int emitter, double limit) {
    for (double t = 10.0; t <= limit; t += 10.0)
        if (!Magic_Update(emitter, 10.0))
            return t;
    return -1.0;
}

TEST_F(ParticleTimeTest, EndingsOfOnePassLoopAndInterrupt) {
    struct Case {
        const char* name;
        std::string loopKey;
        int loopMode;
        bool interruptAt200;
        double endsAt; // -1: never within 3 s
    };
    // Emission for 500 ms, a particle every 10 ms living exactly 250 ms: one pass ends when
    // the last one, born at 490 ms, has died.
    const Case cases[] = {
        {"one pass", "loop no", MAGIC_ONE_PASS, false, 740.0},
        {"one pass despite the file", "loop yes", MAGIC_ONE_PASS, false, 740.0},
        {"loop", "loop no", MAGIC_LOOP, false, -1.0},
        {"as the file: loop", "loop yes", MAGIC_LOOP_AS_EFFECT, false, -1.0},
        {"as the file: one pass", "loop no", MAGIC_LOOP_AS_EFFECT, false, 740.0},
        {"interrupted one pass", "loop no", MAGIC_ONE_PASS, true, 450.0},
        {"interrupted loop", "loop yes", MAGIC_LOOP, true, 450.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Magic_DestroyAll();
        const int e = loadEmitter(folder, effect("duration 500\n" + c.loopKey, "rate 100\nlife 250"));
        ASSERT_NE(e, 0);
        Magic_SetLoopMode(e, c.loopMode);
        double ended = -1.0;
        if (c.interruptAt200) {
            EXPECT_TRUE(Magic_Update(e, 200.0));
            Magic_SetInterrupt(e, true);
            EXPECT_TRUE(Magic_IsInterrupt(e));
            const double rest = timeToEnd(e, 3000.0);
            ended = rest < 0 ? rest : 200.0 + rest;
        } else {
            ended = timeToEnd(e, 3000.0);
        }
        if (c.endsAt < 0) {
            EXPECT_LT(ended, 0.0);
            EXPECT_GT(Magic_GetParticleCount(e), 0);
        } else {
            EXPECT_EQ(ended, c.endsAt);
            EXPECT_EQ(Magic_GetParticleCount(e), 0);
            EXPECT_FALSE(Magic_Update(e, 10.0)); // stays ended
        }
    }
}

TEST_F(ParticleTimeTest, StopAndRestartGoBackToTheStartAndClearingAnInterruptResumes) {
    const int e = loadEmitter(folder, effect("duration 1000", "rate 100\nlife 250\nburst 4"));
    Magic_Update(e, 100.0);
    EXPECT_EQ(Magic_GetParticleCount(e), 4 + 11); // the burst, and births at 0, 10, ... 100 ms
    Magic_SetInterrupt(e, true);
    Magic_Update(e, 300.0);
    EXPECT_EQ(Magic_GetParticleCount(e), 0);
    Magic_SetInterrupt(e, false);
    EXPECT_TRUE(Magic_Update(e, 100.0));
    EXPECT_EQ(Magic_GetParticleCount(e), 10); // no catching up on what the interrupt skipped

    Magic_Stop(e);
    EXPECT_EQ(Magic_GetParticleCount(e), 0);
    EXPECT_FALSE(Magic_IsInterrupt(e));
    Magic_Update(e, 100.0);
    EXPECT_EQ(Magic_GetParticleCount(e), 15); // the burst again
    Magic_Restart(e);
    EXPECT_EQ(Magic_GetParticleCount(e), 0);
}

TEST_F(ParticleTimeTest, PrewarmEqualsRunningTheInterval) {
    const std::string keys = "seed 9\nduration 3000\nshape line 30";
    const int warmed = loadEmitter(folder, effect(keys + "\nprewarm 700", kBusy));
    const int plain = loadEmitter(folder, effect(keys, kBusy), "spray", "plain.ptc");
    ASSERT_NE(warmed, 0);
    EXPECT_TRUE(Magic_IsInterval1(warmed));
    EXPECT_FALSE(Magic_IsInterval1(plain));
    // Before its interval the warmed emitter is not shown.
    EXPECT_FALSE(Magic_InInterval(warmed));
    EXPECT_TRUE(Magic_InInterval(plain));

    EXPECT_TRUE(Magic_EmitterToInterval1(warmed, 1, nullptr));
    EXPECT_TRUE(Magic_InInterval(warmed));
    for (int i = 0; i < 7; ++i)
        Magic_Update(plain, 100.0);
    EXPECT_TRUE(sameStream(vertexStream(warmed), vertexStream(plain)));
    for (int i = 0; i < 20; ++i) {
        Magic_Update(warmed, 16.0);
        Magic_Update(plain, 16.0);
    }
    EXPECT_TRUE(sameStream(vertexStream(warmed), vertexStream(plain)));
}

TEST_F(ParticleTimeTest, CopyFileKeepsTheIntervalStartForDuplicates) {
    const int source = loadEmitter(folder, effect("seed 3\nduration 3000\nprewarm 600", kBusy));
    const std::string copy = folder.file("mp0");
    ASSERT_TRUE(Magic_EmitterToInterval1(source, 1, copy.c_str()));
    std::ifstream written(copy, std::ios::binary);
    ASSERT_TRUE(written);
    const auto atStart = vertexStream(source);
    ASSERT_FALSE(atStart.empty());

    // A duplicate standing elsewhere comes back with the same particles around itself.
    const int duplicate = Magic_DuplicateEmitter(source);
    const MagicPosition moved{100.0f, 50.0f};
    Magic_SetEmitterPosition(duplicate, &moved);
    Magic_Update(duplicate, 500.0);
    ASSERT_TRUE(Magic_EmitterToInterval1(duplicate, 1, copy.c_str()));
    const auto restored = vertexStream(duplicate);
    ASSERT_EQ(restored.size(), atStart.size());
    for (size_t i = 0; i < restored.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(restored[i].corners[c].x, atStart[i].corners[c].x + 100.0f, 1e-3f);
            EXPECT_NEAR(restored[i].corners[c].y, atStart[i].corners[c].y + 50.0f, 1e-3f);
        }
    // Without the file the duplicate runs its own prewarm: other particles.
    ASSERT_TRUE(Magic_EmitterToInterval1(duplicate, 0, copy.c_str()));
    EXPECT_FALSE(sameStream(vertexStream(duplicate), restored));
}

TEST_F(ParticleTimeTest, CopyFilesThatAreNotTheEmittersAreRefusedAndRewritten) {
    const int e =
        loadEmitter(folder, effect("seed 3\nduration 3000\nprewarm 600", "rate 20\nlife 900\nmax 50"));
    const std::string path = folder.file("copy");
    ASSERT_TRUE(Magic_EmitterToInterval1(e, 1, path.c_str()));
    std::string good;
    {
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(good.size(), 44u);
    auto patched = [&](size_t at, const std::string& bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    std::string otherDefinition = good;
    otherDefinition[8] = static_cast<char>(otherDefinition[8] ^ 0x5A);
    const std::string nanBits("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 3)},
        {"one byte more", good + "x"},
        {"other magic", patched(0, "XTCS")},
        {"other version", patched(4, std::string("\x02", 1))},
        {"other definition", otherDefinition},
        {"time not a number", patched(16, nanBits)},
        {"kind count", patched(28, std::string("\x02", 1))},
        {"particles above max", patched(40, std::string("\xFF\x00\x00\x00", 4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        Magic_Update(e, 250.0);
        // Refused: the prewarm runs again, and the file is written anew.
        ASSERT_TRUE(Magic_EmitterToInterval1(e, 1, path.c_str()));
        std::ifstream in(path, std::ios::binary);
        const std::string now((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(now.size(), good.size());
        EXPECT_EQ(Magic_GetParticleCount(e), 13); // births at 0, 50, ... 600 ms
    }
}

TEST_F(ParticleTimeTest, PositionAndDirectionModes) {
    // One particle flying right at 100 px/s.
    const std::string keys = "rate 0\nburst 1\nmax 1\nlife 5000\nspeed 100\ndirection 0\nsize 2";
    const int e = loadEmitter(folder, effect("", keys));
    Magic_Update(e, 1000.0);
    auto centre = [&] {
        const auto s = vertexStream(e);
        EXPECT_EQ(s.size(), 1u);
        return s.empty() ? MagicPosition{}
                         : MagicPosition{(s[0].corners[0].x + s[0].corners[2].x) / 2,
                                         (s[0].corners[0].y + s[0].corners[2].y) / 2};
    };
    EXPECT_NEAR(centre().x, 100.0f, 1e-3f);

    // Mode 0: the particle stays where it is when the emitter moves.
    MagicPosition to{0.0f, 40.0f};
    Magic_SetEmitterPosition(e, &to);
    EXPECT_NEAR(centre().y, 0.0f, 1e-3f);
    // Mode 1: it moves along.
    Magic_SetEmitterPositionMode(e, 1);
    EXPECT_EQ(Magic_GetEmitterPositionMode(e), 1);
    to = {0.0f, 0.0f};
    Magic_SetEmitterPosition(e, &to);
    EXPECT_NEAR(centre().y, -40.0f, 1e-3f);
    Magic_GetEmitterPosition(e, &to);
    EXPECT_EQ(to.y, 0.0f);

    // Turning by 90 degrees with direction mode 1 swings it up around the emitter, and its
    // flight goes on upwards.
    Magic_SetEmitterPositionMode(e, 0);
    to = {0.0f, -40.0f};
    Magic_SetEmitterPosition(e, &to);
    Magic_SetEmitterDirectionMode(e, 1);
    const float up = 90.0f;
    Magic_SetEmitterDirection(e, &up);
    MagicPosition c = centre();
    EXPECT_NEAR(c.x, 0.0f, 1e-3f);
    EXPECT_NEAR(c.y, -140.0f, 1e-3f);
    Magic_Update(e, 500.0);
    c = centre();
    EXPECT_NEAR(c.x, 0.0f, 1e-3f);
    EXPECT_NEAR(c.y, -190.0f, 1e-3f);
    // A new particle now leaves upwards (the emitter's direction turns the kind's).
    Magic_Restart(e);
    Magic_Update(e, 1000.0);
    c = centre();
    EXPECT_NEAR(c.x, 0.0f, 1e-3f);
    EXPECT_NEAR(c.y, -140.0f, 1e-3f);
    // Scale makes new particles faster and bigger.
    Magic_SetScale(e, 2.0f);
    Magic_Restart(e);
    Magic_Update(e, 1000.0);
    EXPECT_NEAR(centre().y, -240.0f, 1e-3f);
}

TEST_F(ParticleTimeTest, HugeStepsStayCheapAndBounded) {
    // A second of a dense effect skipped in one step: only particles alive at the end are
    // made, and no kind exceeds its max.
    const int e = loadEmitter(folder, effect("loop yes", "rate 5000\nlife 100\nmax 300"));
    Magic_Update(e, 1.0e12);
    EXPECT_EQ(Magic_GetParticleCount(e), 300);
    Magic_Update(e, std::nan(""));
    Magic_Update(e, -50.0);
    EXPECT_EQ(Magic_GetParticleCount(e), 300);
    EXPECT_DOUBLE_EQ(Magic_GetUpdateTime(e), 1000.0 / 60.0);
}

} // namespace
} // namespace particletest

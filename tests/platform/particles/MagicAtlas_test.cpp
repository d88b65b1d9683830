// Texture atlases: where the library packs textures, the changes it queues for the caller
// (create, load, clean, delete), sharing between duplicates, smaller scales for textures that
// do not fit, and atlases the author prepared.
#include <gtest/gtest.h>

#include "support/ParticleEffects.h"

#include <functional>
#include <string>
#include <vector>

namespace particletest {
namespace {

// Each emitter serves a certain step. Emitter a names big.png in two kinds, to show that it is
// loaded once; a and c share small.png; huge.png is larger than the 1024 x 1024 atlases used here.
// The embedded data is six plain bytes, 0 to 5, and no picture, so the tests rely on the library
// handing them on as they are.
const char* const kEffects =
    "particle-effects 1\n"
    "texture big.png 300 200\n"
    "texture small.png 50 50\n"
    "texture mid.png 100 100\n"
    "texture huge.png 2000 2000\n"
    "texture inline.png 4 4 embedded\n"
    "  AAECAwQF\n"
    "end\n"
    "emitter a\n particle p\n  texture big.png\n end\n particle q\n  texture small.png\n end\n"
    " particle r\n  texture big.png\n end\nend\n"
    "emitter b\n particle p\n  texture mid.png\n end\nend\n"
    "emitter c\n particle p\n  texture small.png\n end\nend\n"
    "emitter d\n particle p\n  texture huge.png\n  burst 1\n end\nend\n"
    "emitter e\n particle p\n  texture inline.png\n end\nend\n";

struct Rect {
    int x, y, width, height;
};

// Keeps the short text beside the rectangle, because the text gives only the size and the overlap
// check needs the position too.
struct Loaded {
    std::string text;
    Rect rect;
};

class MagicAtlasTest : public LibraryTest {
protected:
    // The queued changes in a short form: "create 0 1024x1024", "load 0 big.png 300x200",
    // "clean 0 300x200", "delete 0"; loads are also kept with their rectangles.
    std::vector<std::string> drain() {
        // Reading takes the changes out of the queue, so each call returns only what was queued
        // since the one before. The list of loads is not cleared and grows over the whole test.
        std::vector<std::string> out;
        MagicAtlasChange change{};
        while (Magic_GetNextAtlasChange(&change) == MAGIC_CHANGE_WRITTEN) {
            const std::string size = std::to_string(change.width) + "x" + std::to_string(change.height);
            const std::string atlas = std::to_string(change.atlas);
            switch (change.kind) {
            case MAGIC_CHANGE_CREATE_ATLAS:
                // Only a prepared atlas comes with a file name, which gives create 0 sheet.png
                // 256x128; a packed one gives create 0 1024x1024.
                out.push_back("create " + atlas + (change.file ? std::string(" ") + change.file : "") + " " +
                              size);
                break;
            case MAGIC_CHANGE_DELETE_ATLAS:
                out.push_back("delete " + atlas);
                break;
            case MAGIC_CHANGE_LOAD_TEXTURE:
                // The size is the one the texture takes up in the atlas after scaling, not the
                // size declared in the file: huge.png, declared as 2000 x 2000, is reported as
                // 1000x1000.
                out.push_back("load " + atlas + " " + change.file + " " + size);
                loads.push_back({out.back(), {change.x, change.y, change.width, change.height}});
                // Replaces the bytes kept before, so after several embedded textures only the last
                // one's data remains.
                if (change.data != nullptr)
                    embedded.assign(static_cast<const uint8_t*>(change.data),
                                    static_cast<const uint8_t*>(change.data) + change.size);
                break;
            case MAGIC_CHANGE_CLEAN_RECTANGLE:
                out.push_back("clean " + atlas + " " + size);
                break;
            // A kind the tests do not know still leaves an entry, so the comparison with the
            // expected list fails instead of passing over it.
            default:
                out.push_back("unknown");
            }
        }
        return out;
    }
    void place(std::initializer_list<int> handles) {
        const std::vector<int> list(handles);
        // The last argument is the step by which the scale is lowered until a texture fits. For
        // huge.png, scale 0.6 gives 1200 pixels, still more than 1024, and 0.5 gives 1000, which
        // fits.
        Magic_CreateAtlasesForEmitters(1024, 1024, static_cast<int>(list.size()), list.data(), 1, 0.1f);
    }
    int atlasOf(int emitter) {
        MagicRenderedList list{};
        // The atlas number is read from the list of rendered particles, so the emitter must have a
        // particle alive. The restart brings back the burst of emitter d even if it was already
        // spent, and the update of one millisecond lets it be born.
        Magic_Restart(emitter);
        Magic_Update(emitter, 1.0);
        Magic_CreateFirstRenderedParticlesList(emitter, &list);
        return list.atlas;
    }

    std::vector<Loaded> loads;
    std::vector<uint8_t> embedded;
};

TEST_F(MagicAtlasTest, ChangeQueueFollowsEmittersComingAndGoing) {
    const int file = openEffect(folder, "fx.ptc", kEffects);
    ASSERT_GE(file, 1) << Magic_GetLastError();
    int a = Magic_LoadEmitter(file, "a"), b = Magic_LoadEmitter(file, "b"), c = Magic_LoadEmitter(file, "c"),
        d = Magic_LoadEmitter(file, "d");
    // The steps below capture these by reference: one step stores the handle of a duplicate and a
    // later one unloads it.
    int copyOfA = 0, copyOfD = 0;
    EXPECT_TRUE(drain().empty()); // loading alone places nothing

    struct Step {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> changes;
    };
    // The steps form one story and must run in this order, as each starts from the atlases and
    // handles the one before it left.
    const std::vector<Step> steps = {
        {"two emitters into one new atlas, tall textures first, each texture once",
         [&] {
             // Tall first holds within an emitter: big.png (200 high) comes before small.png (50)
             // in emitter a, while mid.png (100) of emitter b comes after both.
             place({a, b});
         },
         {"create 0 1024x1024", "load 0 big.png 300x200", "load 0 small.png 50x50",
          "load 0 mid.png 100x100"}},
        {"placing again changes nothing",
         [&] {
             place({a, b});
         },
         {}},
        {"a duplicate shares its source's textures",
         [&] {
             copyOfA = Magic_DuplicateEmitter(a);
             place({copyOfA});
         },
         {}},
        {"the source goes, the duplicate still holds them", [&] { Magic_UnloadEmitter(a); }, {}},
        {"the last user goes: its rectangles are cleaned",
         [&] { Magic_UnloadEmitter(copyOfA); },
         {"clean 0 300x200", "clean 0 50x50"}},
        {"the freed space is used again", [&] { place({c}); }, {"load 0 small.png 50x50"}},
        {"too big at scale 1: smaller, in an atlas of its own",
         [&] { place({d}); },
         {"create 1 1024x1024", "load 1 huge.png 1000x1000"}},
        {"an atlas left empty is deleted and the later ones move down",
         [&] {
             // Emitters b and c are the last users of atlas 0. When both are gone it is deleted
             // and atlas 1 becomes atlas 0, so whoever keeps pictures by number must move the
             // later ones down on a delete.
             EXPECT_EQ(atlasOf(d), 1);
             Magic_UnloadEmitter(b);
             Magic_UnloadEmitter(c);
             EXPECT_EQ(atlasOf(d), 0);
         },
         {"clean 0 100x100", "clean 0 50x50", "delete 0"}},
        {"the moved atlas goes as well",
         [&] {
             // The duplicate is never placed itself, yet it holds the texture when d goes. The
             // single clean therefore belongs to the second unload, and it names atlas 0, the
             // number after the move.
             copyOfD = Magic_DuplicateEmitter(d);
             Magic_UnloadEmitter(d);
             Magic_UnloadEmitter(copyOfD);
         },
         {"clean 0 1000x1000", "delete 0"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        // Draining after each step also empties the queue for the next one, so a change is counted
        // for the step that caused it.
        EXPECT_EQ(drain(), step.changes);
    }

    // The rectangles of one atlas never overlap and stay inside it.
    for (size_t i = 0; i < loads.size(); ++i) {
        const Rect& r = loads[i].rect;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 1024);
        EXPECT_LE(r.y + r.height, 1024);
    }
    // The first three loads come from the first step and lie in atlas 0 at the same time. Later
    // loads are not compared with them, since they may reuse freed space or lie in another atlas.
    const Rect& big = loads[0].rect;
    const Rect& small = loads[1].rect;
    const Rect& mid = loads[2].rect;
    auto apart = [](const Rect& p, const Rect& q) {
        // The strict comparison asks for at least one free pixel: after a rectangle from 0 with
        // width 300, a neighbour at 300 fails and one at 301 passes. A gap along one axis is
        // enough.
        return p.x + p.width < q.x || q.x + q.width < p.x || p.y + p.height < q.y || q.y + q.height < p.y;
    };
    EXPECT_TRUE(apart(big, small)); // with the gap of one pixel between them
    EXPECT_TRUE(apart(big, mid));
    EXPECT_TRUE(apart(small, mid));
}

TEST_F(MagicAtlasTest, StartingScaleEmbeddedDataAndUnusableSizes) {
    const int file = openEffect(folder, "fx.ptc", kEffects);
    const int e = Magic_LoadEmitter(file, "e"), b = Magic_LoadEmitter(file, "b"),
              d = Magic_LoadEmitter(file, "d");
    Magic_SetStartingScaleForAtlas(0.5f);
    place({e, b});
    // The starting scale of 0.5 halves both textures, 4 to 2 and 100 to 50, although they would
    // fit at full size.
    EXPECT_EQ(drain(), (std::vector<std::string>{"create 0 1024x1024", "load 0 inline.png 2x2",
                                                 "load 0 mid.png 50x50"}));
    // The embedded bytes arrive unchanged even though the place is only 2x2, so scaling the
    // picture is left to the caller.
    EXPECT_EQ(embedded, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));

    // Without a scale step a texture that does not fit gets no place and draws nothing.
    Magic_SetStartingScaleForAtlas(1.0f);
    // The scale has to be back at 1 for this: at 0.5, huge.png would take 1000 pixels and fit.
    // With a step of 0 the scale cannot go down, so the texture stays out and the emitter reports
    // atlas -1.
    Magic_CreateAtlasesForEmitters(1024, 1024, 1, &d, 1, 0.0f);
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(atlasOf(d), -1);
    // Nonsense sizes and counts are ignored.
    Magic_CreateAtlasesForEmitters(0, 1024, 1, &d, 1, 0.1f);
    Magic_CreateAtlasesForEmitters(1 << 20, 1024, 1, &d, 1, 0.1f);
    Magic_CreateAtlasesForEmitters(1024, 1024, -3, &d, 1, 0.1f);
    Magic_CreateAtlasesForEmitters(1024, 1024, 1, nullptr, 1, 0.1f);
    EXPECT_TRUE(drain().empty());
}

TEST_F(MagicAtlasTest, ReloadQueuesTheTexturesOfEmittersFromOpenFilesOnly) {
    const int file = openEffect(folder, "fx.ptc", kEffects);
    const int b = Magic_LoadEmitter(file, "b");
    const int c = Magic_LoadEmitter(file, "c");
    place({b});
    // Throws away the create and the first load of mid.png, so the next list shows only what the
    // reload queues.
    drain();
    // After a lost device: unplaced emitters are placed, placed ones loaded again.
    Magic_CreateAtlases(1024, 1024, 1, 0.1f);
    EXPECT_EQ(drain(), (std::vector<std::string>{"load 0 mid.png 100x100", "load 0 small.png 50x50"}));
    // Closing the file does not unload b and c, but the reload passes over them from now on.
    Magic_CloseFile(file);
    Magic_CreateAtlases(1024, 1024, 1, 0.1f);
    EXPECT_TRUE(drain().empty());
    (void)c;
}

TEST_F(MagicAtlasTest, PreparedAtlasesAreCreatedOnceAndGiveRegionCoordinates) {
    const std::string fixed =
        "particle-effects 1\n"
        "atlas sheet.png 256 128\n"
        "emitter one\n particle p\n  region sheet.png 64 32 32 16\n  burst 1\n end\nend\n"
        "emitter two\n particle p\n  region sheet.png 0 0 8 8\n end\nend\n";
    const int file = openEffect(folder, "sheet.ptc", fixed);
    ASSERT_GE(file, 1) << Magic_GetLastError();
    EXPECT_EQ(Magic_GetStaticAtlasCount(file), 1);
    EXPECT_TRUE(Magic_HasTextures(file));
    const int one = Magic_LoadEmitter(file, "one");
    Magic_LoadEmitter(file, "two");
    // The atlas is queued when an emitter is loaded, without any call to place, and only once
    // although two emitters use it.
    EXPECT_EQ(drain(), (std::vector<std::string>{"create 0 sheet.png 256x128"}));
    place({one});
    EXPECT_TRUE(drain().empty());

    Magic_Update(one, 1.0);
    const auto stream = vertexStream(one);
    ASSERT_EQ(stream.size(), 1u);
    // Texture coordinates are the region divided by the atlas size: 64/256 and 32/128 both give
    // 0.25. The opposite corner lies at 96 and 48, and 96/256 and 48/128 both give 0.375.
    EXPECT_FLOAT_EQ(stream[0].corners[0].u, 0.25f);
    EXPECT_FLOAT_EQ(stream[0].corners[0].v, 0.25f);
    EXPECT_FLOAT_EQ(stream[0].corners[2].u, 0.375f);
    EXPECT_FLOAT_EQ(stream[0].corners[2].v, 0.375f);
    // Prepared atlases stay when their emitters go.
    Magic_UnloadEmitter(one);
    EXPECT_TRUE(drain().empty());
}

} // namespace
} // namespace particletest

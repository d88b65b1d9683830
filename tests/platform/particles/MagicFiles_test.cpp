// The library's files and handles: opening and refusing files, the folder walk with its
// positions per level, loading emitters by name, handles that stay small and are reused, and
// the text conversions.
#include <gtest/gtest.h>

#include "support/ParticleEffects.h"

#include <set>
#include <string>
#include <vector>

namespace particletest {
namespace {

// The tree shared by the walk, loading and handle tests. At the root stand first, weather and
// last; weather holds rain, storm and snow; storm holds lightning. Both folders have a sibling
// after them, so a walk that lost its place on the way back up would miss snow or last. The tests
// expect exactly this order, so moving or adding an entry changes their lists.
const char* const kTree = "particle-effects 1\n"
                          "texture dot.png 8 8\n"
                          "emitter first\n particle p\n  texture dot.png\n end\nend\n"
                          "folder weather\n"
                          "  emitter rain\n   particle p\n    texture dot.png\n   end\n  end\n"
                          "  folder storm\n"
                          "    emitter lightning\n     particle p\n      texture dot.png\n     end\n    end\n"
                          "  end\n"
                          "  emitter snow\n   particle p\n    texture dot.png\n   end\n  end\n"
                          "end\n"
                          "emitter last\n particle p\n  texture dot.png\n end\nend\n";

class MagicFilesTest : public LibraryTest {};

// The walk the wrapper does: each folder's entries, going down into folders as they come.
void walk(int file, const std::string& folder, std::vector<std::string>& seen) {
    // A failed ASSERT returns from this call only; the level above goes on with its own loop.
    ASSERT_EQ(Magic_SetCurrentFolder(file, folder.c_str()), MAGIC_SUCCESS) << folder;
    // Each level has its own entry, so going down does not overwrite the one the outer loop still
    // passes to Magic_FindNext.
    MagicFolderEntry entry{};
    for (const char* name = Magic_FindFirst(file, &entry, MAGIC_FIND_ALL); name != nullptr;
         name = Magic_FindNext(file, &entry)) {
        // Copied so that nothing here depends on how long the returned pointer stays valid during
        // the nested search.
        const std::string kept = name;
        seen.push_back((entry.isEmitter ? "emitter " : "folder ") + kept + " @" +
                       std::to_string(entry.level));
        if (!entry.isEmitter)
            walk(file, kept, seen);
    }
    // Back to the parent, so that the caller's next Magic_FindNext goes on in its own folder. The
    // outermost call is already at the root, where ".." is refused, so the result is not checked.
    Magic_SetCurrentFolder(file, "..");
}

TEST_F(MagicFilesTest, FolderWalkKeepsItsPlaceOnEveryLevel) {
    const int file = openEffect(folder, "tree.ptc", kTree);
    ASSERT_GE(file, 1) << Magic_GetLastError();
    std::vector<std::string> seen;
    walk(file, "", seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"emitter first @0", "folder weather @0", "emitter rain @1",
                                              "folder storm @1", "emitter lightning @2", "emitter snow @1",
                                              "emitter last @0"}));

    // Search modes pick folders or emitters only.
    ASSERT_EQ(Magic_SetCurrentFolder(file, "weather"), MAGIC_SUCCESS);
    MagicFolderEntry entry{};
    // A search stays on its own level and skips the other sort: rain is passed over, and lightning
    // inside storm is not reported.
    const char* name = Magic_FindFirst(file, &entry, MAGIC_FIND_FOLDERS);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "storm");
    EXPECT_EQ(entry.searchMode, MAGIC_FIND_FOLDERS);
    EXPECT_EQ(entry.file, file);
    EXPECT_EQ(Magic_FindNext(file, &entry), nullptr);
    std::vector<std::string> emitters;
    // The entry whose search has just run out can start a new one, in another mode.
    for (name = Magic_FindFirst(file, &entry, MAGIC_FIND_EMITTERS); name; name = Magic_FindNext(file, &entry))
        emitters.push_back(name);
    EXPECT_EQ(emitters, (std::vector<std::string>{"rain", "snow"}));

    // Folder changes that fail leave the current folder as it was.
    EXPECT_EQ(Magic_SetCurrentFolder(file, "nowhere"), MAGIC_ERROR);
    // From weather this goes down to storm, up to weather, up to the root and then one step too
    // far. The whole path is refused, and the steps that would have worked are not kept.
    EXPECT_EQ(Magic_SetCurrentFolder(file, "storm/../../.."), MAGIC_ERROR);
    // The first entry tells which folder is current: rain means weather, lightning means storm,
    // first means the root.
    EXPECT_STREQ(Magic_FindFirst(file, &entry, MAGIC_FIND_ALL), "rain");
    EXPECT_EQ(Magic_SetCurrentFolder(file, "storm"), MAGIC_SUCCESS);
    EXPECT_STREQ(Magic_FindFirst(file, &entry, MAGIC_FIND_ALL), "lightning");
    // An empty name leads to the root from any depth, here from weather/storm.
    EXPECT_EQ(Magic_SetCurrentFolder(file, ""), MAGIC_SUCCESS);
    EXPECT_STREQ(Magic_FindFirst(file, &entry, MAGIC_FIND_ALL), "first");
    EXPECT_EQ(Magic_SetCurrentFolder(file, ".."), MAGIC_ERROR);
}

TEST_F(MagicFilesTest, EmittersLoadByNameFromTheCurrentFolderOrByPath) {
    const int file = openEffect(folder, "tree.ptc", kTree);
    ASSERT_GE(file, 1);
    EXPECT_EQ(Magic_LoadEmitter(file, "rain"), 0); // not in the root
    const int last = Magic_LoadEmitter(file, "last");
    // Loading by path does not move the current folder: weather is still found from the root
    // below.
    const int lightning = Magic_LoadEmitter(file, "weather/storm/lightning");
    ASSERT_NE(last, 0);
    ASSERT_NE(lightning, 0);
    EXPECT_STREQ(Magic_GetEmitterName(lightning), "lightning");
    ASSERT_EQ(Magic_SetCurrentFolder(file, "weather"), MAGIC_SUCCESS);
    EXPECT_NE(Magic_LoadEmitter(file, "rain"), 0);
    EXPECT_NE(Magic_LoadEmitter(file, "storm/lightning"), 0);
    EXPECT_EQ(Magic_LoadEmitter(file, "storm"), 0); // a folder, not an emitter
    EXPECT_EQ(Magic_LoadEmitter(file, ""), 0);
    EXPECT_EQ(Magic_LoadEmitter(file, nullptr), 0);
    EXPECT_EQ(Magic_LoadEmitter(file + 1, "last"), 0);

    EXPECT_STREQ(Magic_GetFileName(file), "tree.ptc");
    EXPECT_TRUE(Magic_HasTextures(file));
    EXPECT_EQ(Magic_GetStaticAtlasCount(file), 0);

    // Emitters outlive their file.
    EXPECT_EQ(Magic_CloseFile(file), MAGIC_SUCCESS);
    // The handle is already free, so closing it twice is an error.
    EXPECT_EQ(Magic_CloseFile(file), MAGIC_ERROR);
    EXPECT_EQ(Magic_GetFileName(file), nullptr);
    EXPECT_STREQ(Magic_GetEmitterName(last), "last");
    EXPECT_TRUE(Magic_Update(last, 16.0));
}

TEST_F(MagicFilesTest, HandlesAreSmallDenseAndReused) {
    const int file = openEffect(folder, "tree.ptc", kTree);
    // The exact numbers in this test need a library with nothing open or loaded at its start.
    ASSERT_EQ(file, 1);
    std::vector<int> handles;
    for (const char* name : {"first", "last", "weather/rain", "weather/snow"})
        handles.push_back(Magic_LoadEmitter(file, name));
    EXPECT_EQ(handles, (std::vector<int>{1, 2, 3, 4}));
    Magic_UnloadEmitter(2);
    EXPECT_EQ(Magic_GetEmitterName(2), nullptr);
    // The lowest free number is taken first: 2 fills the gap, and with 1 to 4 in use again the
    // next load gets 5.
    EXPECT_EQ(Magic_DuplicateEmitter(1), 2);
    EXPECT_EQ(Magic_LoadEmitter(file, "last"), 5);

    // Duplicates share the identity of their source; every load is a new identity.
    EXPECT_EQ(Magic_GetEmitterID(2), Magic_GetEmitterID(1));
    EXPECT_NE(Magic_GetEmitterID(5), Magic_GetEmitterID(1));
    EXPECT_NE(Magic_GetEmitterID(1), 0);
    EXPECT_EQ(Magic_GetEmitterID(99), 0);

    // File handles too.
    const int second = openEffect(folder, "b.ptc", kTree);
    EXPECT_EQ(second, 2);
    // Handle 2 stays open, so the next file getting 1 shows that the gap is filled rather than 3
    // handed out.
    Magic_CloseFile(file);
    EXPECT_EQ(openEffect(folder, "c.ptc", kTree), 1);
    Magic_CloseAllFiles();
    EXPECT_EQ(openEffect(folder, "d.ptc", kTree), 1);
}

TEST_F(MagicFilesTest, FilesThatCannotBeReadAreRefusedWithAReason) {
    folder.write("broken.ptc", "particle-effects 1\nemitter e\n");
    // Written only so that the folder sub exists for the case that tries to open a folder.
    folder.write("sub/.keep", "");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {folder.file("missing.ptc"), "no such file"},
        {folder.file("sub"), "not a regular file"},
        {folder.file("broken.ptc"), "broken.ptc:2: \"emitter e\" has no \"end\""},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Valid handles start at 1, so any smaller value counts as a refusal.
        EXPECT_LT(Magic_OpenFile(c.path.c_str()), 1);
        EXPECT_NE(std::string(Magic_GetLastError()).find(c.reason), std::string::npos)
            << Magic_GetLastError();
    }
    EXPECT_LT(Magic_OpenFile(nullptr), 1);
    // A success clears the reason; names are found whatever their case and separators.
    folder.write("Good.PTC", effect("", ""));
    // Differs from the written name in case, and below in its separators too.
    std::string path = folder.file("good.ptc");
    for (char& c : path)
        if (c == '/')
            c = '\\';
    EXPECT_GE(Magic_OpenFile(path.c_str()), 1) << Magic_GetLastError();
    // The refusals above left a reason behind, so an empty text shows that the success removed it.
    EXPECT_STREQ(Magic_GetLastError(), "");
}

TEST_F(MagicFilesTest, UnknownHandlesGiveNeutralResults) {
    // Starts away from zero, so the zero below must come from the call. The list and the vertices
    // further down are prefilled for the same reason.
    MagicPosition position{3, 4};
    Magic_GetEmitterPosition(7, &position);
    EXPECT_EQ(position.x, 0.0f);
    Magic_SetEmitterPosition(7, &position);
    const float angle = 5;
    Magic_SetEmitterDirection(-1, &angle);
    EXPECT_FALSE(Magic_Update(7, 10));
    EXPECT_FALSE(Magic_InInterval(7));
    EXPECT_FALSE(Magic_EmitterToInterval1(7, 1, nullptr));
    EXPECT_EQ(Magic_DuplicateEmitter(0), 0);
    Magic_UnloadEmitter(12345);
    EXPECT_EQ(Magic_FindFirst(3, nullptr, MAGIC_FIND_ALL), nullptr);
    EXPECT_EQ(Magic_SetCurrentFolder(0, ""), MAGIC_ERROR);
    MagicRenderedList list{5, 5, 1, {}};
    EXPECT_EQ(Magic_CreateFirstRenderedParticlesList(7, &list), 0);
    EXPECT_EQ(list.count, 0);
    MagicParticleVertices v{};
    v.color = 1;
    Magic_GetNextParticleVertexes(&v);
    EXPECT_EQ(v.color, 0u);
    MagicAtlasChange change{};
    // With no change waiting the answer is MAGIC_SUCCESS, which ends a loop that runs while it
    // gets MAGIC_CHANGE_WRITTEN.
    EXPECT_EQ(Magic_GetNextAtlasChange(&change), MAGIC_SUCCESS);
}

TEST_F(MagicFilesTest, TextConversionsRoundTrip) {
    // One character for each UTF-8 length from one to four bytes. The last is a surrogate pair:
    // 0xD83D and 0xDE00 together make U+1F600, which must become the four bytes F0 9F 98 80 and
    // not two sequences of three.
    const char16_t wide[] = {u'a', 0x00E9, 0x4E2D, 0xD83D, 0xDE00, 0};
    const std::string narrow = Magic_UTF16to8(wide);
    EXPECT_EQ(narrow, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(std::u16string(Magic_UTF8to16(narrow.c_str())), std::u16string(wide));
    // Null gives null, not an empty text, so a caller must check before building a string from the
    // result.
    EXPECT_EQ(Magic_UTF16to8(nullptr), nullptr);
    EXPECT_EQ(Magic_UTF8to16(nullptr), nullptr);
}

} // namespace
} // namespace particletest

#pragma once
// Effect files for the particle tests: texts made from a few keys, written to a private
// folder and opened with the library, and the vertex stream an emitter hands out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/particles/Magic.h"
#include "support/TempFolder.h"

namespace particletest {

// A file with one texture "dot.png" (8 x 8) and one emitter "name" holding one particle kind.
inline std::string effect(const std::string& emitterKeys, const std::string& particleKeys,
                          const std::string& name = "spray") {
    return "particle-effects 1\n"
           "texture dot.png 8 8\n"
           "emitter " +
           name + "\n" + emitterKeys + "\nparticle p\ntexture dot.png\n" + particleKeys + "\nend\nend\n";
}

// Writes the text and opens it; the file handle (below 1 when refused).
inline int openEffect(const testsupport::TempFolder& folder, const std::string& fileName,
                      const std::string& text) {
    return Magic_OpenFile(folder.write(fileName, text).c_str());
}

// Opens the text and loads its emitter of that name; 0 when either fails.
inline int loadEmitter(const testsupport::TempFolder& folder, const std::string& text,
                       const std::string& emitter = "spray", const std::string& fileName = "test.ptc") {
    const int file = openEffect(folder, fileName, text);
    EXPECT_GE(file, 1) << Magic_GetLastError();
    return file >= 1 ? Magic_LoadEmitter(file, emitter.c_str()) : 0;
}

// Every particle of every list, in the order the library hands them out.
inline std::vector<MagicParticleVertices> vertexStream(int emitter) {
    std::vector<MagicParticleVertices> out;
    MagicRenderedList list{};
    Magic_CreateFirstRenderedParticlesList(emitter, &list);
    while (list.count > 0) {
        for (int i = 0; i < list.count; ++i) {
            MagicParticleVertices v{};
            Magic_GetNextParticleVertexes(&v);
            out.push_back(v);
        }
        Magic_CreateNextRenderedParticlesList(&list);
    }
    return out;
}

inline bool sameStream(const std::vector<MagicParticleVertices>& a,
                       const std::vector<MagicParticleVertices>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(MagicParticleVertices)) == 0);
}

// Every test starts from an empty library and leaves one.
class LibraryTest : public ::testing::Test {
protected:
    LibraryTest() { Magic_DestroyAll(); }
    ~LibraryTest() override { Magic_DestroyAll(); }

    testsupport::TempFolder folder;
};

} // namespace particletest

// What the driver's version, extension strings and entry points switch on.
#include "engine/window/ZGLExtensionProbe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Entry points the fake driver has; a name not listed is missing.
std::set<std::string>& present() {
    // One set shared by the tests and lookup, created on first use. Its contents outlive a test,
    // so each test assigns the full list before probing.
    static std::set<std::string> names;
    return names;
}

// Its address stands for a found entry point; what matters is that it is not null.
void stub() {}

// A plain function cannot capture a test's data, so it reads the shared set. Found names all yield
// the same address, which is why the tests compare entries with nullptr and not with one another.
Platform::GL::Proc lookup(const char* name) {
    return present().count(name) != 0 ? &stub : nullptr;
}

// The full driver, grouped by capability: swap control, three names for multitexture, four for
// buffers, five for programs, then pixel format and pbuffers. Tests copy it and erase from the
// copy, leaving this list intact.
const std::set<std::string> kAllEntryPoints = {"wglSwapIntervalEXT",
                                               "glMultiTexCoord2fARB",
                                               "glActiveTextureARB",
                                               "glClientActiveTextureARB",
                                               "glGenBuffersARB",
                                               "glBindBufferARB",
                                               "glBufferDataARB",
                                               "glDeleteBuffersARB",
                                               "glProgramStringARB",
                                               "glBindProgramARB",
                                               "glGenProgramsARB",
                                               "glDeleteProgramsARB",
                                               "glProgramLocalParameter4fARB",
                                               "wglChoosePixelFormatARB",
                                               "wglCreatePbufferARB",
                                               "wglGetPbufferDCARB",
                                               "wglReleasePbufferDCARB",
                                               "wglDestroyPbufferARB",
                                               "wglBindTexImageARB",
                                               "wglReleaseTexImageARB",
                                               "wglQueryPbufferARB"};

// Adjacent literals are joined, so the space before the closing quote is needed to keep the last
// name of one line apart from the first of the next.
const char* const kAllGl = "GL_ARB_multitexture GL_NV_texture_rectangle GL_ARB_vertex_buffer_object "
                           "GL_ARB_shading_language_100 GL_ARB_shader_objects GL_EXT_texture_edge_clamp";
const char* const kAllWgl = "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_pbuffer "
                            "WGL_ARB_render_texture WGL_EXT_swap_control";

// A capability is on when its extension is offered and its whole group of entry points is found.
// Rows that remove one name expect just that group's flag to drop: without glBufferDataARB, vertex
// buffers go off while multitexture, shaders and render targets stay on.
TEST(ZGLExtensionProbe, CapabilitiesNeedTheirExtensionAndEveryEntryPoint) {
    struct Case {
        const char* name;
        double version;
        const char* gl;
        // May be null, standing for a driver that offers no WGL string; the probe must accept
        // that.
        const char* wgl;
        const char* missingEntryPoint;
        // Rows fill these by position, so reordering them would silently change what each row
        // expects.
        bool nonSquare, swap, multitexture, vbo, shaders, targets;
        // 2 for version 1.2 or later or the EXT name, 1 for the SGIS name alone, 0 for none. With
        // both names at version 1.1 the EXT one wins and gives 2.
        int clamp;
    } cases[] = {
        {"everything", 1.5, kAllGl, kAllWgl, "", true, true, true, true, true, true, 2},
        {"nothing offered", 1.1, "", nullptr, "", false, false, false, false, false, false, 0},
        // The swap-control name is found inside the WGL one, as a plain substring.
        {"swap control only in the WGL string", 1.1, "", "WGL_EXT_swap_control", "", false, true, false,
         false, false, false, 0},
        {"rectangle textures by the EXT name", 1.1, "GL_EXT_texture_rectangle", nullptr, "", true, false,
         false, false, false, false, 0},
        {"one multitexture entry point missing", 1.5, kAllGl, kAllWgl, "glClientActiveTextureARB", true, true,
         false, true, true, true, 2},
        {"one buffer entry point missing", 1.5, kAllGl, kAllWgl, "glBufferDataARB", true, true, true, false,
         true, true, 2},
        {"one program entry point missing", 1.5, kAllGl, kAllWgl, "glProgramLocalParameter4fARB", true, true,
         true, true, false, true, 2},
        {"one pbuffer entry point missing", 1.5, kAllGl, kAllWgl, "wglQueryPbufferARB", true, true, true,
         true, true, false, 2},
        {"swap interval missing", 1.5, kAllGl, kAllWgl, "wglSwapIntervalEXT", true, false, true, true, true,
         true, 2},
        // Pbuffers are WGL extensions: the GL string does not count for them.
        {"pbuffer names in the GL string", 1.5, "WGL_ARB_pbuffer WGL_ARB_render_texture WGL_ARB_pixel_format",
         nullptr, "", false, false, false, false, false, false, 2},
        {"shader objects without the language", 1.5, "GL_ARB_shader_objects", nullptr, "", false, false,
         false, false, false, false, 2},
        {"clamp to edge from version 1.2", 1.2, "", nullptr, "", false, false, false, false, false, false, 2},
        {"clamp to edge through the SGIS name", 1.1, "GL_SGIS_texture_edge_clamp", nullptr, "", false, false,
         false, false, false, false, 1},
        {"clamp to edge through the EXT name", 1.1, "GL_EXT_texture_edge_clamp GL_SGIS_texture_edge_clamp",
         nullptr, "", false, false, false, false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the full list undoes the previous row's erasure.
        present() = kAllEntryPoints;
        present().erase(c.missingEntryPoint);
        // Fresh for each row, so pointers found in an earlier row cannot carry over.
        ZGLEntryPoints entries;
        const ZGLExtensionProbe p = ZGLExtensionProbe::run(c.version, c.gl, c.wgl, &lookup, entries);
        EXPECT_EQ(p.nonSquareTextures, c.nonSquare);
        EXPECT_EQ(p.swapControl, c.swap);
        EXPECT_EQ(p.multitexture, c.multitexture);
        EXPECT_EQ(p.vertexBuffers, c.vbo);
        EXPECT_EQ(p.pixelShaders, c.shaders);
        EXPECT_EQ(p.renderTargets, c.targets);
        EXPECT_EQ(p.clampToEdge, c.clamp);
    }
}

// Three of the four buffer functions are still found here, yet the probe clears them too. A
// non-null pointer in this group therefore means that the other three are present as well.
TEST(ZGLExtensionProbe, AMissingBufferEntryPointTakesTheWholeGroupAway) {
    present() = kAllEntryPoints;
    present().erase("glDeleteBuffersARB");
    ZGLEntryPoints entries;
    // The returned flags are ignored; this test looks at the pointers left in entries.
    ZGLExtensionProbe::run(1.5, kAllGl, kAllWgl, &lookup, entries);
    EXPECT_EQ(entries.genBuffers, nullptr);
    EXPECT_EQ(entries.bindBuffer, nullptr);
    EXPECT_EQ(entries.bufferData, nullptr);
    EXPECT_EQ(entries.deleteBuffers, nullptr);
    // Other groups keep what they found.
    EXPECT_NE(entries.activeTexture, nullptr);
    // Groups are judged separately, so the missing buffer function leaves the pbuffer pointers in
    // place.
    EXPECT_NE(entries.createPbuffer, nullptr);
}

TEST(ZGLExtensionProbe, VersionStringsReadAsDecimalNumbers) {
    // No version string counts as 1.0, which is below the 1.2 that turns on clamp to edge by
    // version.
    EXPECT_DOUBLE_EQ(ZGLExtensionProbe::parseVersion(nullptr), 1.0);
    EXPECT_DOUBLE_EQ(ZGLExtensionProbe::parseVersion(""), 1.0);
    EXPECT_DOUBLE_EQ(ZGLExtensionProbe::parseVersion("1.2"), 1.2);
    // Reading stops at the first character that cannot continue the number, here the space after
    // 4.5.
    EXPECT_DOUBLE_EQ(ZGLExtensionProbe::parseVersion("4.5 (Compatibility Profile) Mesa 22.3.6"), 4.5);
    // A second point ends the number too: "2.1.2" gives 2.1 and the last part is dropped.
    EXPECT_DOUBLE_EQ(ZGLExtensionProbe::parseVersion("2.1.2 NVIDIA"), 2.1);
}

} // namespace

#pragma once
// What the OpenGL driver offers the back end: the driver's version number and extension
// strings are searched as plain substrings, the entry points of each capability are fetched,
// and a capability is on only when every entry point it needs is there.
#include "engine/window/ZGLEntryPoints.h"

struct ZGLExtensionProbe {
    // Clamp-to-edge modes (only traced).
    static constexpr int kNoClampToEdge = 0;
    static constexpr int kClampToEdgeSgis = 1;
    static constexpr int kClampToEdge = 2;

    bool nonSquareTextures = false;
    bool swapControl = false;
    bool multitexture = false;
    int clampToEdge = kNoClampToEdge;
    bool vertexBuffers = false;
    bool pixelShaders = false;
    bool renderTargets = false;

    using Lookup = Platform::GL::Proc (*)(const char* name);

    // Probes the strings (the WGL one may be null) and fills the entry points; those of a
    // missing vertex-buffer entry point's group are all set to null.
    static ZGLExtensionProbe run(double version, const char* glExtensions, const char* wglExtensions,
                                 Lookup lookup, ZGLEntryPoints& entries);

    // The version string read as a decimal number; 1.0 when there is none.
    static double parseVersion(const char* text);
};

#pragma once
// Process-wide state of the particle wrapper; main thread only.
#include "framework/graphics/TexturedVertex.h"
#include "framework/particles/MP_StringW.h"

class MP_Manager;
class MP_Device;

// Set by their constructors, cleared by their destructors.
extern MP_Manager* gParticleManager;
extern MP_Device* gParticleDevice;
// Particles drawn since the game last reset it (it does every frame).
extern int gParticlesDrawn;
// Names of copy files: the private temporary folder, this prefix, then the counter. The prefix
// grows by a random digit whenever a name is taken by something that cannot be removed.
extern MP_StringW gParticleTempPrefix;
extern int gParticleCopyCounter;

// The triangles of particles waiting to be drawn, shared by all atlases.
constexpr int kParticleBufferTriangles = 500;
extern Ruba::TexturedVertex gParticleVertexBuffer[kParticleBufferTriangles * 3];
extern int gParticleTriangleCount;

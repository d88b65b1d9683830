/*
 * Defines the wrapper's shared state; the buffer holds three vertices per triangle, 1500 in all.
 */
#include "framework/particles/ParticleGlobals.h"

MP_Manager* gParticleManager = nullptr;
MP_Device* gParticleDevice = nullptr;
int gParticlesDrawn = 0;
MP_StringW gParticleTempPrefix(u"mp");
int gParticleCopyCounter = 0;
Ruba::TexturedVertex gParticleVertexBuffer[kParticleBufferTriangles * 3];
int gParticleTriangleCount = 0;

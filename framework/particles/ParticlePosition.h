#pragma once
// The position of a particle emitter as the game passes it: the library knows only x and y,
// z is a depth the game keeps with the emitter.
struct ParticlePosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

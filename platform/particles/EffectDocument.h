#pragma once
// One effect file as read: its textures, prepared atlas pictures, folder tree and emitter
// definitions. Read once and shared, unchanged, by every emitter loaded from it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Particles {

// Curves over a particle's life are sampled at this many even steps.
constexpr int kLifeSteps = 256;

struct EffectTexture {
    std::string name; // bare file name with a 3-letter extension
    int width = 0;    // size of its rectangle in an atlas at scale 1
    int height = 0;
    std::shared_ptr<const std::vector<uint8_t>> data; // embedded picture file; null when loaded by name
};

// An atlas picture the author prepared; particle types then name rectangles of it.
struct EffectAtlas {
    std::string name;
    int width = 0;
    int height = 0;
};

enum class EmitterShape { Point, Line, Rectangle, Circle };

struct EffectParticleType {
    std::string name;
    int texture = -1;     // index into the file's textures, or -1 with a region
    int regionAtlas = -1; // index into the file's prepared atlases
    int regionX = 0, regionY = 0, regionWidth = 0, regionHeight = 0;
    bool additive = false;
    int burst = 0;                                   // particles at the start of a pass
    float rate = 0.0f;                               // particles per second
    int maxAlive = 1000;                             // no new particle while this many live
    float life = 1000.0f, lifeSpread = 0.0f;         // milliseconds
    float speed = 0.0f, speedSpread = 0.0f;          // pixels per second
    float direction = 90.0f, directionSpread = 0.0f; // degrees
    float size = 16.0f, sizeSpread = 0.0f;           // pixels
    float spin = 0.0f, spinSpread = 0.0f;            // degrees per second
    float angle = 0.0f, angleSpread = 0.0f;          // degrees at birth
    float gravityX = 0.0f, gravityY = 0.0f;          // pixels per second squared
    float windX = 0.0f, windY = 0.0f;                // pixels per second
    std::array<uint32_t, kLifeSteps> colors{};       // 0xAARRGGBB over the life
    std::array<float, kLifeSteps> sizes{};           // size factor over the life
};

struct EffectEmitter {
    std::string name;
    std::string path; // folders and name joined with '/'
    uint32_t seed = 0;
    double duration = 1000.0; // milliseconds of emission in one pass
    double prewarm = 0.0;     // start of interval 1: time run before the emitter is first shown
    bool loop = false;
    double fps = 60.0; // update rate when interpolation is off
    EmitterShape shape = EmitterShape::Point;
    float shapeWidth = 0.0f; // line length, rectangle width, circle radius
    float shapeHeight = 0.0f;
    float x = 0.0f, y = 0.0f;
    float direction = 0.0f;
    bool interpolation = true;
    int positionMode = 0;  // 1: particles move with the emitter
    int directionMode = 0; // 1: particles turn with the emitter
    std::vector<EffectParticleType> types;
    uint64_t fingerprint = 0; // identifies this definition in copy files
};

struct EffectFolderEntry {
    bool isEmitter = false;
    int index = 0; // into the document's folders or emitters
};

struct EffectFolder {
    std::string name;
    int parent = -1;
    std::vector<EffectFolderEntry> entries;
};

struct EffectDocument {
    std::string fileName;              // the file's own name without folders
    std::vector<EffectFolder> folders; // the root first
    std::vector<EffectEmitter> emitters;
    std::vector<EffectTexture> textures;
    std::vector<EffectAtlas> atlases;
};

} // namespace Platform::Particles

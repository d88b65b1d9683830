#pragma once
// The texture atlases of the library and the queue of changes the caller applies to its own
// copies of them (create, delete, load a texture, clean a rectangle). The library decides where
// every texture goes; the caller owns the pictures. All textures of one emitter identity go
// into one atlas; when they do not fit into an empty atlas they are tried again at a smaller
// scale. Atlases are numbered in creation order and a deleted atlas moves the later ones down,
// both here and, as it applies the queued changes in order, in the caller's list.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/EffectDocument.h"
#include "platform/particles/EmitterPlacement.h"
#include "platform/particles/GuillotinePacker.h"
#include "platform/particles/Magic.h"

namespace Platform::Particles {

class AtlasBook {
public:
    static constexpr int kMaxAtlasSide = 16384;
    static constexpr int kMaxGap = 64;
    static constexpr int kMaxScaleTries = 1000;

    void setClever(bool clever) { clever_ = clever; }
    void setStartingScale(float scale);

    // Gives an emitter identity a place for its textures (nothing when it has one).
    void place(int id, const std::shared_ptr<const EffectDocument>& document, const EffectEmitter& emitter,
               int width, int height, int gap, float scaleStep);
    // An emitter of a file with prepared atlases: the atlas is created on first use.
    void placePrepared(int id, const std::shared_ptr<const EffectDocument>& document,
                       const EffectEmitter& emitter);
    // Queues the textures of a placed identity to be loaded into their rectangles again.
    void reload(int id);
    // The last emitter of the identity is gone: its rectangles are cleaned and freed, and an
    // atlas left empty is deleted.
    void release(int id);
    const EmitterPlacement* placement(int id) const;
    bool placed(int id) const { return placements_.count(id) != 0; }

    // The oldest queued change; false when none is left. The texts and data it points to stay
    // valid until the next call.
    bool nextChange(MagicAtlasChange& change);

    int atlasCount() const { return static_cast<int>(atlases_.size()); }
    size_t queuedChanges() const { return queue_.size(); }
    void clear();

private:
    struct Atlas {
        int width = 0;
        int height = 0;
        int gap = 0;
        bool prepared = false;
        std::string file;
        GuillotinePacker packer{0, 0};
        int used = 0;
    };
    struct Change {
        int kind = 0;
        int atlas = 0;
        int emitter = 0;
        AtlasRect rect;
        std::string file;
        bool hasFile = false;
        std::shared_ptr<const std::vector<uint8_t>> data;
    };

    bool tryPack(GuillotinePacker& packer, int gap, const std::vector<std::pair<int, int>>& sizes,
                 std::vector<AtlasRect>& taken) const;
    void queueLoad(int atlas, int id, const EffectDocument& document, const PlacedTexture& texture);
    void deleteAtlas(int index);

    bool clever_ = true;
    float startingScale_ = 1.0f;
    std::vector<Atlas> atlases_;
    std::map<int, EmitterPlacement> placements_;
    std::deque<Change> queue_;
    Change current_;
};

} // namespace Platform::Particles

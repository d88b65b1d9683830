/*
 * Packs the textures of particle emitters into shared atlases and records, as a queue of changes,
 * what the renderer has to do to its own textures. Placing an emitter finds or opens an atlas,
 * queues the loads and stores a placement with texture coordinates per particle kind; releasing it
 * queues cleaning and gives the space back. Atlases are known by their index, and deleting one
 * moves the later ones down, so changes must be carried out in the order nextChange hands them
 * out. Prepared atlases come from a finished picture file and are never packed into.
 */
#include "platform/particles/AtlasBook.h"

#include <algorithm>
#include <cmath>

namespace Platform::Particles {

// Zero, negative and non-finite values leave the old scale in place; larger ones are capped, so 20
// becomes 16.
void AtlasBook::setStartingScale(float scale) {
    if (std::isfinite(scale) && scale > 0.0f)
        startingScale_ = std::min(scale, 16.0f);
}

// All or nothing for the caller, but not for the packer: on failure the pictures inserted so far
// remain in it, so callers pass a packer they can throw away. On success taken has one rectangle
// per size, in the same order, with the gap included.
bool AtlasBook::tryPack(GuillotinePacker& packer, int gap, const std::vector<std::pair<int, int>>& sizes,
                        std::vector<AtlasRect>& taken) const {
    taken.clear();
    for (const auto& [w, h] : sizes) {
        AtlasRect rect;
        if (!packer.insert(w + gap, h + gap, rect))
            return false;
        taken.push_back(rect);
    }
    return true;
}

void AtlasBook::place(int id, const std::shared_ptr<const EffectDocument>& document,
                      const EffectEmitter& emitter, int width, int height, int gap, float scaleStep) {
    // An emitter that is already placed keeps its place; it has to be released before it can be
    // placed anew.
    if (placed(id) || !document || width <= 0 || height <= 0 || width > kMaxAtlasSide ||
        height > kMaxAtlasSide)
        return;
    gap = std::clamp(gap, 0, kMaxGap);
    // The textures the particle kinds use, each once, in the order of the kinds.
    std::vector<int> textures;
    for (const EffectParticleType& kind : emitter.types)
        if (kind.texture >= 0 && std::find(textures.begin(), textures.end(), kind.texture) == textures.end())
            textures.push_back(kind.texture);
    if (textures.empty())
        return;
    // Packing order decides how well pictures fit, but kindUv does not depend on it, as kinds look
    // their texture up by number.
    if (clever_) {
        // Tall pictures first pack tighter.
        std::stable_sort(textures.begin(), textures.end(), [&](int a, int b) {
            const EffectTexture& ta = document->textures[static_cast<size_t>(a)];
            const EffectTexture& tb = document->textures[static_cast<size_t>(b)];
            return ta.height != tb.height ? ta.height > tb.height : ta.width > tb.width;
        });
    }
    // At most a hundred tries from scale 1.
    const float step = std::isfinite(scaleStep) && scaleStep > 0.0f ? std::max(scaleStep, 0.01f) : 0.0f;
    float scale = startingScale_;
    // All textures of the emitter shrink together. From scale 1 with a step of 0.25 the tries are
    // 1, 0.75, 0.5 and 0.25; the next would be 0 and ends the loop with nothing placed.
    for (int attempt = 0; attempt < kMaxScaleTries && scale > 0.0f; ++attempt, scale -= step) {
        std::vector<std::pair<int, int>> sizes;
        bool fits = true;
        for (int t : textures) {
            const EffectTexture& texture = document->textures[static_cast<size_t>(t)];
            // Rounds to the nearest pixel and never below 1: a width of 33 at scale 0.5 gives
            // 16.5, plus 0.5 is 17.
            const int w =
                std::max(1, static_cast<int>(std::floor(static_cast<float>(texture.width) * scale + 0.5f)));
            const int h =
                std::max(1, static_cast<int>(std::floor(static_cast<float>(texture.height) * scale + 0.5f)));
            fits = fits && w <= width && h <= height;
            sizes.emplace_back(w, h);
        }
        std::vector<AtlasRect> taken;
        int target = -1;
        if (fits) {
            // Open atlases are tried before a new one is made, each with its own gap and size
            // rather than the ones passed in.
            for (size_t a = 0; a < atlases_.size() && target < 0; ++a) {
                Atlas& atlas = atlases_[a];
                if (atlas.prepared)
                    continue;
                // Packing is tried on a copy, so an atlas that can hold only some of the pictures
                // is left as it was.
                GuillotinePacker trial = atlas.packer;
                if (tryPack(trial, atlas.gap, sizes, taken)) {
                    atlas.packer = trial;
                    target = static_cast<int>(a);
                }
            }
            if (target < 0) {
                // The packer is larger than the atlas by one gap, so the gap of a picture at the
                // right or bottom edge may fall outside. With width 256 and gap 2 it is 258 wide,
                // and a picture of 256 still fits.
                GuillotinePacker fresh(width + gap, height + gap);
                if (tryPack(fresh, gap, sizes, taken)) {
                    Atlas atlas;
                    atlas.width = width;
                    atlas.height = height;
                    atlas.gap = gap;
                    atlas.packer = fresh;
                    atlases_.push_back(std::move(atlas));
                    target = static_cast<int>(atlases_.size() - 1);
                    // Queued before the loads below, so the atlas exists by the time its first
                    // texture arrives.
                    Change create;
                    create.kind = MAGIC_CHANGE_CREATE_ATLAS;
                    create.atlas = target;
                    create.emitter = id;
                    create.rect = AtlasRect{0, 0, width, height};
                    queue_.push_back(std::move(create));
                }
            }
        }
        if (target < 0) {
            // Without a step the scale would stay the same and each further try would fail alike.
            if (step == 0.0f)
                return;
            continue;
        }
        // Taken only now, because adding an atlas above can move the whole list and leave an
        // earlier reference dangling.
        Atlas& atlas = atlases_[static_cast<size_t>(target)];
        EmitterPlacement placement;
        placement.atlas = target;
        placement.document = document;
        for (size_t i = 0; i < textures.size(); ++i) {
            PlacedTexture placedTexture;
            placedTexture.texture = textures[i];
            // taken includes the gap and is what release must give back to the packer; rect is the
            // picture alone, used for loading, cleaning and texture coordinates.
            placedTexture.taken = taken[i];
            placedTexture.rect = AtlasRect{taken[i].x, taken[i].y, sizes[i].first, sizes[i].second};
            placement.textures.push_back(placedTexture);
            queueLoad(target, id, *document, placedTexture);
        }
        // Counts pictures, not emitters; release subtracts the same number and deletes the atlas
        // at 0.
        atlas.used += static_cast<int>(textures.size());
        for (const EffectParticleType& kind : emitter.types) {
            const auto found =
                std::find_if(placement.textures.begin(), placement.textures.end(),
                             [&](const PlacedTexture& p) { return p.texture == kind.texture; });
            // A kind without a texture still gets an entry, so that kindUv keeps the same indices
            // as emitter.types.
            if (found == placement.textures.end()) {
                placement.kindUv.push_back({0.0f, 0.0f, 0.0f, 0.0f});
                continue;
            }
            const AtlasRect& r = found->rect;
            const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
            // Left, top, right and bottom as fractions of the atlas: a 64x32 picture at 64, 32 in
            // a 256x128 atlas gives 0.25, 0.25, 0.5, 0.5.
            placement.kindUv.push_back({static_cast<float>(r.x) / w, static_cast<float>(r.y) / h,
                                        static_cast<float>(r.x + r.width) / w,
                                        static_cast<float>(r.y + r.height) / h});
        }
        placements_[id] = std::move(placement);
        return;
    }
}

void AtlasBook::placePrepared(int id, const std::shared_ptr<const EffectDocument>& document,
                              const EffectEmitter& emitter) {
    if (placed(id) || !document || emitter.types.empty())
        return;
    // The first kind decides the atlas for the whole emitter; the regions of all the others are
    // read against it.
    const int region = emitter.types.front().regionAtlas;
    if (region < 0 || static_cast<size_t>(region) >= document->atlases.size())
        return;
    const EffectAtlas& declared = document->atlases[static_cast<size_t>(region)];
    int index = -1;
    // Emitters naming the same file share one atlas, so its creation is queued only once while it
    // is in the book.
    for (size_t a = 0; a < atlases_.size(); ++a)
        if (atlases_[a].prepared && atlases_[a].file == declared.name)
            index = static_cast<int>(a);
    if (index < 0) {
        Atlas atlas;
        atlas.width = declared.width;
        atlas.height = declared.height;
        atlas.prepared = true;
        atlas.file = declared.name;
        atlases_.push_back(std::move(atlas));
        index = static_cast<int>(atlases_.size() - 1);
        Change create;
        create.kind = MAGIC_CHANGE_CREATE_ATLAS;
        create.atlas = index;
        create.emitter = id;
        create.rect = AtlasRect{0, 0, declared.width, declared.height};
        create.file = declared.name;
        create.hasFile = true;
        queue_.push_back(std::move(create));
    }
    EmitterPlacement placement;
    placement.atlas = index;
    placement.prepared = true;
    placement.document = document;
    const float w = static_cast<float>(declared.width), h = static_cast<float>(declared.height);
    // The regions come from the document in pixels and are used unscaled; no texture loads are
    // queued, since the file already holds the picture.
    for (const EffectParticleType& kind : emitter.types)
        placement.kindUv.push_back({static_cast<float>(kind.regionX) / w,
                                    static_cast<float>(kind.regionY) / h,
                                    static_cast<float>(kind.regionX + kind.regionWidth) / w,
                                    static_cast<float>(kind.regionY + kind.regionHeight) / h});
    placements_[id] = std::move(placement);
}

void AtlasBook::queueLoad(int atlas, int id, const EffectDocument& document, const PlacedTexture& texture) {
    const EffectTexture& source = document.textures[static_cast<size_t>(texture.texture)];
    Change load;
    load.kind = MAGIC_CHANGE_LOAD_TEXTURE;
    load.atlas = atlas;
    load.emitter = id;
    load.rect = texture.rect;
    load.file = source.name;
    load.hasFile = true;
    load.data = source.data;
    queue_.push_back(std::move(load));
}

// Queues the loads again at the same rectangles, for example after the renderer lost its textures.
// Prepared placements are passed over, as they have no single textures to load.
void AtlasBook::reload(int id) {
    const auto found = placements_.find(id);
    if (found == placements_.end() || found->second.prepared)
        return;
    for (const PlacedTexture& texture : found->second.textures)
        queueLoad(found->second.atlas, id, *found->second.document, texture);
}

void AtlasBook::release(int id) {
    const auto found = placements_.find(id);
    if (found == placements_.end())
        return;
    // Moved out before the erase, because the rectangles are still needed below and the erase
    // destroys the stored placement.
    const EmitterPlacement placement = std::move(found->second);
    placements_.erase(found);
    // A prepared atlas stays in the book even when its last emitter goes; used is not counted for
    // it.
    if (placement.prepared || placement.atlas < 0 || static_cast<size_t>(placement.atlas) >= atlases_.size())
        return;
    Atlas& atlas = atlases_[static_cast<size_t>(placement.atlas)];
    for (const PlacedTexture& texture : placement.textures) {
        Change clean;
        clean.kind = MAGIC_CHANGE_CLEAN_RECTANGLE;
        clean.atlas = placement.atlas;
        clean.emitter = id;
        clean.rect = texture.rect;
        queue_.push_back(std::move(clean));
        atlas.packer.release(texture.taken);
    }
    atlas.used -= static_cast<int>(placement.textures.size());
    // The cleaning changes are already queued at this point, so they name the atlas while its
    // index is still valid.
    if (atlas.used <= 0)
        deleteAtlas(placement.atlas);
}

// Changes queued earlier keep the old numbering and those queued later use the new one. With
// atlases 0, 1 and 2, deleting 1 turns placements on 2 into placements on 1.
void AtlasBook::deleteAtlas(int index) {
    Change remove;
    remove.kind = MAGIC_CHANGE_DELETE_ATLAS;
    remove.atlas = index;
    queue_.push_back(std::move(remove));
    atlases_.erase(atlases_.begin() + index);
    for (auto& [id, placement] : placements_)
        if (placement.atlas > index)
            --placement.atlas;
}

// Null for an emitter that is not placed. The pointer is good at most until that emitter is
// released or the book is cleared.
const EmitterPlacement* AtlasBook::placement(int id) const {
    const auto found = placements_.find(id);
    return found == placements_.end() ? nullptr : &found->second;
}

bool AtlasBook::nextChange(MagicAtlasChange& change) {
    if (queue_.empty())
        return false;
    // The change is kept in current_ because the file and data pointers handed out point into what
    // it holds. They end with the next successful call or with clear, so the caller must use or
    // copy them before that.
    current_ = std::move(queue_.front());
    queue_.pop_front();
    change = MagicAtlasChange{};
    change.kind = current_.kind;
    change.atlas = current_.atlas;
    change.emitter = current_.emitter;
    change.x = current_.rect.x;
    change.y = current_.rect.y;
    change.width = current_.rect.width;
    change.height = current_.rect.height;
    change.file = current_.hasFile ? current_.file.c_str() : nullptr;
    change.size = current_.data ? static_cast<int32_t>(current_.data->size()) : 0;
    change.data = current_.data ? current_.data->data() : nullptr;
    return true;
}

// Drops pending changes too and queues no deletions, so the renderer has to discard its atlases
// itself. The starting scale is kept.
void AtlasBook::clear() {
    atlases_.clear();
    placements_.clear();
    queue_.clear();
    current_ = Change{};
}

} // namespace Platform::Particles

#pragma once
// The draws and clears of one frame into one target, held back until the frame is complete and
// then compared with those of the frame drawn before it into the same target. Where the two
// frames draw the same things, the target already holds the pixels: only the area where they
// differ has to be drawn again, with every held draw cut to that area. The area is a few
// rectangles that do not overlap, so no pixel is drawn twice.
//
// That holds where the frame sets the pixels whatever they held before: it must begin with a
// clear or an unblended picture over a rectangle, and whatever it draws outside that
// rectangle is drawn again every time.
//
// Two draws are the same when their state, their vertices and the images they sample (which
// image, and which version of its pixels) are the same. A draw that differs only in sampling a
// newer version of an image whose last region frame changed a known area changes only the part
// of its own area that reads that area, when its texture is laid straight onto the target
// (a picture of the frame drawn into another target, the usual case of a screen image).
#include "platform/raster/RasterState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Raster {

class RegionFrame {
public:
    // Rectangles that do not overlap.
    using Area = std::vector<Scissor>;
    // Adds a rectangle to an area: only its parts not in the area yet. An area of too many
    // rectangles is covered by fewer, larger ones (cells of a grid it touches; at last the one
    // rectangle around it).
    static void add(Area& area, const Scissor& rect);

    struct Record {
        bool clear = false;
        DrawState state;   // clears: the target, and the rectangle as the scissor
        uint32_t argb = 0; // clears
        std::vector<RasterVertex> vertices;
        // The sampled images as they were when the draw was held: serial and version of
        // every level of every stage.
        uint64_t serials[kMaxStages][kMaxLevels] = {};
        uint64_t versions[kMaxStages][kMaxLevels] = {};
        Scissor bounds; // the pixels the record can change
    };

    bool open() const { return target_ != nullptr; }
    RasterImage* target() const { return target_; }

    // Starts holding back the draws into the target.
    void begin(RasterImage* target);
    // Whether a draw can be held: it goes into the target, without depth, and does not sample it.
    bool holds(const DrawState& state) const;
    void addDraw(const DrawState& state, const RasterVertex* vertices, size_t triangles);
    void addClear(const Scissor& rect, uint32_t argb);
    // Whether a held draw samples the image.
    bool samples(const RasterImage* image) const;

    // Ends the frame: hands out the held records and returns the area of the target where
    // they must be drawn again (empty when the frame is the one drawn before).
    const Area& close(std::vector<Record>& records);
    // After the records were drawn in that area: the target's pixels are theirs now, the frame
    // to compare the next one with.
    void keep(std::vector<Record>&& records);
    // Where the image changed since it had that version: nothing when it has it still, the
    // area of its last region frame when that began from it; false otherwise.
    bool changedSince(const RasterImage* image, uint64_t version, Area& area) const;

private:
    enum class Match { Same, Within, Different };
    Match compare(const Record& before, const Record& now, Area& area) const;
    Scissor sampledArea(const Record& record, int stage, const Scissor& texels) const;

    // What a target holds after its last region frame: that frame's records, the version of
    // the pixels they left, and from which version to that one they changed, and where.
    struct History {
        uint64_t serial = 0;
        uint64_t version = 0;
        uint64_t changedFrom = 0;
        Area changed;
        std::vector<Record> records;
        uint64_t used = 0;
    };
    const History* historyOf(uint64_t serial) const;

    // Targets remembered at once: the screen image and the back buffer, with room to spare.
    static constexpr size_t kHistories = 4;

    RasterImage* target_ = nullptr;
    uint64_t startVersion_ = 0;
    std::vector<Record> held_;
    // Vertex storage of records no longer kept, for the next draws held.
    static constexpr size_t kMostSpareVertices = 4096;
    std::vector<std::vector<RasterVertex>> spareVertices_;
    Area area_;
    std::vector<History> histories_;
    uint64_t frames_ = 0;
};

} // namespace Platform::Raster

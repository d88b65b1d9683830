/*
 * Turns queued draws into per-band lists of item indices and shades those lists from several
 * threads at once. The drawing thread asks fits(), makes room with reserve() if needed, then calls
 * addDraw(), addItem() and publish(). The shading threads claim a band through its taken flag and
 * work from its done count up to its published count, so these three atomics carry all the
 * hand-over between threads. Adding does no bounds checks of its own, so it relies on fits()
 * having been asked first.
 */
#include "platform/raster/DrawQueue.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <emmintrin.h>
#include <thread>

namespace Platform::Raster {

namespace {

constexpr int kBandRows = 1 << DrawQueue::kBandShift;

// Replaces the array without copying, so the old contents are lost and the queue must be empty.
// Rounding up to a power of two (5000 becomes 8192) keeps slowly growing frames from reallocating
// each time.
template <typename T> void growTo(std::unique_ptr<T[]>& store, size_t& capacity, size_t wanted) {
    if (wanted <= capacity)
        return;
    capacity = std::bit_ceil(wanted);
    store = std::make_unique<T[]>(capacity);
}

// Keeps each image once and ignores null, so the lists grow with the number of different images,
// not of draws.
void note(std::vector<const RasterImage*>& images, const RasterImage* image) {
    if (image && std::find(images.begin(), images.end(), image) == images.end())
        images.push_back(image);
}

} // namespace

// Zero bands, as no target height is known yet: the first draw into a target with rows fails
// fits() and leads to reserve().
DrawQueue::DrawQueue() {
    reserve({64, 4096, 4096, 256, 0});
}

DrawQueue::~DrawQueue() = default;

bool DrawQueue::fits(size_t setups, size_t items, int height) const {
    Room room = need(setups, items, height);
    return room.draws <= drawCapacity_ && room.setups <= setupCapacity_ && room.items <= itemCapacity_ &&
           room.entries <= static_cast<size_t>(bandCapacity_) && room.bands <= bandCount_;
}

// Entries are a worst case: every new item might land in the fullest band. Bands round up, so 480
// rows need 15 and 481 need 16.
DrawQueue::Room DrawQueue::need(size_t setups, size_t items, int height) const {
    return {drawCount_ + 1, setupCount_ + setups, itemCount_ + items, static_cast<size_t>(fullest_) + items,
            (height + kBandRows - 1) / kBandRows};
}

void DrawQueue::reserve(const Room& room) {
    growTo(draws_, drawCapacity_, room.draws);
    growTo(setups_, setupCapacity_, room.setups);
    growTo(items_, itemCapacity_, room.items);
    // More bands or longer lists both rebuild all bands, since every band has the same capacity.
    // Taking the maximum of old and new keeps one growing size from shrinking the other.
    if (room.bands > bandCount_ || room.entries > static_cast<size_t>(bandCapacity_)) {
        bandCapacity_ = std::max(bandCapacity_, static_cast<int>(std::bit_ceil(room.entries)));
        bandCount_ = std::max(bandCount_, room.bands);
        // No array for no bands: an empty array of these aligned bands is only its cookie, and
        // its pointer lies just past that allocation, where a leak checker no longer sees it.
        bands_ = bandCount_ > 0 ? std::make_unique<Band[]>(static_cast<size_t>(bandCount_)) : nullptr;
        for (int b = 0; b < bandCount_; ++b) {
            bands_[b].entries = std::make_unique<int[]>(static_cast<size_t>(bandCapacity_));
            bands_[b].list = bands_[b].entries.get();
        }
    }
    clear();
}

int DrawQueue::addDraw(const DrawState& state, Draw*& record) {
    Draw& draw = draws_[drawCount_];
    draw.state = state;
    // The slot may hold a clear from before the last clear(), so its fill is reset.
    draw.fill = Fill();
    record = &draw;
    note(written_, state.target);
    note(written_, state.depth);
    for (const TextureLevels* levels : state.textures)
        if (levels)
            for (int l = 0; l < std::min(levels->count, kMaxLevels); ++l)
                note(sampled_, levels->levels[l]);
    return static_cast<int>(drawCount_++);
}

void DrawQueue::addItem(const Item& item) {
    int index = static_cast<int>(itemCount_++);
    items_[static_cast<size_t>(index)] = item;
    // An item goes into each band it touches: rows 30 to 70 enter bands 0, 1 and 2. The rows must
    // lie inside the target, as they index the bands directly.
    int first = item.minY >> kBandShift, last = item.maxY >> kBandShift;
    for (int b = first; b <= last; ++b) {
        Band& band = bands_[b];
        band.entries[static_cast<size_t>(band.filled++)] = index;
        fullest_ = std::max(fullest_, band.filled);
    }
    firstDirty_ = std::min(firstDirty_, first);
    lastDirty_ = std::max(lastDirty_, last);
}

// The release store pairs with the acquire load in shadeBand(): a thread that sees the new count
// also sees the entries, items, setups and draws written before it. Only bands touched since the
// last call are visited.
void DrawQueue::publish() {
    for (int b = firstDirty_; b <= lastDirty_; ++b)
        bands_[b].published.store(bands_[b].filled, std::memory_order_release);
    firstDirty_ = bandCount_;
    lastDirty_ = -1;
}

// The lists are emptied only by clear(), so an image still counts after its draws have been
// shaded.
bool DrawQueue::samples(const RasterImage* image) const {
    return image && std::find(sampled_.begin(), sampled_.end(), image) != sampled_.end();
}

bool DrawQueue::writes(const RasterImage* image) const {
    return image && std::find(written_.begin(), written_.end(), image) != written_.end();
}

void DrawQueue::shade(const DrawState& state, const TriangleSetup* setups, const Item& item, int y0, int y1) {
    const TriangleSetup* t = setups + item.first;
    switch (item.shape) {
    case Shape::Triangle:
        item.kernel.single(state, t[0], y0, y1);
        break;
    case Shape::Pair:
        item.kernel.pair(state, t[0], t[1], y0, y1);
        break;
    case Shape::Rect:
        item.kernel.rect(state, t[0], item.minX, item.maxX, y0, y1);
        break;
    default:
        break;
    }
}

// Takes the band if no other thread has it and shades its new items, in order, until none
// is left. The band's pixels pass from thread to thread with the band: a thread that takes
// it sees everything shaded by the threads that had it before.
bool DrawQueue::shadeBand(Band& band, int index) {
    bool expected = false;
    if (!band.taken.compare_exchange_strong(expected, true, std::memory_order_acquire))
        return false;
    const int y0 = index << kBandShift, y1 = y0 + kBandRows - 1;
    bool shaded = false;
    for (;;) {
        // Relaxed is enough here, because only the band's holder advances done and taking the band
        // already made the last holder's value visible.
        int done = band.done.load(std::memory_order_relaxed);
        // Read again on each round, so items published while this thread was shading are picked up
        // before it lets go.
        int published = band.published.load(std::memory_order_acquire);
        if (done >= published)
            break;
        for (int k = done; k < published; ++k) {
            prefetchAhead(band, k, published);
            const Item& item = items_[static_cast<size_t>(band.list[static_cast<size_t>(k)])];
            const Draw& draw = draws_[static_cast<size_t>(item.draw)];
            // Clips the item to this band: rows 30 to 70 in band 1 become 32 to 63. Both ends are
            // inclusive, hence the to + 1 for the half-open fills below.
            const int from = std::max(y0, item.minY), to = std::min(y1, item.maxY);
            if (item.shape == Shape::Fill) {
                draw.state.target->paint(draw.fill.x0, from, draw.fill.x1, to + 1, draw.fill.argb);
                draw.state.target->paintDepth(draw.fill.x0, from, draw.fill.x1, to + 1, draw.fill.z);
            } else {
                shade(draw.state, setups_.get(), item, from, to);
            }
        }
        band.done.store(published, std::memory_order_release);
        shaded = true;
    }
    band.taken.store(false, std::memory_order_release);
    return shaded;
}

// The items and setups a band shades were mostly written by the drawing thread, so on any
// other thread each is a miss in its caches; they are asked for a few items ahead, so the
// misses overlap with shading instead of stalling it one after the other.
void DrawQueue::prefetchAhead(const Band& band, int k, int published) const {
    constexpr int kItemsAhead = 8, kSetupsAhead = 4;
    if (k + kItemsAhead < published)
        _mm_prefetch(reinterpret_cast<const char*>(
                         &items_[static_cast<size_t>(band.list[static_cast<size_t>(k + kItemsAhead)])]),
                     _MM_HINT_T0);
    if (k + kSetupsAhead >= published)
        return;
    // This item was itself prefetched four steps earlier, so reading it here to find its setups
    // should seldom stall.
    const Item& next = items_[static_cast<size_t>(band.list[static_cast<size_t>(k + kSetupsAhead)])];
    if (next.shape == Shape::Fill)
        return;
    // The rows of a rectangle read only the shading part of its first setup; walking a
    // triangle reads its setups whole.
    static_assert(offsetof(TriangleSetup, X) <= 3 * 64 && alignof(TriangleSetup) == 64,
                  "a setup's shading part fills its first three cache lines");
    const size_t bytes = next.shape == Shape::Rect   ? offsetof(TriangleSetup, X)
                         : next.shape == Shape::Pair ? 2 * sizeof(TriangleSetup)
                                                     : sizeof(TriangleSetup);
    const char* first = reinterpret_cast<const char*>(&setups_[static_cast<size_t>(next.first)]);
    for (size_t offset = 0; offset < bytes; offset += 64)
        _mm_prefetch(first + offset, _MM_HINT_T0);
}

// One pass over the bands, wrapping round: with 15 bands and home 13 the order is 13, 14, 0, 1 and
// so on. Different homes keep threads from competing for the same band. The home must not be
// negative, as the remainder would be too.
bool DrawQueue::shadeAvailable(int homeBand) {
    bool shaded = false;
    for (int k = 0; k < bandCount_; ++k) {
        int b = (homeBand + k) % bandCount_;
        Band& band = bands_[b];
        if (band.done.load(std::memory_order_acquire) < band.published.load(std::memory_order_acquire) &&
            shadeBand(band, b))
            shaded = true;
    }
    return shaded;
}

double DrawQueue::shadeAll() {
    using Clock = std::chrono::steady_clock;
    double waited = 0;
    for (int spins = 0;;) {
        bool pending = false, shaded = false;
        for (int b = 0; b < bandCount_; ++b) {
            Band& band = bands_[b];
            // Acquiring done makes the pixels of finished bands visible to the caller on return.
            // Published may be relaxed, since shadeBand() loads it again with acquire before
            // touching any item.
            if (band.done.load(std::memory_order_acquire) < band.published.load(std::memory_order_relaxed)) {
                pending = true;
                // The call stands first so that it still runs once shaded is true.
                shaded = shadeBand(band, b) || shaded;
            }
        }
        if (!pending)
            return waited;
        if (shaded) {
            spins = 0;
            continue;
        }
        // Every band left is with another thread: wait for them.
        Clock::time_point start = Clock::now();
        // Pauses briefly for the first 1999 rounds without progress, then gives up the processor
        // so the thread holding a band can run.
        if (++spins < 2000)
            _mm_pause();
        else
            std::this_thread::yield();
        waited += std::chrono::duration<double>(Clock::now() - start).count();
    }
}

void DrawQueue::clear() {
    for (int b = 0; b < bandCount_; ++b) {
        bands_[b].published.store(0, std::memory_order_relaxed);
        bands_[b].done.store(0, std::memory_order_relaxed);
        bands_[b].filled = 0;
    }
    drawCount_ = setupCount_ = itemCount_ = 0;
    fullest_ = 0;
    // An empty dirty range: the first addItem() narrows it by minimum and maximum, and publish()
    // with nothing added visits no band.
    firstDirty_ = bandCount_;
    lastDirty_ = -1;
    sampled_.clear();
    written_.clear();
}

} // namespace Platform::Raster

// The renderer factory when memory runs out: every maker gives null instead of throwing, for
// every back end, and makes its object again once memory is there. This program replaces
// operator new so that a test can make every allocation fail for a moment.
#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<bool> gAllocationsFail{false};

void* allocate(std::size_t size) {
    if (gAllocationsFail.load())
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

// Makes every allocation through operator new fail while it lives.
struct OutOfMemory {
    OutOfMemory() { gAllocationsFail = true; }
    ~OutOfMemory() { gAllocationsFail = false; }
};

} // namespace

void* operator new(std::size_t size) {
    if (void* block = allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
#if defined(__GNUC__) && !defined(__clang__)
// The blocks did come from malloc: operator new above hands them out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

TEST(ZRendererFactoryMemory, MakersGiveNullWhenMemoryRunsOut) {
    const int saved = gRendererType;
    for (int type : {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8, ZSystem::kRendererOpenGL}) {
        gRendererType = type;
        ZGraphic* graphic = nullptr;
        ZBatch* batch = nullptr;
        ZWindow* window = nullptr;
        {
            OutOfMemory none;
            graphic = ZSystem::createGraphic();
            batch = ZSystem::createBatch();
            window = ZSystem::createWindow(type, 1);
        }
        EXPECT_EQ(graphic, nullptr) << type;
        EXPECT_EQ(batch, nullptr) << type;
        EXPECT_EQ(window, nullptr) << type;
        // With memory again the same makers work.
        std::unique_ptr<ZGraphic> madeGraphic(ZSystem::createGraphic());
        std::unique_ptr<ZBatch> madeBatch(ZSystem::createBatch());
        EXPECT_NE(madeGraphic, nullptr) << type;
        EXPECT_NE(madeBatch, nullptr) << type;
    }
    gRendererType = saved;
}

} // namespace

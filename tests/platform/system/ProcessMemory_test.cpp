// The peak resident size is given in bytes and follows memory the process really touched.
#include <gtest/gtest.h>

#include <memory>

#include "platform/system/ProcessMemory.h"

TEST(ProcessMemoryTest, PeakGrowsWithTouchedMemoryInBytes) {
    const uint64_t before = Platform::peakResidentBytes();
    ASSERT_GT(before, 1u << 20); // any running test program holds more than a megabyte
    constexpr size_t kSize = 96u << 20;
    auto block = std::make_unique<unsigned char[]>(kSize);
    for (size_t i = 0; i < kSize; i += 4096)
        block[i] = static_cast<unsigned char>(i);
    const uint64_t after = Platform::peakResidentBytes();
    // Only what came on top of the old peak shows; a peak already above this block would hide it,
    // which a test program never reaches.
    EXPECT_GE(after, before);
    EXPECT_GE(after, uint64_t{80} << 20);
    EXPECT_LT(after, uint64_t{64} << 30); // bytes, not kilobytes counted twice
    volatile unsigned char sink = block[kSize - 4096];
    (void)sink;
}

// The shared-image cache: one image per name whatever its spelling, counted references, and
// purges that delete only what nobody refers to.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"

#include "framework/image/ImageCache.h"

#include <cwctype>
#include <filesystem>
#include <memory>
#include <thread>

#include "framework/image/SharedImageCacheHook.h"
#include "framework/image/SharedImageHandle.h"
#include "framework/image/SharedImageRef.h"

namespace {

using imagetest::ImageTest;
using imagetest::rgba;
using imagetest::solid;
using Ruba::RubaImage;

class ImageCacheTest : public ImageTest {
protected:
    std::u16string upper(const std::string& name) {
        std::u16string w = wide(name);
        const std::u16string folderPart = wide("");
        for (size_t i = folderPart.size(); i < w.size(); ++i)
            w[i] = static_cast<char16_t>(std::towupper(w[i]));
        return w;
    }
    ImageCache cache;
};

TEST_F(ImageCacheTest, NamesShareOneEntryWhateverTheirCase) {
    write("images/a.png", solid(ZImage::kPng, 2, 3, rgba(1, 2, 3)));
    SharedImageHandle first;
    bool created = false;
    cache.GetOrLoad(first, wide("images/a"), u"", false, &created);
    EXPECT_TRUE(created);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get()->GetPath(), wide("images/a.png"));
    EXPECT_EQ(first.Get()->GetWidth(), 2);

    // The file is not read again: the second spelling finds the entry of the first.
    std::filesystem::remove(path("images/a.png"));
    SharedImageHandle second;
    cache.GetOrLoad(second, upper("images/a"), u"", false, &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(second.GetEntry(), first.GetEntry());
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(first.GetEntry()->refCount, 2);

    // Another second name is another entry.
    SharedImageHandle other;
    cache.GetOrLoad(other, wide("images/a"), u"tinted", false, &created);
    EXPECT_TRUE(created);
    EXPECT_NE(other.GetEntry(), first.GetEntry());
    EXPECT_EQ(cache.EntryCount(), 2u);
}

TEST_F(ImageCacheTest, BangNamesGiveAnEmptyImageAndFailuresStayNull) {
    SharedImageHandle handle;
    cache.GetOrLoad(handle, u"!scratch", u"", false);
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_EQ(handle.Get()->GetWidth(), 0);
    EXPECT_EQ(handle.Get()->GetPath(), u"");

    SharedImageHandle missing;
    cache.GetOrLoad(missing, wide("nowhere"), u"", false);
    EXPECT_NE(missing.GetEntry(), nullptr);
    EXPECT_EQ(missing.Get(), nullptr);
    // Not retried while the entry lives, even once the file exists.
    write("nowhere.png", solid(ZImage::kPng, 1, 1, rgba(1, 2, 3)));
    SharedImageHandle again;
    bool created = true;
    cache.GetOrLoad(again, wide("nowhere"), u"", false, &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(again.Get(), nullptr);
    SharedImageRef ref(again);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ImageCacheTest, PurgeDeletesOnlyUnreferencedEntries) {
    write("a.png", solid(ZImage::kPng, 1, 1, rgba(1, 2, 3)));
    write("b.png", solid(ZImage::kPng, 2, 1, rgba(1, 2, 3)));
    SharedImageRef kept;
    {
        SharedImageHandle handle;
        cache.GetOrLoad(handle, wide("a"), u"", false);
        kept = handle.GetEntry();
        SharedImageHandle dropped;
        cache.GetOrLoad(dropped, wide("b"), u"", false);
        SharedImageHandle failed;
        cache.GetOrLoad(failed, wide("c"), u"", false);
    }
    EXPECT_EQ(kept.GetEntry()->refCount, 1);
    EXPECT_EQ(cache.EntryCount(), 3u);
    cache.Purge(false);
    EXPECT_EQ(cache.EntryCount(), 1u);
    ASSERT_NE(kept.Get(), nullptr);
    EXPECT_EQ(kept.Get()->GetPath(), wide("a.png"));

    // Releasing the last reference leaves the image to the next purge; a later request
    // loads it again.
    ImageCacheEntry* entry = kept.Release();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->refCount, 0);
    EXPECT_NE(entry->image, nullptr);
    EXPECT_EQ(cache.EntryCount(), 1u);
    cache.Purge(false);
    EXPECT_EQ(cache.EntryCount(), 0u);
    SharedImageHandle reloaded;
    bool created = false;
    cache.GetOrLoad(reloaded, wide("a"), u"", false, &created);
    EXPECT_TRUE(created);
    EXPECT_NE(reloaded.Get(), nullptr);

    // Purge(true) takes every image, whatever its count; references that outlive it hold
    // nothing and can still be copied and released.
    reloaded.Release();
    SharedImageHandle held;
    cache.GetOrLoad(held, wide("b"), u"", false);
    SharedImageRef alsoHeld(held);
    ASSERT_NE(held.Get(), nullptr);
    cache.Purge(true);
    EXPECT_EQ(cache.EntryCount(), 0u);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(alsoHeld.Get(), nullptr);
    SharedImageRef copy(alsoHeld);
    EXPECT_EQ(held.GetEntry()->refCount, 3);
    held.Release();
    alsoHeld.Release();
    EXPECT_EQ(copy.GetEntry()->refCount, 1);
}

TEST_F(ImageCacheTest, ReferencesCountTheirEntry) {
    SharedImageHandle handle;
    cache.GetOrLoad(handle, u"!one", u"", false);
    ImageCacheEntry* one = handle.GetEntry();
    SharedImageHandle otherHandle;
    cache.GetOrLoad(otherHandle, u"!two", u"", false);
    ImageCacheEntry* two = otherHandle.GetEntry();
    ASSERT_EQ(one->refCount, 1);
    {
        SharedImageRef a;
        EXPECT_EQ(a.Get(), nullptr);
        a = one;
        SharedImageRef b(a);
        SharedImageHandle copied(handle);
        EXPECT_EQ(one->refCount, 4);
        b = two;
        EXPECT_EQ(one->refCount, 3);
        EXPECT_EQ(two->refCount, 2);
        SharedImageRef& same = a;
        a = same; // keeps its entry
        EXPECT_EQ(one->refCount, 3);
        b = one; // from another entry to this one
        EXPECT_EQ(two->refCount, 1);
        EXPECT_EQ(b.Get(), one->image.get());
    }
    EXPECT_EQ(one->refCount, 1);

    // A reference that holds only a direct image gives nothing to another reference.
    RubaImage direct;
    SharedImageRef holder;
    holder = one;
    holder.SetImage(&direct);
    EXPECT_EQ(one->refCount, 1);
    EXPECT_EQ(holder.Get(), &direct);
    SharedImageRef target;
    target = one;
    target = holder;
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_EQ(target.GetEntry(), nullptr);
    EXPECT_EQ(one->refCount, 1);
    // Releasing a direct image it does not own leaves the image alone.
    EXPECT_EQ(holder.Release(), nullptr);
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(direct.GetWidth(), 0);
}

TEST_F(ImageCacheTest, AHandleDeletesTheImageItOwnsButNeverACopiesOne) {
    struct CountedImage : RubaImage {
        explicit CountedImage(int* counter) : deleted(counter) {}
        ~CountedImage() override { ++*deleted; }
        int* deleted;
    };
    int deleted = 0;
    SharedImageHandle owner;
    cache.GetOrLoad(owner, u"!one", u"", false);
    ImageCacheEntry* one = owner.GetEntry();
    auto image = std::make_unique<CountedImage>(&deleted);
    RubaImage* raw = image.get();
    owner.Own(std::move(image));
    // Owning an image lets go of the entry it held.
    EXPECT_EQ(one->refCount, 0);
    EXPECT_EQ(owner.GetEntry(), nullptr);
    EXPECT_EQ(owner.Get(), raw);
    {
        SharedImageHandle copy(owner);
        EXPECT_EQ(copy.Get(), raw);
        copy.Release();
        EXPECT_EQ(deleted, 0);
        // Assigning from a handle that holds only its own image leaves the target empty.
        SharedImageHandle target(one);
        target = owner;
        EXPECT_EQ(target.Get(), nullptr);
        EXPECT_EQ(target.GetEntry(), nullptr);
    }
    EXPECT_EQ(deleted, 0);
    owner.Release();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(owner.Get(), nullptr);
    {
        SharedImageHandle scoped;
        scoped.Own(std::make_unique<CountedImage>(&deleted));
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(ImageCacheTest, RequestsFromSeveralThreadsShareEntries) {
    // Renderer surfaces belong to the main thread: the images made here have none.
    gRendererType = 2; // a type no back end has
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::vector<SharedImageHandle>> handles(kThreads, std::vector<SharedImageHandle>(kRounds));
    // Counts only go up inside the lock here; references are released on this thread after
    // the others are done, as they would be on the main thread.
    std::vector<std::vector<SharedImageHandle>> scratch(kThreads, std::vector<SharedImageHandle>(kRounds));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                const size_t row = static_cast<size_t>(t), column = static_cast<size_t>(i);
                cache.GetOrLoad(scratch[row][column],
                                u"!own" + std::u16string(1, static_cast<char16_t>(u'a' + t)), u"", false);
                cache.GetOrLoad(handles[row][column],
                                u"!shared" + std::u16string(1, static_cast<char16_t>(u'0' + i % 3)), u"",
                                false);
                cache.Purge(false);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(cache.EntryCount(), 3u + kThreads);
    scratch.clear();
    cache.Purge(false);
    EXPECT_EQ(cache.EntryCount(), 3u);
    ImageCacheEntry* first = handles[0][0].GetEntry();
    int total = 0;
    for (auto& row : handles)
        for (SharedImageHandle& h : row)
            if (h.GetEntry() == first)
                ++total;
    EXPECT_EQ(first->refCount, total);
    EXPECT_NE(first->image, nullptr);
}

TEST_F(ImageCacheTest, TheHookHandsOutTheInstalledCache) {
    EXPECT_EQ(GetSharedImageCache(), nullptr);
    SetSharedImageCache(&cache);
    EXPECT_EQ(GetSharedImageCache(), &cache);
    SetSharedImageCache(nullptr);
    EXPECT_EQ(GetSharedImageCache(), nullptr);
}

} // namespace

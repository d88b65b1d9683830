// The shared font cache: one font per file name and size text whatever their case, counted
// references, failures kept, purges of unreferenced fonts and of everything.
#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include <thread>
#include <vector>

#include "framework/fonts/SharedFontCache.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"

namespace {

using Ruba::RubaFont;

// Counts the fonts it opens and the paths it opens them with.
class CountingCache : public SharedFontCache {
public:
    RubaFont* CreateFont(const std::u16string& path) override {
        opened.push_back(path);
        return SharedFontCache::CreateFont(path);
    }
    std::vector<std::u16string> opened;
};

class SharedFontCacheTest : public fonttest::FontDataTest {
protected:
    std::u16string arial() const { return GetFontsFolder() + u"arial.ttf"; }
    CountingCache cache;
};

TEST_F(SharedFontCacheTest, OneFontPerNameAndSizeWhateverTheirCase) {
    bool created = false;
    SharedFontRef first = cache.GetSharedFont(arial(), u"12", &created);
    EXPECT_TRUE(created);
    SharedFontRef again = cache.GetSharedFont(ToUpperCaseW(arial()), u"12", &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(again.Get(), first.Get());
    SharedFontRef bigger = cache.GetSharedFont(arial(), u"14");
    EXPECT_NE(bigger.Get(), first.Get());
    EXPECT_EQ(cache.opened, (std::vector<std::u16string>{arial(), arial()}));
    EXPECT_EQ(first->GetPath(), arial()); // the first spelling
    EXPECT_EQ(first.GetEntry()->refCount, 2);
    EXPECT_EQ(cache.EntryCount(), 2u);

    // The size text only tells entries apart: the caller sets the height.
    first->SetTrueTypeHeight(12);
    bigger->SetTrueTypeHeight(14);
    EXPECT_LT(first->StringWidth(u"Wave"), bigger->StringWidth(u"Wave"));
}

TEST_F(SharedFontCacheTest, BangNamesAndFailuresAreCachedAsTheyAre) {
    SharedFontRef empty = cache.GetSharedFont(u"!debug", u"10");
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty->GetFace(), nullptr);
    EXPECT_EQ(empty->StringWidth(u"abc"), -1);
    EXPECT_TRUE(cache.opened.empty());

    const std::u16string missing = ToWide(folder.file("fonts/missing.xml"));
    SharedFontRef failed = cache.GetSharedFont(missing, u"12");
    ASSERT_NE(failed.Get(), nullptr);
    EXPECT_EQ(failed->GetFace(), nullptr);
    SharedFontRef still = cache.GetSharedFont(missing, u"12");
    EXPECT_EQ(still.Get(), failed.Get());
    EXPECT_EQ(cache.opened.size(), 1u);
}

TEST_F(SharedFontCacheTest, PurgesDeleteWhatNobodyHolds) {
    SharedFontRef kept = cache.GetSharedFont(u"!kept", u"1");
    RubaFont* font = nullptr;
    {
        SharedFontRef dropped = cache.GetSharedFont(u"!dropped", u"1");
        font = dropped.Get();
    }
    // Released but not yet purged: asking again revives it without opening anything.
    bool created = true;
    {
        SharedFontRef revived = cache.GetSharedFont(u"!dropped", u"1", &created);
        EXPECT_FALSE(created);
        EXPECT_EQ(revived.Get(), font);
    }
    cache.PurgeFonts(false);
    EXPECT_EQ(cache.EntryCount(), 1u);
    SharedFontRef fresh = cache.GetSharedFont(u"!dropped", u"1", &created);
    EXPECT_TRUE(created);

    // Everything goes at shutdown, also fonts still held; their references stay safe.
    cache.PurgeFonts(true);
    EXPECT_EQ(cache.EntryCount(), 0u);
    EXPECT_EQ(kept.Get(), nullptr);
    SharedFontRef copy = kept;
    EXPECT_EQ(copy.Get(), nullptr);
    kept.Release();
    copy.Release();
    EXPECT_EQ(fresh.Release() != nullptr, true);
}

TEST_F(SharedFontCacheTest, ReferencesCountTheirEntry) {
    SharedFontRef a = cache.GetSharedFont(u"!x", u"1");
    SharedFontEntry* entry = a.GetEntry();
    EXPECT_EQ(entry->refCount, 1);
    {
        SharedFontRef b(a);
        SharedFontRef c;
        c = a;
        SharedFontRef& same = c;
        c = same; // keeps its entry
        EXPECT_EQ(entry->refCount, 3);
        EXPECT_TRUE(static_cast<bool>(c));
    }
    EXPECT_EQ(entry->refCount, 1);
    EXPECT_EQ(a.Release(), entry);
    EXPECT_EQ(entry->refCount, 0);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(a));
}

TEST_F(SharedFontCacheTest, RequestsFromSeveralThreadsShareEntries) {
    // Counts go up inside the lock only; the references are released on this thread after
    // the others are done, as they would be on the main thread.
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::vector<SharedFontRef>> refs(kThreads, std::vector<SharedFontRef>(kRounds));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i)
                refs[static_cast<size_t>(t)][static_cast<size_t>(i)] = cache.GetSharedFont(
                    u"!shared" + std::u16string(1, static_cast<char16_t>(u'0' + i % 3)), u"12");
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(cache.EntryCount(), 3u);
    SharedFontEntry* first = refs[0][0].GetEntry();
    int total = 0;
    for (auto& row : refs)
        for (SharedFontRef& ref : row)
            total += ref.GetEntry() == first ? 1 : 0;
    EXPECT_EQ(first->refCount, total);
    EXPECT_NE(first->font, nullptr);
}

TEST_F(SharedFontCacheTest, TheHookHandsOutTheInstalledCache) {
    EXPECT_EQ(GetSharedFontCache(), nullptr);
    SetSharedFontCache(&cache);
    EXPECT_EQ(GetSharedFontCache(), &cache);
    SetSharedFontCache(nullptr);
    EXPECT_EQ(GetSharedFontCache(), nullptr);
}

} // namespace

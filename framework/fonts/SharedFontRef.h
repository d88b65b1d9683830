#pragma once
// The counted reference to a font of the shared font cache that buttons, dialogs and the
// game keep. Releasing the last reference does not delete the font; the cache's next purge
// does. Counts change on the main thread only.
#include "framework/fonts/SharedFontEntry.h"

class SharedFontRef {
public:
    SharedFontRef() = default;
    SharedFontRef(const SharedFontRef& other);
    // Moving hands the reference over without touching the count.
    SharedFontRef(SharedFontRef&& other) noexcept;
    explicit SharedFontRef(SharedFontEntry* entry);
    SharedFontRef& operator=(const SharedFontRef& other);
    SharedFontRef& operator=(SharedFontRef&& other) noexcept;
    SharedFontRef& operator=(SharedFontEntry* entry);
    ~SharedFontRef();

    // The entry's font, or null.
    Ruba::RubaFont* Get() const;
    Ruba::RubaFont* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Lowers the entry's count and forgets it; returns the entry it held.
    SharedFontEntry* Release();
    SharedFontEntry* GetEntry() const { return mEntry; }

private:
    SharedFontEntry* mEntry = nullptr;
};

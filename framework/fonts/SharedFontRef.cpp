/*
 * Keeps an entry's count in step with the references on it. Copies and raw pointers go through the
 * one assignment that counts, while moves pass the pointer on and empty the source.
 */
#include "framework/fonts/SharedFontRef.h"

SharedFontRef::SharedFontRef(const SharedFontRef& other) {
    *this = other.mEntry;
}

SharedFontRef::SharedFontRef(SharedFontRef&& other) noexcept : mEntry(other.mEntry) {
    other.mEntry = nullptr;
}

SharedFontRef& SharedFontRef::operator=(SharedFontRef&& other) noexcept {
    // Without this test a self-move would release the entry and end up empty.
    if (this != &other) {
        Release();
        mEntry = other.mEntry;
        other.mEntry = nullptr;
    }
    return *this;
}

SharedFontRef::SharedFontRef(SharedFontEntry* entry) {
    *this = entry;
}

SharedFontRef& SharedFontRef::operator=(const SharedFontRef& other) {
    return *this = other.mEntry;
}

SharedFontRef& SharedFontRef::operator=(SharedFontEntry* entry) {
    // Raised before the release, so that a reference given its own entry keeps it alive.
    if (entry)
        ++entry->refCount;
    Release();
    mEntry = entry;
    return *this;
}

SharedFontRef::~SharedFontRef() {
    Release();
}

Ruba::RubaFont* SharedFontRef::Get() const {
    // Also null for an orphaned entry, whose font the purge has deleted.
    return mEntry && mEntry->font ? mEntry->font.get() : nullptr;
}

SharedFontEntry* SharedFontRef::Release() {
    SharedFontEntry* entry = mEntry;
    mEntry = nullptr;
    SharedFontEntry::Unreference(entry);
    return entry;
}

/*
 * Keeps the tables of open effect files and loaded emitters behind integer handles and runs the
 * particle output walk. A file is read and parsed into a shared document; emitters hold that
 * document too, so they go on working after the file is closed. Each load creates a new identity,
 * duplicates share it, and the atlas placement made for an identity is released with its last
 * emitter. For drawing, firstList groups the live particles, nextVertices hands them out one by
 * one, and nextList moves to the following group. That walk is a single shared cursor, so two
 * emitters cannot be walked in turns.
 */
#include "platform/particles/MagicLibrary.h"

#include <sys/stat.h>

#include <cstdio>
#include <set>

#include "platform/particles/EffectParser.h"
#include "platform/particles/EmitterSnapshot.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Utf.h"

namespace Platform::Particles {
namespace {

// The seed of the n-th duplicate of an emitter identity: a mix of the effect's seed and n.
uint32_t duplicateSeed(uint32_t seed, uint32_t serial) {
    // The seed fills the high half and the serial the low half, so (1, 2) and (2, 1) start from
    // different 64-bit values. The unsigned arithmetic below wraps by definition, which the mixing
    // relies on.
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | serial) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

// Accepts both slash directions and drops empty parts, so "/a//b\\" gives "a" and "b". A leading
// slash leaves no trace here, which is why callers look at the first character themselves.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Fills bytes with the complete file, or sets error and returns false. The size is checked before
// the buffer is allocated, so an oversized file costs no memory.
bool readWholeFile(const std::string& path, std::vector<char>& bytes, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = path + ": no such file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > EffectParser::kMaxFileBytes) {
        error = path + ": the file is larger than 16 MiB";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot be opened";
        return false;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    // The extra fgetc must hit the end of the file. A file that grew or shrank after stat is thus
    // refused instead of being parsed in part.
    const bool ok =
        std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fgetc(file) == EOF;
    std::fclose(file);
    if (!ok)
        error = path + ": cannot be read";
    return ok;
}

// Returns the lowest empty index from 1 up and appends one if there is none. Index 0 stays empty,
// so 0 can mean "no object". With slots 1 and 3 in use the result is 2, so numbers of closed
// objects come back into use.
template <class T> int freeSlot(std::vector<std::unique_ptr<T>>& slots) {
    if (slots.empty())
        slots.resize(1);
    for (size_t i = 1; i < slots.size(); ++i)
        if (!slots[i])
            return static_cast<int>(i);
    slots.emplace_back();
    return static_cast<int>(slots.size() - 1);
}

} // namespace

// Constructed on the first call and shared by all later ones.
MagicLibrary& MagicLibrary::instance() {
    static MagicLibrary library;
    return library;
}

EffectFileState* MagicLibrary::file(int handle) {
    if (handle < 1 || static_cast<size_t>(handle) >= files_.size())
        return nullptr;
    return files_[static_cast<size_t>(handle)].get();
}

ParticleEmitter* MagicLibrary::emitter(int handle) {
    if (handle < 1 || static_cast<size_t>(handle) >= emitters_.size())
        return nullptr;
    return emitters_[static_cast<size_t>(handle)].get();
}

const EffectDocument* MagicLibrary::document(int handle) {
    EffectFileState* state = file(handle);
    return state ? state->document.get() : nullptr;
}

// Reads and parses before taking a slot, so a failed open leaves the table as it was. Opening the
// same path twice gives two handles, each with its own document and browsing position.
int MagicLibrary::openFile(const char* path) {
    lastError_.clear();
    if (path == nullptr || *path == 0) {
        lastError_ = "no file name";
        return MAGIC_ERROR;
    }
    // The resolved path is used for reading, but the parser is given only the last component as
    // the name.
    const std::string resolved = resolvePath(path);
    std::vector<char> bytes;
    if (!readWholeFile(resolved, bytes, lastError_))
        return MAGIC_ERROR;
    const size_t slash = resolved.find_last_of('/');
    const std::string name = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    auto document = std::make_shared<EffectDocument>();
    if (!EffectParser::parse(bytes.data(), bytes.size(), name, *document, lastError_))
        return MAGIC_ERROR;
    const int handle = freeSlot(files_);
    auto state = std::make_unique<EffectFileState>();
    state->document = std::move(document);
    files_[static_cast<size_t>(handle)] = std::move(state);
    return handle;
}

bool MagicLibrary::closeFile(int handle) {
    if (file(handle) == nullptr)
        return false;
    files_[static_cast<size_t>(handle)].reset();
    return true;
}

void MagicLibrary::closeAllFiles() {
    files_.clear();
}

// Walks the path on a copy of the state and stores it at the end, so an unknown folder or a ".."
// above the root leaves the current folder unchanged. A null or empty path, like a leading slash,
// starts from the root.
int MagicLibrary::setCurrentFolder(int handle, const char* folder) {
    EffectFileState* state = file(handle);
    if (state == nullptr)
        return MAGIC_ERROR;
    const std::string path = folder ? folder : "";
    EffectFileState moved = *state;
    if (path.empty() || path[0] == '/' || path[0] == '\\') {
        // The three vectors are parallel stacks with one element per level, the root at the
        // bottom, and must grow and shrink together. After "/a/b" they hold three elements, and
        // ".." drops the last of each.
        moved.folders.assign(1, 0);
        moved.positions.assign(1, 0);
        moved.modes.assign(1, 0);
    }
    const EffectDocument& doc = *state->document;
    for (const std::string& part : splitPath(path)) {
        if (part == "..") {
            if (moved.folders.size() == 1)
                return MAGIC_ERROR;
            // The parent's search position and mode come back into view, so a findNext after ".."
            // continues the parent's search where it had stopped.
            moved.folders.pop_back();
            moved.positions.pop_back();
            moved.modes.pop_back();
            continue;
        }
        if (part == ".")
            continue;
        int child = -1;
        for (const EffectFolderEntry& entry : doc.folders[static_cast<size_t>(moved.folders.back())].entries)
            if (!entry.isEmitter && doc.folders[static_cast<size_t>(entry.index)].name == part)
                child = entry.index;
        if (child < 0)
            return MAGIC_ERROR;
        // A folder just entered has mode 0, which matches neither emitters nor folders. Hence
        // findNext returns nothing there until findFirst sets a mode.
        moved.folders.push_back(child);
        moved.positions.push_back(0);
        moved.modes.push_back(0);
    }
    *state = std::move(moved);
    return MAGIC_SUCCESS;
}

const char* MagicLibrary::findFirst(int handle, MagicFolderEntry* entry, int mode) {
    EffectFileState* state = file(handle);
    if (state == nullptr)
        return nullptr;
    state->positions.back() = 0;
    state->modes.back() = mode;
    return findNext(handle, entry);
}

// Continues the search in the current folder and returns a name owned by the document, or null at
// the end. The entry record is left untouched when nothing is found.
const char* MagicLibrary::findNext(int handle, MagicFolderEntry* entry) {
    EffectFileState* state = file(handle);
    if (state == nullptr)
        return nullptr;
    const EffectDocument& doc = *state->document;
    const EffectFolder& folder = doc.folders[static_cast<size_t>(state->folders.back())];
    const int mode = state->modes.back();
    int& position = state->positions.back();
    while (position >= 0 && static_cast<size_t>(position) < folder.entries.size()) {
        const EffectFolderEntry& found = folder.entries[static_cast<size_t>(position)];
        // The position advances before the filter, so entries of the wrong kind are passed over
        // for good. The reported index counts the skipped entries too: a match after two skipped
        // ones has index 2.
        const int index = position++;
        if (!(mode & (found.isEmitter ? MAGIC_FIND_EMITTERS : MAGIC_FIND_FOLDERS)))
            continue;
        if (entry != nullptr) {
            *entry = MagicFolderEntry{};
            entry->level = static_cast<int32_t>(state->folders.size() - 1);
            entry->index = index;
            entry->isEmitter = found.isEmitter ? 1 : 0;
            entry->searchMode = mode;
            entry->file = handle;
        }
        return found.isEmitter ? doc.emitters[static_cast<size_t>(found.index)].name.c_str()
                               : doc.folders[static_cast<size_t>(found.index)].name.c_str();
    }
    return nullptr;
}

// Resolves the path up to its last part as folders and the last part as an emitter name. The
// current folder of the file is read but not changed.
int MagicLibrary::loadEmitter(int handle, const char* name) {
    EffectFileState* state = file(handle);
    if (state == nullptr || name == nullptr)
        return 0;
    const EffectDocument& doc = *state->document;
    std::vector<std::string> parts = splitPath(name);
    if (parts.empty())
        return 0;
    int folder = name[0] == '/' ? 0 : state->folders.back();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == "..") {
            // The root's parent is negative, so climbing above it fails the load.
            folder = doc.folders[static_cast<size_t>(folder)].parent;
            if (folder < 0)
                return 0;
            continue;
        }
        int child = -1;
        for (const EffectFolderEntry& entry : doc.folders[static_cast<size_t>(folder)].entries)
            if (!entry.isEmitter && doc.folders[static_cast<size_t>(entry.index)].name == parts[i])
                child = entry.index;
        if (child < 0)
            return 0;
        folder = child;
    }
    int found = -1;
    // There is no early exit, so among emitters of equal name the last one is taken.
    for (const EffectFolderEntry& entry : doc.folders[static_cast<size_t>(folder)].entries)
        if (entry.isEmitter && doc.emitters[static_cast<size_t>(entry.index)].name == parts.back())
            found = entry.index;
    if (found < 0)
        return 0;
    // Loading the same emitter twice gives two identities, and so two separate atlas placements.
    const int identity = nextIdentity_++;
    auto created = std::make_unique<ParticleEmitter>(state->document, found, identity);
    // A document that brings its own atlases is placed at once; others wait for one of the atlas
    // creation calls.
    if (!doc.atlases.empty())
        atlases_.placePrepared(identity, state->document, created->definition());
    const int slot = freeSlot(emitters_);
    emitters_[static_cast<size_t>(slot)] = std::move(created);
    identityUsers_[identity] = 1;
    return slot;
}

// The copy keeps the source's identity and live particles but gets its own random seed.
int MagicLibrary::duplicateEmitter(int handle) {
    ParticleEmitter* source = emitter(handle);
    if (source == nullptr)
        return 0;
    // The counter belongs to the identity, so copies of copies draw from it as well. It is not
    // lowered on unload, and a serial is not used again while the identity lives.
    const uint32_t serial = ++duplicatesMade_[source->id()];
    auto copy = std::make_unique<ParticleEmitter>(*source, duplicateSeed(source->definition().seed, serial));
    ++identityUsers_[source->id()];
    const int slot = freeSlot(emitters_);
    emitters_[static_cast<size_t>(slot)] = std::move(copy);
    return slot;
}

void MagicLibrary::unloadEmitter(int handle) {
    ParticleEmitter* gone = emitter(handle);
    if (gone == nullptr)
        return;
    // Ends the walk over this emitter, since its handle may soon be given to another one and the
    // cursor would then point into foreign particles.
    if (listEmitter_ == handle)
        endLists();
    // The identity must be read before the reset destroys the object.
    const int identity = gone->id();
    emitters_[static_cast<size_t>(handle)].reset();
    if (--identityUsers_[identity] <= 0) {
        identityUsers_.erase(identity);
        duplicatesMade_.erase(identity);
        atlases_.release(identity);
    }
}

// With a copy file, a snapshot that can be read replaces the simulation. Otherwise the emitter is
// run forward and the result written for a later call. The result of the write is not part of the
// return value.
bool MagicLibrary::toInterval1(int handle, int useCopyFile, const char* copyFile) {
    ParticleEmitter* e = emitter(handle);
    if (e == nullptr)
        return false;
    const bool withFile = useCopyFile != 0 && copyFile != nullptr && *copyFile != 0;
    const std::string path = withFile ? resolvePath(copyFile) : std::string();
    if (withFile && EmitterSnapshot::read(path, *e))
        return true;
    e->runToInterval1();
    if (withFile)
        EmitterSnapshot::write(*e, path);
    return true;
}

void MagicLibrary::createAtlasesForEmitters(int width, int height, int count, const int* handles, int gap,
                                            float scaleStep) {
    if (handles == nullptr || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        ParticleEmitter* e = emitter(handles[i]);
        // Emitters whose document has prepared atlases are left out, because loadEmitter has
        // already placed them.
        if (e != nullptr && e->document().atlases.empty())
            atlases_.place(e->id(), e->sharedDocument(), e->definition(), width, height, gap, scaleStep);
    }
}

void MagicLibrary::createAtlases(int width, int height, int gap, float scaleStep) {
    // Open files are matched by name, not by handle, so an emitter whose own file was closed still
    // counts if a file of that name is open.
    std::set<std::string> open;
    for (const auto& state : files_)
        if (state)
            open.insert(state->document->fileName);
    std::set<int> done;
    for (const auto& e : emitters_) {
        // The insert has a side effect and stands last, so an identity is marked as done by an
        // emitter that passed the other tests. Its duplicates are then skipped.
        if (!e || !open.count(e->document().fileName) || !e->document().atlases.empty() ||
            !done.insert(e->id()).second)
            continue;
        if (atlases_.placed(e->id()))
            atlases_.reload(e->id());
        else
            atlases_.place(e->id(), e->sharedDocument(), e->definition(), width, height, gap, scaleStep);
    }
}

void MagicLibrary::endLists() {
    listEmitter_ = 0;
    lists_.clear();
    listIndex_ = 0;
    kindCursor_ = 0;
    particleCursor_ = 0;
}

// Describes the current list. Past the last one the count is 0, and the atlas is -1 when the
// emitter has no placement.
void MagicLibrary::fillList(MagicRenderedList* list) {
    if (list == nullptr)
        return;
    *list = MagicRenderedList{};
    const ParticleEmitter* e = emitter(listEmitter_);
    const EmitterPlacement* placement = e ? atlases_.placement(e->id()) : nullptr;
    list->atlas = placement ? placement->atlas : -1;
    if (listIndex_ >= lists_.size())
        return;
    list->count = lists_[listIndex_].count;
    list->additive = lists_[listIndex_].additive ? 1 : 0;
}

// Splits the emitter's particles into runs of neighbouring kinds with the same additive flag,
// keeping the order of the kinds. Call it after the update: the counts are taken now, while
// nextVertices reads the particles as they are later.
int MagicLibrary::firstList(int handle, MagicRenderedList* list) {
    endLists();
    ParticleEmitter* e = emitter(handle);
    if (e != nullptr) {
        listEmitter_ = handle;
        const auto& types = e->definition().types;
        for (size_t k = 0; k < types.size(); ++k) {
            const size_t n = e->kinds()[k].particles.size();
            if (n == 0)
                continue;
            // Empty kinds were skipped above and do not split a run. Normal kinds with 3, 0 and 2
            // particles, then an additive one with 4, give two lists of 5 and 4.
            if (lists_.empty() || lists_.back().additive != types[k].additive)
                lists_.push_back(ListRange{{}, 0, types[k].additive});
            lists_.back().kinds.push_back(static_cast<int>(k));
            lists_.back().count += static_cast<int>(n);
        }
        const EmitterPlacement* placement = atlases_.placement(e->id());
        // Sized for all kinds and zeroed first, so nextVertices can index it even when the
        // placement is absent or covers fewer kinds.
        kindUv_.assign(types.size(), {0.0f, 0.0f, 0.0f, 0.0f});
        if (placement != nullptr)
            for (size_t k = 0; k < types.size() && k < placement->kindUv.size(); ++k)
                kindUv_[k] = placement->kindUv[k];
    }
    fillList(list);
    return list ? list->count : 0;
}

int MagicLibrary::nextList(MagicRenderedList* list) {
    // The index stops at the end, so further calls keep returning 0. A stored list holds at least
    // one particle, which makes 0 a clear end mark.
    if (listIndex_ < lists_.size())
        ++listIndex_;
    kindCursor_ = 0;
    particleCursor_ = 0;
    fillList(list);
    return list ? list->count : 0;
}

// Writes the next particle of the current list and steps the cursor. When the list is used up the
// output stays zeroed, and moving on takes a nextList call.
void MagicLibrary::nextVertices(MagicParticleVertices* vertices) {
    if (vertices == nullptr)
        return;
    *vertices = MagicParticleVertices{};
    const ParticleEmitter* e = emitter(listEmitter_);
    if (e == nullptr || listIndex_ >= lists_.size())
        return;
    const ListRange& range = lists_[listIndex_];
    while (kindCursor_ < range.kinds.size()) {
        const int k = range.kinds[kindCursor_];
        const auto& particles = e->kinds()[static_cast<size_t>(k)].particles;
        if (particleCursor_ < particles.size()) {
            e->vertices(e->definition().types[static_cast<size_t>(k)], particles[particleCursor_++],
                        kindUv_[static_cast<size_t>(k)].data(), *vertices);
            return;
        }
        ++kindCursor_;
        particleCursor_ = 0;
    }
}

const char* MagicLibrary::toUtf8(const char16_t* text) {
    if (text == nullptr)
        return nullptr;
    // Kept in a member so that the returned pointer stays valid after the call.
    utf8_ = utf16ToUtf8(std::u16string(text));
    return utf8_.c_str();
}

const char16_t* MagicLibrary::toUtf16(const char* text) {
    if (text == nullptr)
        return nullptr;
    utf16_ = utf8ToUtf16(std::string(text));
    return utf16_.c_str();
}

void MagicLibrary::destroyAll() {
    endLists();
    files_.clear();
    emitters_.clear();
    identityUsers_.clear();
    duplicatesMade_.clear();
    // Identities may restart because the user counts, the duplicate counters and the atlas
    // placements keyed by them are dropped here too.
    nextIdentity_ = 1;
    atlases_.clear();
    lastError_.clear();
}

} // namespace Platform::Particles

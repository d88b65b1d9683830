/*
 * Imitates run-time library loading with a fixed table of three built-in modules, whose exports
 * are functions linked into the program. A handle is the address of a table entry. Loading counts
 * a reference, looking up an entry point needs at least one, and freeing gives one back. One mutex
 * covers the table, and the public functions take it before they search.
 */
#include "platform/system/Modules.h"

#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/d3d8/Direct3D8.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/window/FlashWindowEx.h"

namespace Platform {

struct ModuleTag {
    std::u16string name;
    std::vector<std::pair<std::string, ProcAddress>> exports;
    bool available = true;
    // Names withdrawn for a test. The exports themselves stay in the table, so erasing a name here
    // restores it.
    std::set<std::string> hidden;
    int references = 0;
};

namespace {

std::mutex gModulesMutex;

// Drops the function's own type so that different signatures fit in one table. Calling through the
// wrong type is undefined, so the caller must cast back to the exact one.
template <typename F> ProcAddress entry(F* function) {
    return reinterpret_cast<ProcAddress>(function);
}

std::vector<ModuleTag>& modules() {
    static std::vector<ModuleTag> table = [] {
        // Built on first use at its full size. Entries must not be added or removed later, since
        // that could move them and leave the handles already given out dangling.
        std::vector<ModuleTag> t(3);
        t[0].name = u"d3d9.dll";
        t[0].exports = {{"Direct3DCreate9", entry(&D3D9::createDirect3D9)}};
        t[1].name = u"d3d8.dll";
        t[1].exports = {{"Direct3DCreate8", entry(&D3D8::createDirect3D8)}};
        t[2].name = u"user32.dll";
        t[2].exports = {{"FlashWindowEx", entry(&flashWindowEx)}};
        return t;
    }();
    return table;
}

char16_t lower(char16_t c) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The caller must hold gModulesMutex, as the entry found is read or changed after this returns.
ModuleTag* find(const std::u16string& name) {
    for (ModuleTag& m : modules())
        if (sameName(m.name, name))
            return &m;
    return nullptr;
}

// Compares addresses without reading through the handle, so a null or foreign one is refused
// before it is dereferenced.
bool known(ModuleHandle module) {
    for (ModuleTag& m : modules())
        if (&m == module)
            return true;
    return false;
}

} // namespace

ModuleHandle loadLibrary(const std::u16string& name) {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    ModuleTag* module = find(name);
    // Availability is checked only when loading. A handle taken earlier keeps working after its
    // module is made unavailable.
    if (!module || !module->available)
        return nullptr;
    ++module->references;
    return module;
}

ProcAddress getProcAddress(ModuleHandle module, const char* name) {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    // known must come before the tests that read the module. A handle whose references are all
    // given back finds nothing.
    if (!name || !known(module) || module->references <= 0 || module->hidden.count(name))
        return nullptr;
    for (const auto& e : module->exports)
        if (e.first == name)
            return e.second;
    return nullptr;
}

bool freeLibrary(ModuleHandle module) {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    if (!known(module) || module->references <= 0)
        return false;
    // The entry stays in the table at zero references, so a later load returns the same handle.
    --module->references;
    return true;
}

void setModuleAvailable(const std::u16string& name, bool available) {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    if (ModuleTag* module = find(name))
        module->available = available;
}

void setExportAvailable(const std::u16string& module, const std::string& name, bool available) {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    if (ModuleTag* m = find(module)) {
        if (available)
            m->hidden.erase(name);
        else
            m->hidden.insert(name);
    }
}

int moduleReferences(const std::u16string& name) {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    const ModuleTag* module = find(name);
    return module ? module->references : 0;
}

void resetModuleAvailability() {
    std::lock_guard<std::mutex> lock(gModulesMutex);
    for (ModuleTag& m : modules()) {
        m.available = true;
        m.hidden.clear();
    }
}

} // namespace Platform

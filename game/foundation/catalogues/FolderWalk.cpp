#include "game/foundation/catalogues/FolderWalk.h"

#include "engine/system/ZSystem.h"

bool ListCatalogueFolder(const std::string& folder, std::vector<CFolderEntry>& entries) {
    entries.clear();
    struct Sink {
        std::vector<CFolderEntry>* entries;
        bool any = false;
    } sink{&entries};
    ZSystem::enumerateFolder(
        folder.c_str(),
        [](const char* name, bool isFolder, void* user) {
            Sink* s = static_cast<Sink*>(user);
            s->any = true; // "." is listed for every folder that opens
            if (name[0] != '.')
                s->entries->push_back(CFolderEntry{name, isFolder});
            return true;
        },
        &sink);
    return sink.any;
}

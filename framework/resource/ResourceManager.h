#pragma once
// The application's resource manager: images, sounds, music, fonts and movies declared in
// resources files and loaded by section. The application base makes one at start-up and
// deletes it at shutdown; everything else it offers is reached through the application.
namespace Ruba {

class ResourceManager {
public:
    ResourceManager() = default;
    virtual ~ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
};

} // namespace Ruba

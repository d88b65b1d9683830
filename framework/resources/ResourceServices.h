#pragma once
// The caches and managers the resource manager loads through, all borrowed. The application
// base hands over its own once it has made them; a load of a kind whose service is missing
// fails like a missing file.
class ImageCache;
class SharedFontCache;

namespace Ruba {

class SoundManager;
class MusicManager;

struct ResourceServices {
    ImageCache* images = nullptr;
    SharedFontCache* fonts = nullptr;
    SoundManager* sounds = nullptr;
    MusicManager* music = nullptr;
};

} // namespace Ruba

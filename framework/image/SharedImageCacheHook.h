#pragma once
// Where the one shared-image cache of the process is found. The application base creates the
// cache at start-up, installs it here and hands it out; it clears the hook before deleting
// the cache at shutdown. Null while no cache is installed.
class ImageCache;

ImageCache* GetSharedImageCache();
void SetSharedImageCache(ImageCache* cache);

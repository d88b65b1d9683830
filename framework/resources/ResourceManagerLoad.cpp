// Loading one resource through the caches and managers, and preparing a newly loaded image.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/resource/ZResource.h"
#include "framework/fonts/RubaFont.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/image/ImageCache.h"
#include "framework/image/ImageOperations.h"
#include "framework/image/RubaImage.h"
#include "framework/image/RubaMovie.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceText.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

// The picture's pixels with the alpha of each taken from the lowest byte of a mask pixel.
inline uint32_t WithAlphaFrom(uint32_t pixel, uint32_t mask) {
    return (pixel & 0x00FFFFFFu) | ((mask & 0xFFu) << 24);
}

// Whether the file a font was asked for is there: an outline face is made even for a file
// that cannot be read, and measures nothing then.
bool FontFileFound(const RubaFont& font, const std::u16string& path) {
    if (!path.empty() && path[0] == u'!')
        return true;
    if (font.GetFace() == nullptr)
        return false;
    const std::string narrow = ToNarrow(path);
    ZResourceInfo info;
    return !narrow.empty() && ZResource::stat(narrow.c_str(), info) && !info.isFolder;
}

} // namespace

bool ResourceManager::ScaleFactor(const std::u16string& text, int size, float& factor) {
    factor = 1.0f;
    if (text.empty())
        return true;
    bool overflow = false;
    if (text.find(u'%') != std::u16string::npos) {
        const int percent = ResourceAtoi(text, &overflow);
        if (percent == 0 || overflow)
            return false;
        factor = static_cast<float>(percent) / 100.0f;
    } else if (text.find(u"px") != std::u16string::npos) {
        const int pixels = ResourceAtoi(text, &overflow);
        if (pixels == 0 || overflow || size <= 0)
            return false;
        factor = static_cast<float>(pixels) / static_cast<float>(size);
    } else {
        const std::string narrow = ToNarrow(text);
        if (std::sscanf(narrow.c_str(), "%f", &factor) != 1)
            return false;
    }
    // A factor that would leave no picture (or a picture of no defined size) is as far out of
    // range as a zero percentage.
    return std::isfinite(factor) && factor > 0.0f;
}

bool ResourceManager::ApplyAlphaImage(ImageRes& record, RubaImage& image) {
    std::unique_ptr<RubaImage> alpha(LoadImageFileWide(record.alphaImagePath, false));
    if (!alpha)
        return Fail(u"Failed to load alpha image: " + record.alphaImagePath);
    const std::u16string mismatch =
        u"ERROR : AlphaImage size mismatch between " + record.path + u" and " + record.alphaImagePath;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (alpha->GetWidth() != width || alpha->GetHeight() != height)
        return Fail(mismatch);
    uint32_t* pixels = image.GetBits();
    const uint32_t* mask = alpha->GetBits();
    if (pixels == nullptr || mask == nullptr)
        return Fail(mismatch);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = WithAlphaFrom(pixels[i], mask[i]);
    image.FlagBitsChanged();
    return true;
}

bool ResourceManager::ApplyAlphaGrid(ImageRes& record, RubaImage& image) {
    std::unique_ptr<RubaImage> grid(LoadImageFileWide(record.alphaGridPath, false));
    if (!grid)
        return Fail(u"Failed to load AlphaGridImage: " + record.alphaGridPath);
    const std::u16string mismatch =
        u"ERROR : AlphaGridImage size mismatch between " + record.path + u" and " + record.alphaGridPath;
    // A grid without cells matches no mask.
    if (record.rows < 1 || record.columns < 1)
        return Fail(mismatch);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const int cellWidth = width / record.columns;
    const int cellHeight = height / record.rows;
    if (grid->GetWidth() != cellWidth || grid->GetHeight() != cellHeight)
        return Fail(mismatch);
    uint32_t* pixels = image.GetBits();
    const uint32_t* mask = grid->GetBits();
    if (pixels == nullptr || mask == nullptr)
        return Fail(mismatch);
    // The cell size is at least one pixel here, so rows and columns are bounded by the picture.
    for (int row = 0; row < record.rows; ++row)
        for (int column = 0; column < record.columns; ++column)
            for (int y = 0; y < cellHeight; ++y) {
                uint32_t* line = pixels +
                                 static_cast<size_t>(row * cellHeight + y) * static_cast<size_t>(width) +
                                 static_cast<size_t>(column * cellWidth);
                const uint32_t* maskLine = mask + static_cast<size_t>(y) * static_cast<size_t>(cellWidth);
                for (int x = 0; x < cellWidth; ++x)
                    line[x] = WithAlphaFrom(line[x], maskLine[x]);
            }
    image.FlagBitsChanged();
    return true;
}

bool ResourceManager::DoLoadImage(ImageRes& record) {
    ImageCache* cache = mServices.images;
    SharedImageHandle handle;
    bool created = false;
    if (cache != nullptr)
        cache->GetOrLoad(handle, record.path, record.variant, record.useAlpha, &created);
    // A picture that failed (or was only half prepared) leaves the cache at once, so that a
    // later load reads the file again instead of finding it as it was left.
    const auto abandon = [&]() {
        handle.Release();
        if (created)
            cache->Purge(false);
        return false;
    };
    RubaImage* image = handle.Get();
    if (image == nullptr) {
        Fail(u"Failed to load image: " + record.path);
        return abandon();
    }
    if (created) {
        if (!record.alphaImagePath.empty() && !ApplyAlphaImage(record, *image))
            return abandon();
        if (!record.alphaGridPath.empty() && !ApplyAlphaGrid(record, *image))
            return abandon();
    }
    image->FlagBitsChanged();
    image->SetPurgeBits(record.purge);
    if (record.animation.kind != ImageAnimation::kNone)
        image->SetAnimation(record.animation);
    image->SetRowCount(record.rows);
    image->SetColumnCount(record.columns);
    // A blended record sets the picture's draw flag; "noblend" leaves it as it is. The picture
    // is filtered as every other one, so that the same picture shared by several records looks
    // the same whichever loaded it last.
    if (record.blend)
        image->SetDrawFlag(true);
    if (record.wrapMode != 0)
        image->SetWrapMode(record.wrapMode);
    // The pixel operations change the cached picture itself: they run once, when this load
    // read it, never again on a picture that is already prepared.
    if (created) {
        if (record.colorize.red != -1)
            MultiplyImageColor(image, record.colorize);
        if (record.rotation != 0)
            RotateImage(image, record.rotation);
        if (record.mirrorX)
            MirrorImage(image);
        if (record.mirrorY)
            FlipImage(image);
        if (record.hue != 0)
            ShiftImageHue(image, record.hue);
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (!ScaleFactor(record.scaleXText, image->GetWidth(), scaleX)) {
        Fail(u"ERROR : Scale X out of range: " + record.id);
        return abandon();
    }
    if (!ScaleFactor(record.scaleYText, image->GetHeight(), scaleY)) {
        Fail(u"ERROR : Scale Y out of range: " + record.id);
        return abandon();
    }
    if (created && (scaleX != 1.0f || scaleY != 1.0f))
        ScaleImage(image, scaleX, scaleY);
    record.image = handle;
    EmptyHook(record);
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes& record) {
    SoundManager* sounds = mServices.sounds;
    const int id = sounds != nullptr ? sounds->FindOrLoadSample(record.path, record.volume) : -1;
    if (id < 0)
        return Fail(u"Failed to load sound: " + record.path);
    record.soundId = id;
    record.manager = sounds;
    EmptyHook(record);
    return true;
}

bool ResourceManager::DoLoadMusic(MusicRes& record) {
    MusicManager* music = mServices.music;
    const int id = music != nullptr ? music->LoadMusicByName(record.path, record.forceLoad) : -1;
    if (id < 0)
        return Fail(u"Failed to load stream: " + record.path);
    music->SetMusicVolume(id, record.volume);
    record.streamId = id;
    record.manager = music;
    EmptyHook(record);
    return true;
}

bool ResourceManager::DoLoadFont(FontRes& record) {
    SharedFontCache* fonts = mServices.fonts;
    SharedFontRef font;
    bool created = false;
    if (fonts != nullptr)
        font = fonts->GetSharedFont(record.path, record.variant, &created);
    if (font.Get() == nullptr || !FontFileFound(*font.Get(), record.path)) {
        // The cache keeps a font whose file did not open; it goes now so that a later load
        // tries the file again.
        font.Release();
        if (created)
            fonts->PurgeFonts(false);
        return Fail(u"Failed to load font: " + record.path);
    }
    record.font = font;
    if (record.hasSize)
        font->SetTrueTypeHeight(record.size);
    EmptyHook(record);
    return true;
}

bool ResourceManager::DoLoadMovie(MovieRes& record) {
    auto movie = std::make_unique<RubaMovie>();
    if (!movie->LoadFromFile(record.path, record.preload))
        return Fail(u"ERROR : Failed to load Movie: " + record.path);
    record.movie = std::move(movie);
    EmptyHook(record);
    return true;
}

} // namespace Ruba

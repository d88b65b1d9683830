/*
 * Keeps one picture in up to three forms: the bytes of its files, an array of pixels and a device
 * surface. LoadFromFile reads the bytes and lets the surface decode them; GetTexture uploads when
 * the picture is needed there, and GetBits makes the pixel array for callers that read or change
 * it. mPixelsChanged and mSurfaceCurrent tell GetTexture whether the surface is behind, and
 * mPixelsFromFiles tells the purge whether the array can be made again. The paths outlive the
 * bytes, so that released data can be read once more.
 */
#include "framework/image/RubaImage.h"

#include <algorithm>
#include <cstring>

#include "engine/graphic/ZGraphic.h"
#include "engine/image/ZImageLimits.h"
#include "engine/resource/ZResource.h"
#include "engine/system/ZSystem.h"
#include "framework/image/PictureComposer.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

// Tried after the name as given, in this order.
constexpr const char16_t* kExtensions[] = {u".webp", u".jpg", u".png"};

// Widened before multiplying: 50000 by 50000 is 2500000000, more than a 32-bit int holds.
size_t pixelCount(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// The outputs are written on success only, so a caller can try several names in turn with the same
// variables. An empty path is a plain failure.
bool readWhole(const std::u16string& path, std::unique_ptr<unsigned char[]>& bytes, int32_t& size) {
    const std::string narrow = ToNarrow(path);
    if (narrow.empty())
        return false;
    std::unique_ptr<unsigned char[]> buffer;
    int32_t length = 0;
    if (!ZResource::loadFile(narrow.c_str(), buffer, length) || !buffer || length < 0)
        return false;
    bytes = std::move(buffer);
    size = length;
    return true;
}

} // namespace

RubaImage::RubaImage() : mSurface(ZSystem::createGraphic()) {}

// The copy shares nothing with the source: it gets its own surface, and the file bytes and pixels
// are duplicated below.
RubaImage::RubaImage(const RubaImage& other)
    : mPath(other.mPath), mAlphaPath(other.mAlphaPath), mWidth(other.mWidth), mHeight(other.mHeight),
      mRows(other.mRows), mColumns(other.mColumns), mAnimation(other.mAnimation),
      mColorSize(other.mColorSize), mAlphaSize(other.mAlphaSize), mNearestFilter(other.mNearestFilter),
      mPixelsChanged(other.mPixelsChanged), mPixelsFromFiles(other.mPixelsFromFiles),
      mPurgeBits(other.mPurgeBits), mSurface(ZSystem::createGraphic()), mWrapMode(other.mWrapMode) {
    if (other.mColorBytes) {
        mColorBytes = std::make_unique<unsigned char[]>(static_cast<size_t>(other.mColorSize));
        std::memcpy(mColorBytes.get(), other.mColorBytes.get(), static_cast<size_t>(other.mColorSize));
    }
    if (other.mAlphaBytes) {
        mAlphaBytes = std::make_unique<unsigned char[]>(static_cast<size_t>(other.mAlphaSize));
        std::memcpy(mAlphaBytes.get(), other.mAlphaBytes.get(), static_cast<size_t>(other.mAlphaSize));
    }
    if (other.mPixels) {
        const size_t count = pixelCount(other.mWidth, other.mHeight);
        mPixels = std::make_unique<uint32_t[]>(count);
        std::memcpy(mPixels.get(), other.mPixels.get(), count * sizeof(uint32_t));
    } else {
        // Without pixels the picture is in the files alone; those the source released (once its
        // picture reached the device) are read again, as a load of the same files would, so
        // that the copy does not start blank.
        if (!mColorBytes)
            readWhole(mPath, mColorBytes, mColorSize);
        if (!mAlphaBytes)
            readWhole(mAlphaPath, mAlphaBytes, mAlphaSize);
    }
    // File bytes are tried first; the copied pixels are uploaded only if there are no bytes or the
    // surface does not take them. The size then follows the surface.
    mDecodedFromFiles = RecreateTexture(ZGraphic::kDecodeOnly);
    const bool made = mDecodedFromFiles || UploadBits();
    if (made && mSurface) {
        mSurface->setTextureQuality(true);
        mWidth = static_cast<int>(mSurface->getWidth());
        mHeight = static_cast<int>(mSurface->getHeight());
    }
    if (mSurface)
        mSurface->setTextureWrap(mWrapMode);
}

RubaImage::~RubaImage() = default;

// The paths stay, since GetBits, RestorePicture and the copy constructor read the files again
// through them.
void RubaImage::releaseFileBytes() {
    mColorBytes.reset();
    mColorSize = 0;
    mAlphaBytes.reset();
    mAlphaSize = 0;
}

void RubaImage::purgeAfterUpload() {
    // Pixels that were set or changed by a caller exist nowhere else, so only the file bytes go.
    // Pixels decoded from the files can be made again and are freed with them.
    if (mPixels && !mPixelsFromFiles) {
        releaseFileBytes();
        return;
    }
    FreeBits();
}

// Sets the size and drops the old array but allocates nothing. ClearBits makes the array; if the
// image still has a path, GetBits decodes that file instead and the size becomes the file's.
void RubaImage::CreateBits(int width, int height) {
    mPictureReleased = false;
    mPixels.reset();
    mPixelsFromFiles = false;
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mPixelsChanged = true;
}

void RubaImage::ClearBits() {
    // GetBits comes first because it may decode the files and change the size; an array is made
    // here only if it gives none. The size is checked before the allocation.
    if (!GetBits()) {
        if (!ZImageLimits::acceptable(mWidth, mHeight))
            return;
        mPixels = std::make_unique<uint32_t[]>(pixelCount(mWidth, mHeight));
    }
    // Needed for an array that was there already; a new one starts out as zeros.
    std::fill_n(mPixels.get(), pixelCount(mWidth, mHeight), 0u);
    mPixelsChanged = true;
    mPixelsFromFiles = false;
}

int RubaImage::GetWidth() {
    return mWidth;
}

int RubaImage::GetHeight() {
    return mHeight;
}

int RubaImage::GetRowCount() {
    return mRows;
}

int RubaImage::GetColumnCount() {
    return mColumns;
}

bool RubaImage::ReleasePicture() {
    if (mPictureReleased)
        return true;
    // Only a picture decoded from files that nobody changed or holds the pixels of (pixels
    // handed out stay in the image).
    if (!mDecodedFromFiles || mPath.empty() || mPixels || mPixelsChanged || !mSurface)
        return false;
    // The size and the paths stay, so GetWidth and GetHeight still answer, and the next GetTexture
    // brings the picture back through RestorePicture.
    mSurface->freePicture();
    releaseFileBytes();
    mSurfaceCurrent = false;
    mPictureReleased = true;
    return true;
}

void RubaImage::RestorePicture() {
    if (!mPictureReleased)
        return;
    // Cleared before the files are read, so a failed read is not repeated at each GetTexture.
    mPictureReleased = false;
    if (mPixels)
        return; // GetBits read the files meanwhile; the next upload takes those pixels.
    // As after a load: the file bytes go once the picture reached the device.
    mPurgeBits = true;
    readWhole(mPath, mColorBytes, mColorSize);
    if (!mAlphaPath.empty())
        readWhole(mAlphaPath, mAlphaBytes, mAlphaSize);
    mDecodedFromFiles = RecreateTexture(ZGraphic::kDecodeOnly);
    if (mDecodedFromFiles) {
        mSurface->setTextureQuality(true);
        mSurface->setTextureWrap(mWrapMode);
    }
}

// Brings the surface up to date in order: a released picture is restored, then changed pixels are
// uploaded, and a picture decoded from files is uploaded only if the surface is still behind.
// Pixels therefore win over the files. Once mSurfaceCurrent is set, further calls do no work until
// something changes.
ZGraphic* RubaImage::GetTexture() {
    RestorePicture();
    if (mPixelsChanged || (!mSurfaceCurrent && mPixels)) {
        mSurfaceCurrent = UploadBits();
        // Cleared even when the upload failed; mSurfaceCurrent is then false, which makes the next
        // call try again as long as there are pixels.
        mPixelsChanged = false;
    }
    if (mDecodedFromFiles && !mSurfaceCurrent)
        mSurfaceCurrent = RecreateTexture(ZGraphic::kUploadDecoded);
    return mSurface.get();
}

bool RubaImage::LoadFromFileNarrow(const std::string& path, bool withAlpha) {
    return LoadFromFile(ToWide(path), withAlpha);
}

// The file is read before any member changes, so an image whose new file cannot be read keeps its
// old picture. If the file is read but not decoded, the old picture is already gone.
bool RubaImage::LoadFromFile(const std::u16string& path, bool withAlpha) {
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    std::u16string found = path;
    bool read = readWhole(found, bytes, size);
    for (const char16_t* extension : kExtensions) {
        if (read)
            break;
        // The extension is added to the full name as given: "button" is tried as "button",
        // "button.webp", "button.jpg" and "button.png".
        found = path + extension;
        read = readWhole(found, bytes, size);
    }
    if (!read)
        return false;

    // Whatever the image showed before belongs to the old picture.
    mPictureReleased = false;
    releaseFileBytes();
    mPixels.reset();
    mPixelsChanged = false;
    mPixelsFromFiles = false;
    mSurfaceCurrent = false;
    mAlphaPath.clear();
    mColorBytes = std::move(bytes);
    mColorSize = size;
    // The name that was found is kept, not the one asked for, because the decoder is given this
    // name with the bytes.
    mPath = found;
    if (withAlpha)
        LoadAlphaFile(mPath);

    mDecodedFromFiles = RecreateTexture(ZGraphic::kDecodeOnly);
    if (mDecodedFromFiles) {
        mSurface->setTextureQuality(true);
        mWidth = static_cast<int>(mSurface->getWidth());
        mHeight = static_cast<int>(mSurface->getHeight());
    }
    return mDecodedFromFiles;
}

// No columns give a width of 0 instead of a division by 0. A remainder belongs to no cel: 100
// pixels in 3 columns give cels of 33.
int RubaImage::GetCelWidth() {
    return mColumns != 0 ? mWidth / mColumns : 0;
}

int RubaImage::GetCelHeight() {
    return mRows != 0 ? mHeight / mRows : 0;
}

// Cels are counted along the rows, and an index past the end wraps: with 2 rows of 4 columns, 6 is
// column 2 of row 1, and 9 becomes 1, column 1 of row 0.
IntRect RubaImage::GetCelAt(int index) {
    int cels = mRows * mColumns;
    if (cels < 1)
        cels = 1;
    index %= cels;
    if (mColumns == 0)
        return GetCelRect(0, 0);
    return GetCelRect(index % mColumns, index / mColumns);
}

IntRect RubaImage::GetCelRect(int column, int row) {
    const int celWidth = GetCelWidth();
    const int celHeight = GetCelHeight();
    return IntRect(column * celWidth, row * celHeight, celWidth, celHeight);
}

int RubaImage::GetAnimationCel(int time) {
    return mAnimation.CelAt(time);
}

IntRect RubaImage::GetAnimationCelRect(int time) {
    const int cel = GetAnimationCel(time);
    // With fewer than two columns the cels lie below one another at full width; otherwise they lie
    // side by side at full height, and the row count plays no part.
    if (mColumns < 2)
        return IntRect(0, cel * GetCelHeight(), mWidth, GetCelHeight());
    return IntRect(cel * GetCelWidth(), 0, GetCelWidth(), mHeight);
}

// Decodes on the first call and returns the same array afterwards. Bytes still held are used
// before the files are read again. The array stays the image's own: a caller that writes to it
// must call FlagBitsChanged, and must not keep the pointer past a call that replaces or frees the
// pixels.
uint32_t* RubaImage::GetBits() {
    if (!mPixels) {
        const std::string path = ToNarrow(mPath);
        const std::string alphaPath = ToNarrow(mAlphaPath);
        // Owns the bytes read only for this call; it has to live until ComposePicture is done,
        // since color points into it.
        std::unique_ptr<unsigned char[]> colorFile;
        int32_t colorFileSize = 0;
        const unsigned char* color = nullptr;
        int32_t colorSize = 0;
        if (!path.empty()) {
            if (mColorBytes) {
                color = mColorBytes.get();
                colorSize = mColorSize;
            } else if (readWhole(mPath, colorFile, colorFileSize)) {
                color = colorFile.get();
                colorSize = colorFileSize;
            }
        }
        std::unique_ptr<unsigned char[]> alphaFile;
        int32_t alphaFileSize = 0;
        const unsigned char* alpha = nullptr;
        int32_t alphaSize = 0;
        if (mAlphaBytes) {
            alpha = mAlphaBytes.get();
            alphaSize = mAlphaSize;
        } else if (!alphaPath.empty() && readWhole(mAlphaPath, alphaFile, alphaFileSize)) {
            alpha = alphaFile.get();
            alphaSize = alphaFileSize;
        }
        ComposedPicture picture =
            ComposePicture(path.c_str(), color, colorSize, alphaPath.c_str(), alpha, alphaSize);
        // The mask is now part of the pixels, so its bytes are dropped; the path remains for
        // another read.
        if (alpha && mAlphaBytes) {
            mAlphaBytes.reset();
            mAlphaSize = 0;
        }
        if (picture.pixels) {
            // The pixels are the picture's own size, whatever size the image was given.
            mPixels = std::move(picture.pixels);
            mWidth = picture.width;
            mHeight = picture.height;
            mPixelsFromFiles = true;
        }
        mPixelsChanged = true;
    }
    if (!mPixels)
        return nullptr;
    // The caller now holds a pointer into the array, so the next upload must not free it.
    mPurgeBits = false;
    return mPixels.get();
}

void RubaImage::SetBits(const uint32_t* pixels, int width, int height) {
    mPictureReleased = false;
    // When a caller hands back the image's own array, the copy is skipped: there is nothing to
    // move, and width and height are ignored.
    if (!pixels || pixels != mPixels.get()) {
        if (!pixels || !ZImageLimits::acceptable(width, height)) {
            mPixels.reset();
            mWidth = ZImageLimits::acceptable(width, height) ? width : 0;
            mHeight = ZImageLimits::acceptable(width, height) ? height : 0;
        } else {
            // An array of the same size is reused; any other size needs a new one, because mWidth
            // and mHeight must describe mPixels.
            if (!mPixels || width != mWidth || height != mHeight)
                mPixels = std::make_unique<uint32_t[]>(pixelCount(width, height));
            std::memcpy(mPixels.get(), pixels, pixelCount(width, height) * sizeof(uint32_t));
            mWidth = width;
            mHeight = height;
        }
    }
    // The image's own array keeps its size: nothing was copied into it.
    mPixelsChanged = true;
    mPixelsFromFiles = false;
    // The bytes describe the earlier picture and would bring it back if the surface were made from
    // them.
    releaseFileBytes();
}

void RubaImage::SetPurgeBits(bool purge) {
    mPurgeBits = purge;
}

// To be called after writing through GetBits: it has GetTexture upload again and keeps
// purgeAfterUpload from freeing the changed pixels.
void RubaImage::FlagBitsChanged() {
    mPixelsChanged = true;
    mPixelsFromFiles = false;
}

void RubaImage::SetWrapMode(int mode) {
    // A mode outside 0..2 is ignored and the earlier one stays.
    if (mode < 0 || mode > 2)
        return;
    mWrapMode = mode;
    if (mSurface)
        mSurface->setTextureWrap(mode);
}

int RubaImage::GetWrapMode() {
    return mWrapMode;
}

bool RubaImage::GetNearestFilter() {
    return mNearestFilter;
}

void RubaImage::SetNearestFilter(bool nearest) {
    mNearestFilter = nearest;
}

void RubaImage::SetRowCount(int rows) {
    mRows = rows;
}

void RubaImage::SetColumnCount(int columns) {
    mColumns = columns;
}

void RubaImage::SetAnimation(const ImageAnimation& animation) {
    mAnimation = animation;
}

ImageAnimation RubaImage::GetAnimation() {
    return mAnimation;
}

// Builds the surface from the file bytes in memory and reads no file itself, so it fails once they
// are released. The colour file is used with its mask if there is one, and a mask alone is loaded
// as a picture. The mode says whether the surface only decodes or also uploads.
bool RubaImage::RecreateTexture(int mode) {
    if (!mSurface)
        return false;
    const std::string path = ToNarrow(mPath);
    const std::string alphaPath = ToNarrow(mAlphaPath);
    const bool haveAlpha = mAlphaBytes && !alphaPath.empty();
    bool result = false;
    if (mColorBytes && !path.empty()) {
        if (haveAlpha)
            result = mSurface->loadPictureWithMaskFromMemory(path.c_str(), mColorBytes.get(), mColorSize,
                                                             alphaPath.c_str(), mAlphaBytes.get(), mAlphaSize,
                                                             true, true, mode, nullptr);
        else
            result = mSurface->loadPictureFromMemory(path.c_str(), mColorBytes.get(), mColorSize, true, true,
                                                     true, mode, nullptr);
    } else if (!mColorBytes && haveAlpha) {
        result = mSurface->loadPictureFromMemory(alphaPath.c_str(), mAlphaBytes.get(), mAlphaSize, true,
                                                 false, true, mode, nullptr);
    } else {
        return false;
    }
    // After decoding only, the bytes must stay: the later call that uploads goes through the same
    // check for them.
    if (result && mode != ZGraphic::kDecodeOnly && mPurgeBits)
        purgeAfterUpload();
    return result;
}

// Relies on mWidth and mHeight matching the array. The purge comes last, since it may free the
// pixels just handed to the surface.
bool RubaImage::UploadBits() {
    if (!mPixels || !mSurface)
        return false;
    if (!mSurface->makePictureFromArray(mPixels.get(), mWidth, mHeight, true, true, true, nullptr))
        return false;
    mSurfaceCurrent = true;
    if (mPurgeBits)
        purgeAfterUpload();
    return true;
}

void RubaImage::LoadAlphaFileNarrow(const std::string& path) {
    LoadAlphaFile(ToWide(path));
}

void RubaImage::LoadAlphaFile(const std::u16string& path) {
    mAlphaBytes.reset();
    mAlphaSize = 0;
    const std::u16string folder = ExtractFolderPathW(path, true);
    const std::u16string name = ExtractFileNameW(path, true);
    // With folder "a/" and name "b" the order is "a/_b" with each extension, then "a/b_" with
    // each; the first file that can be read wins.
    const std::u16string stems[] = {folder + u"_" + name, folder + name + u"_"};
    for (const std::u16string& stem : stems) {
        for (const char16_t* extension : kExtensions) {
            const std::u16string candidate = stem + extension;
            if (readWhole(candidate, mAlphaBytes, mAlphaSize)) {
                mAlphaPath = candidate;
                return;
            }
        }
    }
    // With no mask file found, an old path would make GetBits read a mask of another picture.
    mAlphaPath.clear();
}

// Frees the memory but not the size, the paths or the surface, so an uploaded picture can still be
// drawn and GetBits can decode the files again. The purge request is used up with it.
void RubaImage::FreeBits() {
    mPixels.reset();
    mPixelsFromFiles = false;
    releaseFileBytes();
    mPurgeBits = false;
}

} // namespace Ruba

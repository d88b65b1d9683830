#pragma once
// The framework's image: a picture with its engine surface, optionally its pixels in memory
// (engine-image layout, rows from the top), the bytes of the files it came from (kept until
// the surface has uploaded the picture), a grid of cels and an animation description.
//
// A loaded picture is decoded into the surface at load time and reaches the device at its
// first use. Purging after an upload releases only what can be had again: the kept file bytes
// and pixels that are the picture files as read. Pixels a caller made or changed are the
// picture's only copy and stay held, so that GetBits, the pixel operations and copies still
// find the picture after it was drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/image/ImageAnimation.h"
#include "framework/math/IntRect.h"

class ZGraphic;

namespace Ruba {

class RubaImage {
public:
    RubaImage();
    RubaImage(const RubaImage& other);
    RubaImage& operator=(const RubaImage&) = delete;
    // Virtual so that a derived image deleted through this type is destroyed whole.
    virtual ~RubaImage();

    // The order of these operations is kept as it stands: derived images replace some of them.
    virtual void CreateBits(int width, int height);
    virtual void ClearBits();
    virtual int GetWidth();
    virtual int GetHeight();
    virtual int GetRowCount();
    virtual int GetColumnCount();
    virtual ZGraphic* GetTexture();
    virtual bool LoadFromFileNarrow(const std::string& path, bool withAlpha);
    virtual bool LoadFromFile(const std::u16string& path, bool withAlpha);
    virtual int GetCelWidth();
    virtual int GetCelHeight();
    virtual IntRect GetCelAt(int index);
    virtual IntRect GetCelRect(int column, int row);
    virtual int GetAnimationCel(int time);
    virtual IntRect GetAnimationCelRect(int time);
    virtual uint32_t* GetBits();
    virtual void SetBits(const uint32_t* pixels, int width, int height);
    virtual void SetPurgeBits(bool purge);
    // Set by the resource manager for a picture its record draws blended; kept for the
    // picture's users, the filtering is the same either way. A copy starts without it.
    void SetDrawFlag(bool draw) { mDrawFlag = draw; }
    virtual void FlagBitsChanged();
    virtual void SetWrapMode(int mode);
    virtual int GetWrapMode();
    virtual bool GetNearestFilter();
    virtual void SetNearestFilter(bool nearest);
    virtual void SetRowCount(int rows);
    virtual void SetColumnCount(int columns);
    virtual void SetAnimation(const ImageAnimation& animation);
    virtual ImageAnimation GetAnimation();
    virtual bool RecreateTexture(int mode);
    virtual bool UploadBits();
    virtual void LoadAlphaFileNarrow(const std::string& path);
    virtual void LoadAlphaFile(const std::u16string& path);
    virtual void FreeBits();

    // Read-only views for the drawing code and the tests.
    const std::u16string& GetPath() const { return mPath; }
    const std::u16string& GetAlphaPath() const { return mAlphaPath; }
    bool IsDecodedFromFiles() const { return mDecodedFromFiles; }
    bool IsSurfaceCurrent() const { return mSurfaceCurrent; }
    bool HasPixelsChanged() const { return mPixelsChanged; }
    bool GetPurgeBits() const { return mPurgeBits; }
    bool GetDrawFlag() const { return mDrawFlag; }
    bool HoldsBits() const { return mPixels != nullptr; }
    bool HoldsFileBytes() const { return mColorBytes != nullptr || mAlphaBytes != nullptr; }

    // Lets go of the picture (its decoded pixels, its device texture, the file bytes) when
    // the files it was loaded from can give it again, exactly as it was: the image stays a
    // valid object with its size, grid and animation, and reads its files again at its next
    // use (RestorePicture, GetTexture, GetBits). A picture whose pixels a caller made, changed
    // or was handed is its only copy and stays. Returns whether the picture was let go.
    bool ReleasePicture();
    bool IsPictureReleased() const { return mPictureReleased; }
    // Decodes a released picture from its files again (nothing for a picture that is held).
    void RestorePicture();

private:
    void releaseFileBytes();
    void purgeAfterUpload();

    std::u16string mPath;
    std::u16string mAlphaPath;
    int mWidth = 0;
    int mHeight = 0;
    int mRows = 1;
    int mColumns = 1;
    ImageAnimation mAnimation;
    bool mDecodedFromFiles = false;
    bool mSurfaceCurrent = false;
    std::unique_ptr<unsigned char[]> mColorBytes;
    int32_t mColorSize = 0;
    std::unique_ptr<unsigned char[]> mAlphaBytes;
    int32_t mAlphaSize = 0;
    bool mNearestFilter = false;
    std::unique_ptr<uint32_t[]> mPixels;
    bool mPixelsChanged = false;
    // The held pixels are the picture files as read, so GetBits can read them again.
    bool mPixelsFromFiles = false;
    bool mPurgeBits = true;
    bool mDrawFlag = false;
    // The picture was let go by ReleasePicture and is read from its files at the next use.
    bool mPictureReleased = false;
    std::unique_ptr<ZGraphic> mSurface;
    int mWrapMode = 0;
};

} // namespace Ruba

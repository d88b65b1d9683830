/*
 * Connects a ZFontStream to FreeType and exposes the resulting face as whole-pixel metrics and
 * single glyph bitmaps. open() wraps the stream in an FT_StreamRec_ whose callbacks lead back to
 * this object, and FreeType reads through them while the face lives. A size has to be requested
 * before the metrics and render() give results for it. close() undoes all of this and also runs
 * before each open and on destruction.
 */
#include "engine/text/ZTrueTextFont.h"

#include "engine/text/ZFontResourceStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace {

constexpr size_t kMaxNameLength = 259;
constexpr FT_UInt kDotsPerInch = 96;

// Created on first use and kept for the run: faces of every font are made from it.
FT_Library freeTypeLibrary() {
    // The initialiser runs once, so a failed start is remembered as null and later opens return
    // false.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            made = nullptr;
        }
        return made;
    }();
    return library;
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr to FT_StreamRec_ needs the
// complete type, which the header only declares.
ZTrueTextFont::ZTrueTextFont() = default;

ZTrueTextFont::~ZTrueTextFont() {
    close();
}

bool ZTrueTextFont::open(const char* path) {
    close();
    std::unique_ptr<ZFontStream> stream = ZFontResourceStream::open(path);
    if (!stream) {
        return false;
    }
    return open(std::move(stream), path);
}

bool ZTrueTextFont::open(std::unique_ptr<ZFontStream> stream, const char* name) {
    close();
    FT_Library library = freeTypeLibrary();
    if (!stream || library == nullptr) {
        return false;
    }
    int32_t size = 0;
    // FreeType wants the total length up front, so the position at the end of the stream is taken
    // as its size before rewinding. An empty stream is refused.
    if (stream->seek(2, 0) != ZFontStream::kOk || stream->tell(size) != ZFontStream::kOk ||
        stream->seek(0, 0) != ZFontStream::kOk || size <= 0) {
        return false;
    }
    mStream = std::move(stream);
    // FreeType keeps a pointer to this record, so it lives on the heap as a member until the face
    // is done.
    mStreamRecord = std::make_unique<FT_StreamRec_>();
    std::memset(mStreamRecord.get(), 0, sizeof(FT_StreamRec_));
    mStreamRecord->size = static_cast<unsigned long>(size);
    // The callbacks get back to the object through this pointer, so its address must not change
    // while a font is open; the deleted copy operations help to keep that true.
    mStreamRecord->descriptor.pointer = this;
    mStreamRecord->read = &ZTrueTextFont::readStream;
    mStreamRecord->close = &ZTrueTextFont::closeStream;

    FT_Open_Args args;
    std::memset(&args, 0, sizeof args);
    args.flags = FT_OPEN_STREAM;
    args.stream = mStreamRecord.get();
    FT_Face face = nullptr;
    // Index 0 picks the first face when the file is a collection.
    if (FT_Open_Face(library, &args, 0, &face) != 0 || face == nullptr) {
        // FreeType has closed the stream through closeStream already.
        mStream.reset();
        mStreamRecord.reset();
        return false;
    }
    mFace = face;
    mName = name != nullptr ? name : "";
    if (mName.size() > kMaxNameLength) {
        mName.resize(kMaxNameLength);
    }
    return true;
}

void ZTrueTextFont::close() {
    // The face goes first because FT_Done_Face still uses the stream record. With nothing open the
    // whole method has no effect, so repeated calls do no harm.
    if (mFace != nullptr) {
        FT_Done_Face(mFace); // closes the stream through closeStream
        mFace = nullptr;
    }
    mStream.reset();
    mStreamRecord.reset();
    mName.clear();
}

// Serves both kinds of FreeType request, and the meaning of the result differs: for a count of 0
// it is an error code, otherwise the number of bytes read. Each call seeks to its own offset, so
// nothing depends on where the last read stopped. Offsets and counts above INT32_MAX fail because
// the font stream takes 32-bit values.
unsigned long ZTrueTextFont::readStream(FT_StreamRec_* stream, unsigned long offset, unsigned char* buffer,
                                        unsigned long count) {
    auto* self = static_cast<ZTrueTextFont*>(stream->descriptor.pointer);
    const bool seekable = self->mStream && offset <= static_cast<unsigned long>(INT32_MAX) &&
                          self->mStream->seek(0, static_cast<int32_t>(offset)) == ZFontStream::kOk;
    if (count == 0) {
        return seekable ? 0 : 1; // a seek request: non-zero reports failure
    }
    if (!seekable || count > static_cast<unsigned long>(INT32_MAX) ||
        self->mStream->read(buffer, static_cast<int32_t>(count)) != ZFontStream::kOk) {
        // A failed read counts as no bytes at all; partial reads are not reported.
        return 0;
    }
    return count;
}

void ZTrueTextFont::closeStream(FT_StreamRec_* stream) {
    auto* self = static_cast<ZTrueTextFont*>(stream->descriptor.pointer);
    // Drops the byte source but leaves the record, which FreeType is still using during this call;
    // close() or the failed open() frees it.
    self->mStream.reset();
}

bool ZTrueTextFont::requestNominalSize(long size26_6) {
    if (mFace == nullptr) {
        return false;
    }
    FT_Size_RequestRec request;
    std::memset(&request, 0, sizeof request);
    request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    // The size is in points, which FreeType converts with the resolution: 12 * 64 at 96 dots per
    // inch is 12 * 96 / 72 = 16 pixels per em.
    request.width = size26_6;
    request.height = size26_6;
    request.horiResolution = kDotsPerInch;
    request.vertResolution = kDotsPerInch;
    return FT_Request_Size(mFace, &request) == 0;
}

int ZTrueTextFont::lineHeight() const {
    // Metrics are in 26.6 fixed point, so the shift drops the fraction: 1184 is 18.5 pixels and
    // gives 18.
    return mFace != nullptr && mFace->size != nullptr ? static_cast<int>(mFace->size->metrics.height >> 6)
                                                      : 0;
}

int ZTrueTextFont::ascender() const {
    return mFace != nullptr && mFace->size != nullptr ? static_cast<int>(mFace->size->metrics.ascender >> 6)
                                                      : 0;
}

int ZTrueTextFont::pixelsPerEm() const {
    return mFace != nullptr && mFace->size != nullptr ? static_cast<int>(mFace->size->metrics.y_ppem) : 0;
}

bool ZTrueTextFont::render(int codePoint, int loadFlags, Glyph& glyph) {
    if (mFace == nullptr || codePoint < 0) {
        return false;
    }
    const FT_UInt index = FT_Get_Char_Index(mFace, static_cast<FT_ULong>(codePoint));
    if (FT_Load_Glyph(mFace, index, loadFlags) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The pixel mode matters only when there are pixels: an empty bitmap, such as that of a space,
    // passes so that its advance can be used.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
        bitmap.width * bitmap.rows != 0) {
        return false; // colour or sub-pixel bitmaps are not something the pages can hold
    }
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.buffer = bitmap.buffer;
    glyph.pitch = bitmap.pitch;
    glyph.mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    return true;
}

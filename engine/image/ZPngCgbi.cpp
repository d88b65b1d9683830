/*
 * Rewrites a CgBI file as a PNG stream that a stock library can read, without touching the pixel
 * values. One pass over the chunks sorts them into those before the image data, the data itself
 * and those after it. The joined data is then inflated once, only to obtain its checksum and true
 * length, and its compressed bytes are reused inside a zlib wrapper. The output is put together
 * last, so a failure leaves it empty.
 */
#include "engine/image/ZPngCgbi.h"

#include "engine/image/ZImageLimits.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t readBe32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

void putBe32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// The checksum covers the type and the body but not the length field, hence the start taken after
// the length is written. Exactly 4 bytes of type are read, so it needs no terminator and may point
// into the source file.
void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* body, size_t length) {
    putBe32(out, static_cast<uint32_t>(length));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length)
        out.insert(out.end(), body, body + length);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(4 + length));
    putBe32(out, static_cast<uint32_t>(crc));
}

// Inflates the raw deflate stream to learn its checksum and where it really ends.
bool rawDeflateChecksum(const std::vector<unsigned char>& in, uint64_t limit, uint32_t& adler, size_t& used) {
    z_stream z{};
    // Negative window bits tell zlib to expect raw deflate with no header or trailer; 15 allows
    // the full 32 KiB window.
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    unsigned char scratch[65536];
    uLong sum = adler32(0L, Z_NULL, 0);
    uint64_t total = 0;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = scratch;
        z.avail_out = sizeof(scratch);
        status = inflate(&z, Z_NO_FLUSH);
        size_t produced = sizeof(scratch) - z.avail_out;
        sum = adler32(sum, scratch, static_cast<uInt>(produced));
        total += produced;
        // Stops a stream that has grown past the limit, or one that has run out of input before
        // its end. In the second case status is still Z_OK, so the function returns false.
        if (total > limit || (status == Z_OK && produced == 0 && z.avail_in == 0))
            break;
    }
    // Bytes left unread after the final deflate block are not counted, so the caller can drop
    // them.
    used = in.size() - z.avail_in;
    inflateEnd(&z);
    adler = static_cast<uint32_t>(sum);
    return status == Z_STREAM_END;
}

} // namespace

namespace ZPngCgbi {

// The first chunk starts at byte 8 with its 4-byte length, so its type is in bytes 12 to 15 and 16
// bytes are enough.
bool isCgbi(const unsigned char* data, size_t size) {
    return size >= 16 && std::memcmp(data, kSignature, 8) == 0 && std::memcmp(data + 12, "CgBI", 4) == 0;
}

// The source must not lie inside out, which is cleared before the source is read.
bool toStandardPng(const unsigned char* data, size_t size, std::vector<unsigned char>& out,
                   std::string& error) {
    error.clear();
    out.clear();
    if (!isCgbi(data, size)) {
        error = "Not a CgBI file";
        return false;
    }
    std::vector<unsigned char> compressed;
    std::vector<unsigned char> head; // chunks before the image data, rewritten as they are
    std::vector<unsigned char> tail; // chunks after it
    bool sawData = false;
    bool sawEnd = false;
    uint64_t rawLimit = 0;
    size_t pos = 8;
    while (pos + 12 <= size && !sawEnd) {
        const uint32_t length = readBe32(data + pos);
        // The 12 bytes are length, type and checksum; the loop condition guarantees them, so this
        // subtraction cannot wrap.
        if (length > size - pos - 12) {
            error = "Truncated chunk";
            return false;
        }
        const unsigned char* type = data + pos + 4;
        const unsigned char* body = data + pos + 8;
        if (std::memcmp(type, "CgBI", 4) == 0) {
            if (length != 4) {
                error = "Incorrect CgBI chunk length";
                return false;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One deflate stream may be split over several IDAT chunks, so the bodies are joined
            // before inflating.
            compressed.insert(compressed.end(), body, body + length);
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        } else {
            if (std::memcmp(type, "IHDR", 4) == 0 && length >= 8) {
                // Enough room for the filtered rows of the largest image accepted, at 16
                // bits per channel and four channels, plus interlacing overhead.
                rawLimit = (uint64_t{readBe32(body)} * 8 + 16) * (uint64_t{readBe32(body + 4)} + 16);
                if (rawLimit > static_cast<uint64_t>(ZImageLimits::kMaxPixels) * 9)
                    rawLimit = static_cast<uint64_t>(ZImageLimits::kMaxPixels) * 9;
            }
            putChunk(sawData ? tail : head, reinterpret_cast<const char*>(type), body, length);
        }
        pos += 12 + size_t{length};
    }
    if (!sawData) {
        error = "Missing IDAT";
        return false;
    }
    uint32_t adler = 0;
    size_t used = 0;
    if (!rawDeflateChecksum(compressed, rawLimit, adler, used)) {
        error = "Damaged image data";
        return false;
    }
    std::vector<unsigned char> wrapped;
    wrapped.reserve(used + 6);
    // These two bytes are a zlib header for deflate with a 32 KiB window; read as one number,
    // 0x78DA is 30938, a multiple of 31 as the format demands.
    wrapped.push_back(0x78);
    wrapped.push_back(0xDA);
    wrapped.insert(wrapped.end(), compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(used));
    // The Adler-32 of the uncompressed data, high byte first, has to follow the last deflate byte
    // directly, so only the used bytes were copied.
    putBe32(wrapped, adler);

    out.insert(out.end(), kSignature, kSignature + 8);
    out.insert(out.end(), head.begin(), head.end());
    putChunk(out, "IDAT", wrapped.data(), wrapped.size());
    out.insert(out.end(), tail.begin(), tail.end());
    // The end chunk is written afresh, so the output has one even when the source stops without
    // it.
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

} // namespace ZPngCgbi

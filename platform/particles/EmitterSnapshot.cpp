/*
 * Turns an emitter's clock, burst flag, birth slots and particles into a byte block and back, and
 * moves that block to and from disk. write() stores what encode() returns; read() bounds the file
 * by its size, loads it and leaves the content checks to decode(). encode() and decode() walk the
 * same fields in the same order, so a change to one needs the matching change in the other, in the
 * size constants and in kVersion. Positions are stored relative to the emitter, which lets a copy
 * be restored at another place.
 */
#include "platform/particles/EmitterSnapshot.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/particles/EffectParser.h"
#include "platform/particles/ParticleEmitter.h"

namespace Platform::Particles {
namespace {

constexpr unsigned char kMagic[4] = {'P', 'T', 'C', 'S'};

// Shifting out the low byte first makes the file independent of the host's byte order: 0x01020304
// is written as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putF32(std::vector<uint8_t>& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    putU32(out, bits);
}
void putF64(std::vector<uint8_t>& out, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    putU64(out, bits);
}

// Reads the block front to back and checks the remaining length before each access. pos_ never
// passes size_, so the unsigned subtraction in left() cannot wrap. The bytes are borrowed and must
// outlive the cursor.
class Cursor {
public:
    Cursor(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    size_t left() const { return size_ - pos_; }
    bool u32(uint32_t& v) {
        if (left() < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(bytes_[pos_ + static_cast<size_t>(i)]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool u64(uint64_t& v) {
        if (left() < 8)
            return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(bytes_[pos_ + static_cast<size_t>(i)]) << (8 * i);
        pos_ += 8;
        return true;
    }
    // Infinity and NaN count as failures. The range tests in decode() depend on this: a comparison
    // such as p.birth > time is false for NaN and would let it through.
    bool f32(float& v) {
        uint32_t bits = 0;
        if (!u32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        return std::isfinite(v);
    }
    bool f64(double& v) {
        uint64_t bits = 0;
        if (!u64(bits))
            return false;
        std::memcpy(&v, &bits, 8);
        return std::isfinite(v);
    }
    bool byte(uint8_t& v) {
        if (left() < 1)
            return false;
        v = bytes_[pos_++];
        return true;
    }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t pos_ = 0;
};

} // namespace

std::vector<uint8_t> EmitterSnapshot::encode(const ParticleEmitter& emitter) {
    std::vector<uint8_t> out;
    for (unsigned char c : kMagic)
        out.push_back(c);
    putU32(out, kVersion);
    putU64(out, emitter.definition().fingerprint);
    putF64(out, emitter.time());
    out.push_back(emitter.burstDone() ? 1 : 0);
    // The three zero bytes put the kind count at offset 28 and bring the header to kHeaderBytes,
    // 32.
    for (int i = 0; i < 3; ++i)
        out.push_back(0);
    putU32(out, static_cast<uint32_t>(emitter.kinds().size()));
    for (const ParticleKindState& kind : emitter.kinds()) {
        putU64(out, static_cast<uint64_t>(kind.nextSlot));
        putU32(out, static_cast<uint32_t>(kind.particles.size()));
        for (const Particle& p : kind.particles) {
            putF64(out, p.birth);
            putF64(out, p.reference);
            putF32(out, p.x - emitter.x());
            putF32(out, p.y - emitter.y());
            for (float v : {p.vx, p.vy, p.ax, p.ay, p.life, p.size, p.angle, p.spin})
                putF32(out, v);
        }
    }
    return out;
}

bool EmitterSnapshot::decode(const uint8_t* bytes, size_t size, ParticleEmitter& emitter) {
    if (bytes == nullptr || size < kHeaderBytes || std::memcmp(bytes, kMagic, 4) != 0)
        return false;
    Cursor in(bytes + 4, size - 4);
    uint32_t version = 0, kindCount = 0;
    uint64_t fingerprint = 0;
    double time = 0.0;
    uint8_t burst = 0, pad = 0;
    if (!in.u32(version) || version != kVersion || !in.u64(fingerprint) ||
        fingerprint != emitter.definition().fingerprint || !in.f64(time) || time < 0.0 ||
        time > ParticleEmitter::kMaxClockMs || !in.byte(burst) || burst > 1)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!in.byte(pad) || pad != 0)
            return false;
    const auto& types = emitter.definition().types;
    if (!in.u32(kindCount) || kindCount != types.size())
        return false;
    // Particles are collected in a local list, so a refusal at the last one still leaves the
    // emitter as it was.
    std::vector<ParticleKindState> kinds(types.size());
    for (size_t k = 0; k < types.size(); ++k) {
        uint64_t slot = 0;
        uint32_t count = 0;
        // Up to 2^53 a double holds every integer exactly; the bound also keeps the cast to
        // int64_t from turning negative.
        if (!in.u64(slot) || slot > (uint64_t{1} << 53) || !in.u32(count))
            return false;
        // Tested before reserve(), so a count cannot claim more memory than the bytes present
        // justify: with 100 bytes left, 100 / 56 gives 1 and a count of 2 is refused.
        if (count > static_cast<uint32_t>(types[k].maxAlive) || in.left() / kParticleBytes < count)
            return false;
        kinds[k].nextSlot = static_cast<int64_t>(slot);
        kinds[k].particles.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            Particle p;
            if (!in.f64(p.birth) || !in.f64(p.reference) || !in.f32(p.x) || !in.f32(p.y) || !in.f32(p.vx) ||
                !in.f32(p.vy) || !in.f32(p.ax) || !in.f32(p.ay) || !in.f32(p.life) || !in.f32(p.size) ||
                !in.f32(p.angle) || !in.f32(p.spin))
                return false;
            // Times must be ordered birth <= reference <= time, so no particle is newer than the
            // restored clock.
            if (p.birth < 0.0 || p.birth > time || p.reference < p.birth || p.reference > time ||
                p.life < 1.0f || p.life > EffectParser::kMaxLifeMs || p.size < 0.0f)
                return false;
            p.x += emitter.x();
            p.y += emitter.y();
            kinds[k].particles.push_back(p);
        }
    }
    // Leftover bytes mean the counts and the length disagree, so the block is refused.
    if (in.left() != 0)
        return false;
    // Nothing can be refused from here on. The shared index needs emitter.kinds() to hold one
    // entry per type of the definition.
    for (size_t k = 0; k < kinds.size(); ++k) {
        emitter.kinds()[k].nextSlot = kinds[k].nextSlot;
        emitter.kinds()[k].particles = std::move(kinds[k].particles);
    }
    emitter.restoreClock(time, burst != 0);
    emitter.interrupted = false;
    return true;
}

bool EmitterSnapshot::write(const ParticleEmitter& emitter, const std::string& path) {
    const std::vector<uint8_t> bytes = encode(emitter);
    // Opening with "wb" empties an existing file at once, so after a failed write no older copy
    // remains.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Output is buffered, so a full disk may only show when fclose() flushes; both results must be
    // good.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    std::remove(path.c_str());
    return false;
}

bool EmitterSnapshot::read(const std::string& path, ParticleEmitter& emitter) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The largest size this definition allows, checked before the buffer is allocated: one kind
    // with maxAlive 100 gives 32 + 12 + 100 * 56 = 5644 bytes.
    size_t limit = kHeaderBytes;
    for (const EffectParticleType& type : emitter.definition().types)
        limit += kKindBytes + static_cast<size_t>(type.maxAlive) * kParticleBytes;
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > limit)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    // The extra fgetc() must hit the end, which catches a file that grew after stat().
    const bool ok =
        std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fgetc(file) == EOF;
    std::fclose(file);
    return ok && decode(bytes.data(), bytes.size(), emitter);
}

} // namespace Platform::Particles

// Any bytes as one of the files a playback reads: the events file, the random numbers file,
// the digest trail, a test's input script or the start of an events file naming its logical
// screen (the first byte chooses). Readers must never crash
// or hang, a count must never be trusted beyond the bytes, and what was read must write and
// read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/app/CRecordEvent.h"
#include "game/foundation/app/CInputScript.h"
#include "game/foundation/recording/CDigestTrail.h"
#include "game/foundation/recording/RecordingFiles.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

void Events(const char* bytes, size_t size) {
    // Read tag by tag, as a playback does: what was read writes and reads back the same.
    RecordedEvents scanned;
    if (ReadEventsText(bytes, size, scanned, nullptr)) {
        const std::string written = PrintXmlTree(BuildEventsXml(scanned).get());
        RecordedEvents rescanned;
        if (!ReadEventsText(written.data(), written.size(), rescanned, nullptr) ||
            PrintXmlTree(BuildEventsXml(rescanned).get()) != written)
            std::abort();
    }
}

void Randoms(const uint8_t* bytes, size_t size) {
    std::vector<float> values;
    if (!DecodeRandoms(bytes, size, values, nullptr))
        return;
    if (4 + values.size() * 4 > size)
        std::abort();
    const std::string encoded = EncodeRandoms(values);
    if (std::memcmp(encoded.data(), bytes, encoded.size()) != 0)
        std::abort();
}

void Trail(const char* bytes, size_t size) {
    CDigestTrail trail;
    if (!CDigestTrail::Decode(std::string(bytes, size), trail, nullptr))
        return;
    const std::string once = trail.Encode();
    CDigestTrail again;
    if (!CDigestTrail::Decode(once, again, nullptr) || again.Encode() != once)
        std::abort();
}

void Screen(const char* bytes, size_t size) {
    const std::optional<CLogicalScreen> screen = ParseRecordedScreen(std::string(bytes, size));
    if (screen && (screen->height != 768 || (screen->width != 1024 && screen->width != 1280)))
        std::abort();
}

void Script(const char* bytes, size_t size) {
    CInputScript script;
    if (script.Parse(std::string(bytes, size), nullptr))
        script.RunDue(script.GetLastUpdate(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    switch (data[0] % 5) {
    case 0:
        Events(text, size - 1);
        break;
    case 1:
        Randoms(data + 1, size - 1);
        break;
    case 2:
        Trail(text, size - 1);
        break;
    case 4:
        Screen(text, size - 1);
        break;
    default:
        Script(text, size - 1);
        break;
    }
    return 0;
}

// Any bytes as the description file beside an image: the reader must never crash, and the
// image's frame grid stays one the drawing and the cell updates can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/image/RubaImage.h"
#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/catalogues/ImageDescription.h"
#include "game/foundation/xml/XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    Ruba::RubaImage image;
    const uint32_t pixels[8] = {};
    image.SetBits(pixels, 4, 2);
    ApplyImageDescription(*root, image, "images/fuzz.xml");
    if (!IsFrameGridAllowed(image.GetRowCount(), image.GetColumnCount()))
        std::abort();
    return 0;
}

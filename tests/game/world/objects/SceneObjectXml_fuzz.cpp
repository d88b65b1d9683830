// Any bytes as the "Object" elements of a board file: each becomes a scene object on a board
// stand-in and runs some updates. Reading and updating must never crash or hang, whatever the
// numbers (render queues, grids, scales, colours, ids) say. Keyframe files named by the
// element are not opened: they have fuzz targets of their own, and reading one may write its
// binary copy beside it.
#include "support/FakeGameServices.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/image/RubaImage.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeSceneBoard.h"

namespace {

void LoadAndRun(CXmlNode& element, const CImageEntry& picture, testsupport::FakeSceneBoard& board) {
    std::erase_if(element.attributes, [](const auto& attribute) { return attribute->name == "animation"; });
    testsupport::FakeGameServices services;
    services.defaultImage = picture;
    Ruba::CDrawableObject object("", &board);
    object.LoadFromXml(element);
    for (int i = 0; i < 8; ++i)
        object.Update(i % 2 == 0);
    (void)object.GetRenderQueue();
    (void)static_cast<CDrawableDummy&>(object).GetSortY();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    static Ruba::RubaImage image = [] {
        Ruba::RubaImage made;
        const std::vector<uint32_t> pixels(16 * 8, 0xFFFFFFFFu);
        made.SetBits(pixels.data(), 16, 8);
        return made;
    }();
    CImageEntry picture;
    picture.name = "fuzz";
    picture.frameRect = IntRect(0, 0, 16, 8);
    picture.rows = 2;
    picture.columns = 4;
    picture.animation.frameDelay = 0.02f;
    picture.image = &image;
    testsupport::FakeSceneBoard board;
    if (root->name == "Object")
        LoadAndRun(*root, picture, board);
    for (auto& child : root->children)
        if (child->name == "Object")
            LoadAndRun(*child, picture, board);
    return 0;
}

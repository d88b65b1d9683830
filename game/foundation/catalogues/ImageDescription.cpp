/*
 * Reads an image's optional description and applies its frame grid and frame delay. The path
 * overload loads the tree and passes it to the other one, which does the work.
 */
#include "game/foundation/catalogues/ImageDescription.h"

#include <memory>

#include "framework/image/RubaImage.h"
#include "framework/util/Debug.h"
#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/XmlTree.h"

void ApplyImageDescription(const std::string& path, Ruba::RubaImage& image) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(path);
    if (root)
        ApplyImageDescription(*root, image, path);
}

void ApplyImageDescription(const CXmlNode& root, Ruba::RubaImage& image, const std::string& file) {
    const CXmlAttribute* cols = root.FindAttribute("cols");
    const CXmlAttribute* rows = root.FindAttribute("rows");
    const int columnValue = cols ? AtoI(cols->value) : 0;
    const int rowValue = rows ? AtoI(rows->value) : 0;
    // A missing or below-one side is filled from the image before the check, so the limit applies
    // to the resulting grid. With cols 5000, no rows and an image of one row, 5000 cells exceed
    // 4096 and neither side changes.
    const int columnCount = columnValue >= 1 ? columnValue : image.GetColumnCount();
    const int rowCount = rowValue >= 1 ? rowValue : image.GetRowCount();
    if (IsFrameGridAllowed(rowCount, columnCount)) {
        image.SetColumnCount(columnCount);
        image.SetRowCount(rowCount);
    } else {
        DebugTrace("Game: %s: a frame grid of %i rows and %i columns is refused (at most %i cells), WARNING",
                   file.c_str(), rowCount, columnCount, kMaxFrameGridCells);
    }
    // Applied even when the grid was refused. The animation is copied, changed and set back so
    // that its other fields keep their values.
    if (const CXmlAttribute* delay = root.FindAttribute("frame_delay")) {
        ImageAnimation animation = image.GetAnimation();
        animation.frameDelay = AtoF(delay->value);
        image.SetAnimation(animation);
    }
}

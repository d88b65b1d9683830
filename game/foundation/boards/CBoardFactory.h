#pragma once
// Makes the board of a board kind. Each board class registers a maker for its kind; a kind
// without a maker gets a placeholder board that shows which board file was asked for, so a
// switch never fails.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/foundation/boards/CSwitchableBoard.h"

namespace Ruba {
class ImageFont;
}

class CBoardFactory {
public:
    // Takes the board file; the board loads what it needs from it.
    using Maker = std::function<std::unique_ptr<CSwitchableBoard>(const std::string& boardFile)>;

    void Register(int kind, Maker maker);
    bool HasMaker(int kind) const { return mMakers.count(kind) != 0; }
    // The placeholder draws its text with this font (none: it draws only its background).
    void SetPlaceholderFont(Ruba::ImageFont* font) { mPlaceholderFont = font; }

    std::unique_ptr<CSwitchableBoard> Make(int kind, const std::string& boardFile) const;

private:
    std::map<int, Maker> mMakers;
    Ruba::ImageFont* mPlaceholderFont = nullptr;
};

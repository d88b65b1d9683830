// Any bytes as a dialog file: reading it, running its pages with clicks, hovers, button
// presses and game events, finishing it and letting it close must never crash or hang, and a
// finished dialog always ends within a bounded number of updates. Speaker scenes and keyframe
// files named by the file are not opened: scenes and animations have fuzz targets of their
// own, and reading a keyframe file may write its binary copy beside it.
#include "support/FakeGameServices.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/foundation/xml/XmlTree.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "support/FakeGameDialogOwner.h"

namespace {

void StripFileReferences(CXmlNode& node) {
    std::erase_if(node.attributes, [](const auto& attribute) {
        return attribute->name == "person_xml" || attribute->name == "anim_file";
    });
    for (auto& child : node.children)
        StripFileReferences(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    StripFileReferences(*root);
    testsupport::FakeGameServices services;
    services.texts[1] = u"a short text";
    services.texts[2] = std::u16string(300, u'x');
    services.texts[CGameDialog::kPromptTextId] = u"click";
    services.wideScreen = (size & 1) != 0;
    testsupport::FakeGameDialogOwner owner;
    owner.town = (size & 2) != 0;
    owner.hasActionButton = (size & 4) != 0;
    Ruba::CMyButton skip(1, nullptr);
    Ruba::CMyButton yes(2, nullptr);
    Ruba::CMyButton no(3, nullptr);
    {
        CGameDialog dialog =
            owner.town ? CGameDialog(root.get(), "data/game_dialogs/fuzz.xml", owner.Plain(), &skip, true)
                       : CGameDialog(root.get(), "data/game_dialogs/fuzz.xml", owner, &skip, false);
        if (dialog.GetPageCount() > root->GetChildCount())
            std::abort();
        dialog.SetYesNoButtons(&yes, &no);
        for (int i = 0; i < 2000; ++i) {
            if (dialog.Update())
                break;
            if (i % 97 == 0)
                (void)dialog.HandleMapInput(nullptr, (i & 1) != 0);
            if (i % 211 == 0)
                dialog.OnButtonPressed();
            if (i % 331 == 0) {
                dialog.OnHeroActsOnWolf();
                dialog.OnWorkerHired();
                dialog.AnswerYes();
            }
            (void)dialog.AllowsPersonsUpdate();
        }
        dialog.Finish(true);
        int closing = 0;
        while (!dialog.Update())
            if (++closing > 200)
                std::abort();
    }
    return 0;
}

#include "game/screens/gamedialog/CGameDialogSlot.h"

#include <algorithm>
#include <utility>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CLevelDialogOwner.h"

namespace {

// Whether the dialog file names goals to enable.
bool EnablesGoals(const std::string& file) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return false;
    for (const char* name : {"enable_level_task_id_on_end", "enable_level_task_id_on_start"})
        if (const CXmlAttribute* attribute = root->FindAttribute(name))
            if (attribute->value.find_first_not_of(' ') != std::string::npos)
                return true;
    return false;
}

} // namespace

CGameDialogSlot::CGameDialogSlot(CGameDialogOwner& owner, bool townDialogs)
    : owner_(&owner), townDialogs_(townDialogs) {}

CGameDialogSlot::CGameDialogSlot(CLevelDialogOwner& owner, bool townDialogs)
    : owner_(&owner), level_(&owner), townDialogs_(townDialogs) {}

CGameDialogSlot::~CGameDialogSlot() = default;

void CGameDialogSlot::SetButtons(Ruba::CMyButton* skip, Ruba::CMyButton* yes, Ruba::CMyButton* no) {
    skip_ = skip;
    yes_ = yes;
    no_ = no;
}

CGameDialog* CGameDialogSlot::Start(const std::string& file, float delay) {
    if (delay > 0.0f) {
        // A newer delayed dialog takes the place of the waiting ones that only talk.
        std::erase_if(delayed_, [](const Delayed& waiting) { return !waiting.enablesGoals; });
        Delayed waiting;
        waiting.file = file;
        waiting.delay = delay;
        waiting.enablesGoals = EnablesGoals(file);
        delayed_.push_back(std::move(waiting));
        return nullptr;
    }
    if (busy_) {
        // Asked for by what a dialog is doing right now (its goals completed the level, say):
        // the dialog at work must not be deleted under itself, so the new one opens as soon as
        // it is done.
        pending_.push_back(file);
        return nullptr;
    }
    Replace(nullptr, &file);
    return open_.get();
}

CGameDialog* CGameDialogSlot::Adopt(std::unique_ptr<CGameDialog> dialog) {
    Replace(std::move(dialog), nullptr);
    return open_.get();
}

void CGameDialogSlot::Replace(std::unique_ptr<CGameDialog> made, const std::string* file) {
    busy_ = true;
    // The old dialog goes first, so that its last actions and its hold on the owner's buttons
    // come before the new one takes them.
    std::unique_ptr<CGameDialog> old = std::move(open_);
    old.reset();
    if (file != nullptr) {
        made = level_ != nullptr ? std::make_unique<CGameDialog>(*file, *level_, skip_, townDialogs_)
                                 : std::make_unique<CGameDialog>(*file, *owner_, skip_, townDialogs_);
        made->SetYesNoButtons(yes_, no_);
    }
    open_ = std::move(made);
    busy_ = false;
    OpenPending();
}

void CGameDialogSlot::OpenPending() {
    // The latest request wins, as it would have had it come a moment later; the ones before
    // it open and close at once, so their goals still come.
    while (!pending_.empty() && !busy_) {
        const std::string file = pending_.front();
        pending_.erase(pending_.begin());
        Replace(nullptr, &file);
    }
}

bool CGameDialogSlot::Update() {
    UpdateDelayed();
    return UpdateOpen();
}

void CGameDialogSlot::UpdateDelayed() {
    for (Delayed& waiting : delayed_)
        if (waiting.delay > 0.0f)
            waiting.delay -= gUpdateStep;
    // One dialog opens per update, the earliest started first; another one whose time has run
    // out as well opens in a later update.
    auto due = std::find_if(delayed_.begin(), delayed_.end(),
                            [](const Delayed& waiting) { return waiting.delay <= 0.0f; });
    if (due != delayed_.end()) {
        const std::string file = due->file;
        delayed_.erase(due);
        Start(file, 0.0f);
    }
}

bool CGameDialogSlot::UpdateOpen() {
    if (!open_)
        return false;
    busy_ = true;
    const bool ended = open_->Update();
    busy_ = false;
    if (!ended) {
        OpenPending();
        return false;
    }
    endedFile_ = open_->GetFile();
    endedStartsGame_ = open_->StartsGameOnEnd();
    busy_ = true;
    std::unique_ptr<CGameDialog> done = std::move(open_);
    done.reset();
    busy_ = false;
    OpenPending();
    return true;
}

void CGameDialogSlot::Close() {
    delayed_.clear();
    pending_.clear();
    busy_ = true;
    std::unique_ptr<CGameDialog> old = std::move(open_);
    old.reset();
    busy_ = false;
    // What the closing dialog asked for is not opened: the owner is going.
    pending_.clear();
}

#pragma once
// The one open in-game dialog of a board, and the dialogs waiting to open after a delay. The
// level board and the town map keep one each, start dialogs through it, update it once per
// fixed update and draw through Get.
//
// Replacing a dialog never loses what it was to do: the open dialog that a new one replaces
// is deleted, and its destructor still enables its goals while the owner is on the screen. A
// delayed dialog replaced by a newer delayed one is dropped unseen, as boards expect, unless
// it would enable goals: then dropping it could leave a level unwinnable, so it keeps its
// place and opens in its turn.
//
// A dialog is never deleted while it is at work: a dialog asked for while the open one
// updates, starts or goes (its goals may complete the level, which opens another) opens
// right after it.
#include <memory>
#include <string>
#include <vector>

class CGameDialog;
class CGameDialogOwner;
class CLevelDialogOwner;

namespace Ruba {
class CMyButton;
}

class CGameDialogSlot {
public:
    // townDialogs: the dialogs are made as town dialogs. The dialogs of a level owner are asked
    // the level's questions.
    CGameDialogSlot(CGameDialogOwner& owner, bool townDialogs);
    CGameDialogSlot(CLevelDialogOwner& owner, bool townDialogs);
    ~CGameDialogSlot();
    CGameDialogSlot(const CGameDialogSlot&) = delete;
    CGameDialogSlot& operator=(const CGameDialogSlot&) = delete;

    // The owner's buttons (borrowed; any may be null): the skip button goes to every dialog,
    // the yes and no buttons to the dialogs started here.
    void SetButtons(Ruba::CMyButton* skip, Ruba::CMyButton* yes, Ruba::CMyButton* no);

    // A delay of 0 or less: the open dialog closes and the file's dialog opens at once and is
    // returned. A positive delay: the dialog opens when the delay has run out, and null is
    // returned.
    CGameDialog* Start(const std::string& file, float delay);
    // A dialog made by the owner itself becomes the open one (replacing it as Start does).
    CGameDialog* Adopt(std::unique_ptr<CGameDialog> dialog);
    // One fixed update: UpdateDelayed, then UpdateOpen.
    bool Update();
    // The delayed dialogs count down (a delay above 0 drops by the update step; one at 0 or less
    // is due); the earliest one due opens (one per update).
    void UpdateDelayed();
    // The open dialog runs and is deleted once it ends. True when a dialog ended in this
    // update; its file and whether it starts the game stay readable until the next one ends.
    bool UpdateOpen();
    // The open dialog is deleted now (its goals still come while the owner is on the screen)
    // and the waiting ones are forgotten. Not to be called from the dialog's own actions.
    void Close();

    CGameDialog* Get() const { return open_.get(); }
    bool HasDelayed() const { return !delayed_.empty(); }
    size_t GetDelayedCount() const { return delayed_.size(); }
    const std::string& GetEndedFile() const { return endedFile_; }
    bool EndedStartsGame() const { return endedStartsGame_; }

private:
    struct Delayed {
        std::string file;
        float delay = 0.0f; // seconds
        bool enablesGoals = false;
    };

    // The open dialog becomes made, or the dialog of file when given; then what was asked
    // for meanwhile opens.
    void Replace(std::unique_ptr<CGameDialog> made, const std::string* file);
    void OpenPending();

    CGameDialogOwner* owner_;            // borrowed
    CLevelDialogOwner* level_ = nullptr; // the same owner when it is a level; borrowed
    bool townDialogs_;
    Ruba::CMyButton* skip_ = nullptr;
    Ruba::CMyButton* yes_ = nullptr;
    Ruba::CMyButton* no_ = nullptr;
    std::unique_ptr<CGameDialog> open_;
    std::vector<Delayed> delayed_;
    // While set, a dialog is at work (updating, being made or going).
    bool busy_ = false;
    // Dialogs asked for at once while busy, in order.
    std::vector<std::string> pending_;
    std::string endedFile_;
    bool endedStartsGame_ = false;
};

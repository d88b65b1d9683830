// Running a dialog: fades and page timing, the buttons, map input and the tutorial markers.
#include <algorithm>
#include <string>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace {

// Every fade of the dialog moves by 2 dt an update, held to 0..1.
constexpr float kStep = CGameDialog::kFadeSpeed * gUpdateStep;
// A hover brings the typing to at most this many seconds before its end.
constexpr float kHoverRevealLead = 4.0f;

float Raise(float value) {
    return std::min(value + kStep, 1.0f);
}
float Lower(float value) {
    return std::max(value - kStep, 0.0f);
}

// What a tutorial marker compares a map object with.
enum class Match {
    kNone,        // the marker says nothing about objects
    kTarget,      // the page's target
    kTargetClick, // a click on the page's target
    kBaseKind,    // the object's base kind name
    kKind,        // the object's own kind name
    kWolf,        // an object that stands for a wolf
};

struct MarkerRule {
    const char* marker;
    Match ends; // which object ends the page (others are blocked)
    const char* endName;
    Match allows; // which objects the player may hover or select (kNone: the page's default)
    const char* allowName;
};

const MarkerRule kMarkerRules[] = {
    {"tutorial_click_on_town_hall", Match::kBaseKind, "town_hall", Match::kNone, ""},
    {"tutorial_click_on_research_point", Match::kTarget, "", Match::kTarget, ""},
    {"tutorial_click_on_main_building", Match::kBaseKind, "camp", Match::kBaseKind, "camp"},
    {"tutorial_select_gold_river", Match::kBaseKind, "gold_river", Match::kNone, ""},
    {"tutorial_select_coal_mine", Match::kBaseKind, "coal_mine", Match::kNone, ""},
    {"tutorial_select_fish_river", Match::kBaseKind, "fish_river", Match::kNone, ""},
    {"tutorial_select_gold_mine", Match::kTarget, "", Match::kNone, ""},
    {"tutorial_select_bridge_rope", Match::kTarget, "", Match::kNone, ""},
    {"tutorial_select_farm", Match::kTarget, "", Match::kKind, "farm"},
    {"tutorial_wolf", Match::kWolf, "", Match::kWolf, ""},
    {"select_fish_river", Match::kKind, "fish_river_mirror", Match::kKind, "fish_river_mirror"},
    {"tutorial_golden_foundry", Match::kKind, "golden_foundry", Match::kKind, "golden_foundry"},
    {"tutorial_select_sawmill_work", Match::kKind, "sawmill_work", Match::kKind, "sawmill_work"},
    {"minigame_tutorial", Match::kKind, "luggage_01", Match::kNone, ""},
    {"close_by_click_on_interaction_obj", Match::kTargetClick, "", Match::kNone, ""},
};

const MarkerRule* FindMarkerRule(const std::string& marker) {
    for (const MarkerRule& rule : kMarkerRules)
        if (marker == rule.marker)
            return &rule;
    return nullptr;
}

bool Matches(Match match, const char* name, const CGameDialogPage& page, CInteractionObj* object,
             bool click) {
    if (object == nullptr)
        return false;
    switch (match) {
    case Match::kNone:
        return false;
    case Match::kTarget:
        return object == page.target;
    case Match::kTargetClick:
        return click && object == page.target;
    case Match::kBaseKind:
        return object->baseKindName == name;
    case Match::kKind:
        return object->GetKindName() == name;
    case Match::kWolf:
        return object->linkedPerson != nullptr && object->linkedPerson->IsWolf();
    }
    return false;
}

// The add-worker markers and the base kind of building each waits for.
struct AddWorkerRule {
    const char* marker;
    const char* kind;
};
const AddWorkerRule kAddWorkerRules[] = {
    {"tutorial_click_add_worker", "gold_mine"},
    {"tutorial_click_add_worker", "fish_river"},
    {"tutorial_click_add_worker_gold_mine", "gold_mine"},
    {"tutorial_click_add_worker_gold_river", "gold_river"},
    {"tutorial_click_add_worker_bridge_rope", "bridge_rope"},
    {"tutorial_click_add_worker_sawmill_work", "sawmill_work"},
    {"tutorial_click_add_worker_farm", "farm"},
    {"tutorial_click_add_worker_coal_mine", "coal_mine"},
};

// The markers that end their page on a game event other than map input.
const char* const kEventMarkers[] = {
    "tutorial_build_town_building_1",
    "tutorial_buy_worker",
};

// Whether anything but time, a click or the skip button can end the page: a marker whose
// event may come. A marker that needs the page's target cannot be answered without one, nor
// the tutorial question without the owner's buttons.
bool CanEndByEvent(const CGameDialogPage& page, bool hasAnswerButtons) {
    if (page.specialMarker == "tutorial_yes_no")
        return hasAnswerButtons;
    const std::string& marker = page.specialMarker;
    if (const MarkerRule* rule = FindMarkerRule(marker)) {
        const bool needsTarget = rule->ends == Match::kTarget || rule->ends == Match::kTargetClick;
        return !needsTarget || page.target != nullptr;
    }
    for (const AddWorkerRule& rule : kAddWorkerRules)
        if (marker == rule.marker)
            return true;
    for (const char* event : kEventMarkers)
        if (marker == event)
            return true;
    return false;
}

} // namespace

bool CGameDialog::Update() {
    if (mSpeaker) {
        mSpeaker->Update();
        if (mSkipButton != nullptr)
            mSkipButton->SetAlpha(mSpeaker->GetBoardAlpha());
    }
    UpdateButtons();
    if (mDialogAlpha == 1.0f)
        ApplyStartActions();

    CGameDialogPage* page = GetCurrentPage();
    if (page == nullptr || mFinished)
        return UpdateClosing();

    if (!page->letter) {
        mDialogAlpha = Raise(mDialogAlpha);
        mLetterAlpha = Lower(mLetterAlpha);
        if (mSkipButton != nullptr)
            mSkipButton->SetMouseVisible(true);
        if (mSpeaker && mSpeakerHidden) {
            mSpeakerHidden = false;
            mSpeaker->SetBoardAlpha(0.0f);
            mSpeaker->BeginShow(0.0f);
        }
    } else {
        mPromptAlpha = Lower(mPromptAlpha);
        mDialogAlpha = Lower(mDialogAlpha);
        mLetterAlpha = Raise(mLetterAlpha);
        if (mSkipButton != nullptr)
            mSkipButton->SetMouseVisible(false);
        if (mSpeaker && !mSpeaker->IsHiding() && mSpeaker->GetBoardAlpha() > 0.0f) {
            mSpeaker->BeginHide();
            mSpeakerHidden = true;
        }
    }
    const bool boxShown = page->letter ? mLetterAlpha == 1.0f : mDialogAlpha == 1.0f;
    if (boxShown)
        UpdatePageTiming(*page);
    return false;
}

bool CGameDialog::HasSkipButton(const CGameDialogPage& page) const {
    return !mTownDialog && !page.letter && mSkipButton != nullptr;
}

void CGameDialog::UpdatePageTiming(CGameDialogPage& page) {
    page.revealProgress += gUpdateStep;
    if (!page.revealed && page.revealProgress >= page.revealTime) {
        page.revealed = true;
        if (!mTownDialog)
            StopSpeakerTalking();
    }
    if (page.skipByTime) {
        page.elapsed += gUpdateStep;
    } else if (!page.skipByClick && !page.IsEnded() && !HasSkipButton(page)) {
        // Neither time nor a click moves this page on, only its event, and no skip button is
        // there to end the dialog (a letter, a town dialog): a page that waited for good would
        // hang the board. An event that can never come lets the page go by its time; any other
        // wait is bounded. A level's text page keeps waiting: its skip button is the way out.
        page.waited += gUpdateStep;
        const float limit = CanEndByEvent(page, mYesButton != nullptr || mNoButton != nullptr)
                                ? CGameDialogPage::kLongestEventWait
                                : page.duration;
        if (page.waited >= limit)
            page.End();
    }
    mYesNoAlpha = page.yesNoQuestion ? Raise(mYesNoAlpha) : Lower(mYesNoAlpha);
    if (!page.letter)
        mPromptAlpha = page.skipByClick ? Raise(mPromptAlpha) : Lower(mPromptAlpha);
    if (page.arrow)
        page.arrow->Update(false);
    if (!page.IsEnded()) {
        page.pageAlpha = Raise(page.pageAlpha);
        return;
    }
    page.pageAlpha = Lower(page.pageAlpha);
    if (page.pageAlpha > 0.0f)
        return;
    ++mCurrentPage;
    StartPage();
}

bool CGameDialog::UpdateClosing() {
    if (mSkipButton != nullptr)
        mSkipButton->SetMouseVisible(true);
    mPromptAlpha = Lower(mPromptAlpha);
    mLetterAlpha = Lower(mLetterAlpha);
    mDialogAlpha = Lower(mDialogAlpha);
    mYesNoAlpha = Lower(mYesNoAlpha);
    if (CGameDialogPage* page = GetCurrentPage())
        page->pageAlpha = Lower(page->pageAlpha);
    if (mDialogAlpha > 0.0f)
        return false;
    if (mTownDialog || !mSpeaker)
        return true;
    if (!mSpeaker->IsHiding() && mSpeaker->GetBoardAlpha() > 0.0f)
        mSpeaker->BeginHide();
    // The speaker's fade ends the dialog; should it stall (the game window lost its focus,
    // which pauses boards), the dialog still ends.
    mSpeakerWait += gUpdateStep;
    return mSpeaker->GetBoardAlpha() <= 0.0f || mSpeakerWait >= kLongestSpeakerWait;
}

void CGameDialog::UpdateButtons() {
    for (Ruba::CMyButton* button : {mYesButton, mNoButton}) {
        if (button == nullptr)
            continue;
        button->SetAlpha(mYesNoAlpha);
        button->SetMouseVisible(mYesNoAlpha > 0.0f);
    }
}

void CGameDialog::EndCurrentPage() {
    if (CGameDialogPage* page = GetCurrentPage())
        page->End();
}

void CGameDialog::OnButtonPressed() {
    CGameDialogPage* page = GetCurrentPage();
    if (page == nullptr || mFinished)
        return;
    if (!page->skipByClick)
        page->CompleteText();
    else if (page->IsRevealing())
        page->End();
}

void CGameDialog::AnswerYes() {
    const CGameDialogPage* page = GetCurrentPage();
    if (page != nullptr && !mFinished && page->specialMarker == "tutorial_yes_no")
        EndCurrentPage();
}

void CGameDialog::AnswerNo() {
    const CGameDialogPage* page = GetCurrentPage();
    if (page == nullptr || mFinished || page->specialMarker != "tutorial_yes_no")
        return;
    if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile())
        profile->SetFlag("tutorial_skiped", "yes", true);
    Finish(false); // last: it may end with the owner replacing this dialog
}

bool CGameDialog::IsClosing() const {
    return mFinished || GetCurrentPage() == nullptr;
}

bool CGameDialog::HandleMapInput(CInteractionObj* object, bool click) {
    CGameDialogPage* page = GetCurrentPage();
    // Every page shown, or finished: the box only fades away and the map takes the input. The
    // last page, while it fades, is still current and still the dialog's.
    if (IsClosing())
        return false;
    if (page->skipByClick) {
        if (click) {
            if (page->IsRevealing())
                page->CompleteText();
            else
                page->End();
        } else {
            page->revealProgress = std::max(page->revealProgress, page->revealTime - kHoverRevealLead);
        }
    } else {
        page->CompleteText();
    }
    // Only the markers that name map objects decide here; the others (questions, workers,
    // town buildings, arrows) leave map input to the page's target and modality.
    if (const MarkerRule* rule = FindMarkerRule(page->specialMarker)) {
        if (Matches(rule->ends, rule->endName, *page, object, click)) {
            page->End();
            return false;
        }
        return true;
    }
    if (page->target != nullptr)
        return object != page->target;
    return page->modal;
}

bool CGameDialog::IsObjectAllowed(CInteractionObj* object) {
    if (object == nullptr)
        return false;
    const CGameDialogPage* page = GetCurrentPage();
    if (IsClosing())
        return true;
    if (const MarkerRule* rule = FindMarkerRule(page->specialMarker))
        if (rule->allows != Match::kNone)
            return Matches(rule->allows, rule->allowName, *page, object, true);
    if (page->target != nullptr)
        return object == page->target;
    return !page->modal;
}

void CGameDialog::OnObjectClicked(CInteractionObj* object) {
    CGameDialogPage* page = GetCurrentPage();
    if (page != nullptr && !mFinished && object != nullptr &&
        page->specialMarker == "close_by_click_on_interaction_obj" && object == page->target)
        page->End();
}

void CGameDialog::OnHeroActsOnWolf() {
    CGameDialogPage* page = GetCurrentPage();
    if (page != nullptr && !mFinished && page->specialMarker == "tutorial_wolf")
        page->End();
}

CGameDialogPage* CGameDialog::AddWorkerPageOf(const CInteractionObj* building) {
    CGameDialogPage* page = GetCurrentPage();
    if (page == nullptr || mFinished || building == nullptr)
        return nullptr;
    for (const AddWorkerRule& rule : kAddWorkerRules)
        if (page->specialMarker == rule.marker && building->baseKindName == rule.kind)
            return page;
    return nullptr;
}

void CGameDialog::OnWorkerAdded(CInteractionObj* building) {
    if (CGameDialogPage* page = AddWorkerPageOf(building))
        page->End();
}

void CGameDialog::ProlongAddWorkerPage(const CInteractionObj* building, float seconds) {
    CGameDialogPage* page = AddWorkerPageOf(building);
    if (page == nullptr)
        return;
    seconds = std::max(seconds, 0.0f);
    // A page that runs on its time is shown that much longer than it has been; one that waits
    // for its event stops waiting that much later than now.
    if (page->skipByTime)
        page->duration = page->elapsed + seconds;
    else
        page->waited = std::max(CGameDialogPage::kLongestEventWait - seconds, 0.0f);
}

void CGameDialog::OnWorkerHired() {
    CGameDialogPage* page = GetCurrentPage();
    if (page != nullptr && !mFinished && page->specialMarker == "tutorial_buy_worker")
        page->End();
}

void CGameDialog::OnTownBuildingFinished(const std::string& name) {
    CGameDialogPage* page = GetCurrentPage();
    if (page != nullptr && !mFinished && page->specialMarker == "tutorial_build_town_building_1" &&
        name == "building_1")
        page->End();
}

bool CGameDialog::AllowsPersonsUpdate() const {
    const CGameDialogPage* page = GetCurrentPage();
    return page == nullptr || mFinished || page->personsUpdate;
}

#include "game/screens/gamedialog/CGameDialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/screens/gamedialog/CLevelDialogOwner.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/SpeakerAnimations.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// Dialog files are laid out for the 1280-wide screen.
constexpr float kNarrowShift = 128.0f;
// Box positions from files are held this far around the screen, so that the pixel positions
// made from them stay in range.
constexpr float kFarthestPosition = 10000.0f;
// Goal lists longer than any level has are cut here.
constexpr size_t kMostTaskIds = 64;
// The speaker figure stands left of and below the box's corner.
constexpr float kSpeakerShiftX = -150.0f;
constexpr float kSpeakerShiftY = 35.0f;
// The frame the standing speakers of the back-view files start on.
constexpr int kSpeakerStartFrame = 15;

// Speaker files whose figures are drawn from behind and start on a later frame.
const char* const kBackViewSpeakers[] = {
    "data/game_dialogs/mayor_back.xml",     "data/game_dialogs/indian_back.xml",
    "data/game_dialogs/carpenter_back.xml", "data/game_dialogs/neighbour_back.xml",
    "data/game_dialogs/pastor_back.xml",    "data/game_dialogs/motorman_back.xml",
    "data/game_dialogs/bankir_back.xml",    "data/game_dialogs/theatral_back.xml",
    "data/game_dialogs/cherif_back.xml",    "data/game_dialogs/coalman_back.xml",
};

// Level dialogs after which nothing stays selected, so the page's pointer is not hidden under
// a selected building's buttons.
const char* const kClearSelectionFiles[] = {
    "data/game_dialogs/level_4_dialog_gold_river_builded.xml",
    "data/game_dialogs/level_5_dialog_gold_mine_builded.xml",
    "data/game_dialogs/level_3_dialog_fish_river.xml",
    "data/game_dialogs/level_7_sawmill_work.xml",
    "data/game_dialogs/level_8_farm_builded.xml",
};

const char* const kTreeTutorial = "data/game_dialogs/lelel_0_tree_builded.xml";
const char* const kTownTutorial = "data/game_dialogs/town_dialogs/building_1_tutorial.xml";
const char* const kBoatDialog = "data/game_dialogs/level_25_inidian_restored.xml";

// The files whose first page points at an object of the level: how many pages they must have
// (exactly, or at least), and whether the object is an orderable one of a kind or a building
// of a type.
struct TargetRule {
    const char* file;
    int pages;
    bool atLeast;
    bool orderable;
    const char* name;
};
const TargetRule kTargetRules[] = {
    {"data/game_dialogs/tutorial_research_point.xml", 1, false, true, "research_point"},
    {"data/game_dialogs/level_3_dialog_fish_river.xml", 3, false, true, "fish_river"},
    {"data/game_dialogs/level_8_farm_builded.xml", 3, false, true, "farm"},
    {"data/game_dialogs/level_20_pigsty.xml", 1, true, true, "pigsty"},
    {"data/game_dialogs/level_21_elevator.xml", 1, true, true, "elevator"},
    {"data/game_dialogs/level_23_foundry.xml", 1, true, false, "golden_foundry"},
};

bool IsAnyOf(const std::string& file, const char* const* begin, const char* const* end) {
    for (const char* const* name = begin; name != end; ++name)
        if (IsSamePath(file, *name))
            return true;
    return false;
}

void ReadTaskIds(const CXmlNode& root, const char* name, std::vector<int>& ids) {
    const CXmlAttribute* attribute = root.FindAttribute(name);
    if (attribute == nullptr)
        return;
    SplitToInts(attribute->value, ids);
    if (ids.size() > kMostTaskIds)
        ids.resize(kMostTaskIds);
}

} // namespace

CGameDialog::CGameDialog(const std::string& file, CGameDialogOwner& owner, Ruba::CMyButton* skipButton,
                         bool townDialog)
    : CGameDialog(LoadXmlTree(file).get(), file, owner, nullptr, skipButton, townDialog) {}

CGameDialog::CGameDialog(const std::string& file, CLevelDialogOwner& owner, Ruba::CMyButton* skipButton,
                         bool townDialog)
    : CGameDialog(LoadXmlTree(file).get(), file, owner, &owner, skipButton, townDialog) {}

CGameDialog::CGameDialog(const CXmlNode* root, const std::string& file, CGameDialogOwner& owner,
                         Ruba::CMyButton* skipButton, bool townDialog)
    : CGameDialog(root, file, owner, nullptr, skipButton, townDialog) {}

CGameDialog::CGameDialog(const CXmlNode* root, const std::string& file, CLevelDialogOwner& owner,
                         Ruba::CMyButton* skipButton, bool townDialog)
    : CGameDialog(root, file, owner, &owner, skipButton, townDialog) {}

CGameDialog::CGameDialog(const CXmlNode* root, const std::string& file, CGameDialogOwner& owner,
                         CLevelDialogOwner* level, Ruba::CMyButton* skipButton, bool townDialog)
    : mFile(file), mTownDialog(townDialog), mSkipButton(skipButton), mOwner(&owner), mLevel(level) {
    // The dialog draws the skip button itself, inside its own order.
    if (mSkipButton != nullptr)
        mSkipButton->SetHide(true);
    mBackImage = CImageSource::Get().GetImage(townDialog ? "images/dialogs/back_town" : "images/dialogs/back",
                                              false, true, false);
    mPrompt = CTextSource::Get().GetGameText(kPromptTextId);
    ReadFile(root);
    PlaceSkipButton();
    StartPage();
    if (!mTownDialog && mLevel != nullptr &&
        IsAnyOf(mFile, std::begin(kClearSelectionFiles), std::end(kClearSelectionFiles)))
        mLevel->ClearSelection();
    AimParticularFile();
}

CGameDialog::~CGameDialog() {
    if (mOwner->IsCurrentBoard()) {
        ApplyEndTasks();
        ApplyStartActions();
        if (!mPages.empty() && mPages.front().specialMarker == "tutorial_robber" && mLevel != nullptr)
            mLevel->WakeActiveRobber();
    }
    if (mSkipButton != nullptr) {
        mSkipButton->SetVisible(false);
        mSkipButton->SetMouseVisible(false);
        mSkipButton->SetAlpha(0.0f);
    }
    HideButton(mYesButton);
    HideButton(mNoButton);
}

void CGameDialog::HideButton(Ruba::CMyButton* button) {
    if (button == nullptr)
        return;
    button->SetVisible(false);
    button->SetMouseVisible(false);
    button->SetAlpha(0.0f);
    button->MoveTo(-100, -100);
}

void CGameDialog::ReadFile(const CXmlNode* root) {
    if (root == nullptr)
        return;
    const bool narrow = !CScreenInfo::Get().IsWideScreen();
    // A town dialog's arrows point into the town's scene, which the camera shows on either
    // screen width unmoved; the level's screen-laid arrows move with its narrower screen.
    const bool shiftArrows = narrow && !mTownDialog;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* element = root->GetChild(i);
        if (element == nullptr)
            continue;
        CGameDialogPage page;
        page.Read(*element, shiftArrows);
        if (page.letter && !mLetterImageLoaded) {
            mLetterImage = CImageSource::Get().GetShownImage("images/dialogs/letter_back");
            mLetterImageLoaded = true;
        }
        mPages.push_back(std::move(page));
    }

    if (const CXmlAttribute* start = root->FindAttribute("start_game_on_end"))
        mStartGameOnEnd = AtoI(start->value) != 0;
    ReadTaskIds(*root, "enable_level_task_id_on_end", mEndTaskIds);
    ReadTaskIds(*root, "enable_level_task_id_on_start", mStartTaskIds);
    if (const CXmlAttribute* position = root->FindAttribute("position")) {
        std::vector<float> values;
        SplitToFloats(position->value, values);
        if (values.size() == 2) {
            mX = std::clamp(values[0], -kFarthestPosition, kFarthestPosition);
            mY = std::clamp(values[1], -kFarthestPosition, kFarthestPosition);
        }
    }
    if (narrow)
        mX -= kNarrowShift;
    if (!mTownDialog)
        if (const CXmlAttribute* speaker = root->FindAttribute("person_xml"))
            LoadSpeaker(speaker->value);
}

void CGameDialog::LoadSpeaker(const std::string& path) {
    // The speaker's scene is read like any scene file, so only one of the data folder's is
    // read; a path leading elsewhere reads as a missing file. A missing or empty scene still
    // makes the (empty) speaker scene: its fade, which the skip button follows, is what the
    // dialog's end waits for, whatever the figure looks like.
    const bool readable = IsInsideDataFolder(path);
    auto speaker = std::make_unique<Ruba::CBaseBoard>(readable ? path : std::string(), false);
    if (readable)
        speaker->LoadObjects(path);
    speaker->SetDrawsAsWidget(false);
    for (Ruba::CDrawableObject* object : speaker->GetObjects()) {
        object->followsSceneScale = false;
        object->followsSceneShift = false;
    }
    if (IsAnyOf(path, std::begin(kBackViewSpeakers), std::end(kBackViewSpeakers)))
        SetObjectsAnimationFrame(*speaker, kSpeakerStartFrame);
    speaker->SetBoardOffset(mX + kSpeakerShiftX, mY + kSpeakerShiftY);
    speaker->SetBoardAlpha(0.0f);
    speaker->BeginShow(0.0f);
    mSpeaker = std::move(speaker);
}

void CGameDialog::PlaceSkipButton() {
    if (mSkipButton == nullptr)
        return;
    if (mTownDialog) {
        mSkipButton->MoveTo(CScreenInfo::Get().GetWidth(), CScreenInfo::Get().GetHeight());
        return;
    }
    mSkipButton->SetVisible(true);
    mSkipButton->SetMouseVisible(true);
    mSkipButton->SetAlpha(0.0f);
    mSkipButton->MoveTo(static_cast<int>(mX) - 125, static_cast<int>(mY) + 191);
}

void CGameDialog::AimParticularFile() {
    CLevelDialogOwner* level = mLevel;
    const int pages = GetPageCount();
    if (IsSamePath(mFile, kTreeTutorial)) {
        if (pages >= 6 && level != nullptr)
            mPages[5].target = level->FindBuildingOfType("town_hall");
        return;
    }
    if (IsSamePath(mFile, kTownTutorial)) {
        if (!CScreenInfo::Get().IsWideScreen() && pages == 4) {
            const float points[3][2] = {{800.0f, 30.0f}, {800.0f, 260.0f}, {512.0f, 630.0f}};
            for (int i = 0; i < 3; ++i)
                if (mPages[static_cast<size_t>(i + 1)].arrow)
                    mPages[static_cast<size_t>(i + 1)].arrow->SetPosition(points[i][0], points[i][1]);
        }
        return;
    }
    for (const TargetRule& rule : kTargetRules) {
        if (!IsSamePath(mFile, rule.file))
            continue;
        const bool enough = rule.atLeast ? pages >= rule.pages : pages == rule.pages;
        if (enough && level != nullptr)
            mPages[0].target = rule.orderable ? level->FindOrderableObject(rule.name, 1)
                                              : level->FindBuildingOfType(rule.name);
        return;
    }
}

void CGameDialog::StartPage() {
    CGameDialogPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    const std::string& marker = page->specialMarker;
    if (mLevel != nullptr && page->arrow &&
        (marker == "tutorial_click_add_worker_gold_river" ||
         marker == "tutorial_click_add_worker_gold_mine")) {
        // Above the add-worker button; without that button the arrow keeps its place rather
        // than pointing at a corner of the screen.
        float x = 0.0f;
        float y = 0.0f;
        if (mLevel->GetActionButtonCenter(kActionAddWorker, x, y))
            page->arrow->SetPosition(x, y - 90.0f);
    }
    if (page->yesNoQuestion)
        ApplyEndTasks();
    if (mSpeaker) {
        if (IsSpeakerTalking(*mSpeaker))
            ResetObjectsAnimations(*mSpeaker);
        else
            SetSpeakersTalking(*mSpeaker);
    }
}

void CGameDialog::StopSpeakerTalking() {
    if (!mSpeaker)
        return;
    if (IsSpeakerTalking(*mSpeaker))
        SetSpeakersSilent(*mSpeaker);
    else
        ResetObjectsAnimations(*mSpeaker);
}

void CGameDialog::ActivateTasks(std::vector<int>& ids) {
    if (ids.empty() || mLevel == nullptr)
        return;
    // A goal may complete the level, and the owner may then open another dialog in place of
    // this one: the list is taken out first and nothing of the dialog is touched after.
    std::vector<int> enabling;
    enabling.swap(ids);
    CLevelDialogOwner* owner = mLevel;
    for (size_t i = 0; i < enabling.size(); ++i)
        owner->ActivateTask(enabling[i], i != 0);
}

void CGameDialog::ApplyStartActions() {
    // The boat comes back on whatever board shows the dialog.
    if (!mBoatRevived && IsSamePath(mFile, kBoatDialog)) {
        mBoatRevived = true;
        mOwner->ReviveSceneObject("boat_level_25");
    }
    ActivateTasks(mStartTaskIds);
}

void CGameDialog::ApplyEndTasks() {
    ActivateTasks(mEndTaskIds);
}

void CGameDialog::Finish(bool skipped) {
    mFinished = true;
    if (skipped && IsSamePath(mFile, kTreeTutorial))
        if (CUserProfile* profile = CProfileSource::Get().GetActiveProfile())
            profile->SetFlag("tutorial_skiped", "yes", true);
    // Last: enabling the goals may make the owner replace this dialog.
    ApplyEndTasks();
}

void CGameDialog::SetYesNoButtons(Ruba::CMyButton* yes, Ruba::CMyButton* no) {
    mYesButton = yes;
    mNoButton = no;
    const int x = static_cast<int>(mX);
    const int y = static_cast<int>(mY);
    if (yes != nullptr) {
        yes->SetHide(true);
        yes->SetVisible(true);
        yes->MoveTo(x + 50, y + 115);
    }
    if (no != nullptr) {
        no->SetHide(true);
        no->SetVisible(true);
        no->MoveTo(x + 295, y + 115);
    }
    UpdateButtons();
}

CGameDialogPage* CGameDialog::GetCurrentPage() {
    if (mCurrentPage < 0 || mCurrentPage >= GetPageCount())
        return nullptr;
    return &mPages[static_cast<size_t>(mCurrentPage)];
}

const CGameDialogPage* CGameDialog::GetCurrentPage() const {
    if (mCurrentPage < 0 || mCurrentPage >= GetPageCount())
        return nullptr;
    return &mPages[static_cast<size_t>(mCurrentPage)];
}

/*
 * Draws the level's HUD and keeps its medals. LoadPictures looks up the images once, and drawing
 * leaves out a panel whose image is missing. DrawResourcePanel reads the stock, the worker counts
 * and the level id afresh on each call, so no counter is stored here. Payments and changes of
 * stock become flying icons and floating texts, which are handed to the effect list. The medals
 * are scene objects whose opacity UpdateFades sets; the level draws them until the result dialog
 * is open. The clock must be set before DrawResourcePanel or UpdateFades is called, as both use it
 * without a test.
 */
#include "game/level/hud/CLevelHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/goals/CLevelClock.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/stage/CLevelStage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelStatus.h"

using Ruba::CDrawableObject;
using Ruba::Graphics;
using Ruba::ImageFont;

namespace {

constexpr int kLevelResultDialog = 0;
constexpr float kMedalX = 54.0f;
// One height per medal, 36 pixels apart. CreateMedals reads an entry for each element of medals_
// and DrawFadingObjects counts down from 2, so a change in the number of medals must reach all
// three places.
constexpr float kMedalY[3] = {429.0f, 465.0f, 501.0f};

struct ResourceRow {
    const char* name;
    float panelX;
    float panelY;
};

constexpr ResourceRow kResourceRows[] = {
    {"gold", 501.0f, 23.0f}, {"wood", 579.0f, 23.0f}, {"food", 425.0f, 23.0f}, {"coal", 345.0f, 23.0f}};

struct CounterRow {
    int x;
    int y;
};

// Gold, wood, food and coal, drawn in that order relative to the HUD offset.
constexpr CounterRow kCounterRows[] = {{523, 27}, {598, 27}, {446, 27}, {368, 27}};
constexpr int kLevelLabelText = 49;
constexpr int kNormalDrawMode = 0;

// Text beyond 63 characters is cut off. A format with a single mark ignores b, so "%i" needs only
// one number, while "%i/%i" with 2 and 5 gives "2/5".
std::u16string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return WidenString(text);
}

} // namespace

CLevelHud::CLevelHud(CLevelStage& stage, CLevelStatus& status, CLevelResources& stock,
                     CLevelPopulation& population, CLevelAbilities& abilities, CEffectList& effects)
    : stage_(stage), status_(status), stock_(stock), population_(population), abilities_(abilities),
      effects_(effects) {}

CLevelHud::~CLevelHud() = default;

// --- Pictures.

void CLevelHud::LoadPictures(bool maleHero) {
    // Each icon is stored at its resource's enum value, the index CostIcon reads, so the order of
    // this list does not matter, but a resource left out of it would have an empty icon.
    for (Resource r : {Resource::kFood, Resource::kWood, Resource::kCoal, Resource::kGold})
        costIcons_[static_cast<size_t>(r)] =
            CImageSource::Get().GetShownImage(std::string("images/buildings/") + ResourceName(r) + "_cost");
    workerIcon_ = CImageSource::Get().GetShownImage("images/buildings/worker_icon");
    mainHeroIcon_ = CImageSource::Get().GetShownImage("images/buildings/main_person_icon");
    hireProgressBack_ = CImageSource::Get().GetShownImage("images/hud/buy_worker_progress_back");
    hireProgress_ = CImageSource::Get().GetShownImage("images/hud/buy_worker_progress");
    hireIcon_ = CImageSource::Get().GetShownImage("images/hud/buy_worker_icon");
    resourcesPanel_ = CImageSource::Get().GetShownImage("images/hud/resources_panel");
    hudBack_ = CImageSource::Get().GetShownImage(CScreenInfo::Get().IsWideScreen() ? "images/hud/hud_1280"
                                                                                   : "images/hud/hud");
    infoFont_ = CFontSource::Get().GetGameFont(CFontSource::kHintFont);
    // Replaces the hero icon looked up above, so this has to come after it.
    if (maleHero)
        mainHeroIcon_ = CImageSource::Get().GetShownImage("images/buildings/main_person_man_icon");
}

const CImageEntry& CLevelHud::CostIcon(Resource resource) const {
    return costIcons_[static_cast<size_t>(resource)];
}

// --- The resource panel.

CVector2 CLevelHud::GetResourcePanelPoint(const std::string& name) const {
    // The names are compared exactly; one that is not in the table gives the corner (0, 0).
    for (const ResourceRow& row : kResourceRows)
        if (name == row.name)
            return CVector2(row.panelX, row.panelY);
    return CVector2(0.0f, 0.0f);
}

void CLevelHud::DrawResourcePanel(Graphics& graphics) {
    graphics.SetDrawMode(kNormalDrawMode);
    graphics.SetLinearFilter(false);
    graphics.SetColor(Color(255, 255, 255));
    graphics.SetColorizeImages(false);
    // The picture's last row lies one pixel past the board's: with a board 768 high and a picture
    // 100 high it starts at 669 and ends at 768.
    if (hudBack_.image != nullptr)
        graphics.DrawImageAt(hudBack_.image, 0, stage_.GetBoardHeight() - hudBack_.image->GetHeight() + 1);
    clock_->DrawTimePanel(graphics);
    // Set again because the clock has drawn its panel in between and may have changed the colour
    // state.
    graphics.SetColor(Color(255, 255, 255));
    graphics.SetColorizeImages(false);
    // Centres the 1024-pixel layout on a wide screen: a width of 1280 gives 128, so the gold
    // counter moves from x 523 to 651.
    const int offset = CScreenInfo::Get().IsWideScreen() ? (CScreenInfo::Get().GetWidth() - 1024) / 2 : 0;
    if (resourcesPanel_.image != nullptr)
        graphics.DrawImageAt(resourcesPanel_.image, offset, 0);
    if (ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kHudFont)) {
        const ResourceAmount stock = stock_.GetStock();
        // Must keep the order of kCounterRows, as the two are paired by index.
        const int counters[] = {stock.Gold(), stock.Wood(), stock.Food(), stock.Coal()};
        for (size_t i = 0; i < 4; ++i)
            font->DrawStringAt(graphics, kCounterRows[i].x + offset, kCounterRows[i].y,
                               Format("%i", counters[i]));
        font->DrawStringAt(graphics, offset + 664, 27,
                           Format("%i/%i", population_.CountIdleWorkers(), population_.CountWorkers()));
    }
    if (ImageFont* header = CFontSource::Get().GetGameFont(CFontSource::kHudHeaderFont)) {
        // The text is not handed to a formatter: only its first number mark is replaced.
        std::u16string label = CTextSource::Get().GetGameText(kLevelLabelText);
        // The player sees one more than the id: level id 11 is shown as 12.
        const std::u16string number = Format("%i", status_.GetLevelId() + 1);
        // "%d" is looked for only when there is no "%i". Both are two characters long, which is
        // the length replaced below; a label with neither is drawn as it is.
        size_t mark = label.find(u"%i");
        if (mark == std::u16string::npos)
            mark = label.find(u"%d");
        if (mark != std::u16string::npos)
            label.replace(mark, 2, number);
        header->DrawStringAt(graphics, 45, 711, label);
    }
    graphics.SetDrawMode(kNormalDrawMode);
}

void CLevelHud::ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                       float delay) {
    Resource resource = Resource::kGold;
    // The gold set above is only a start value: an unknown name ends the call before it is used.
    if (!FindResource(resourceName, resource))
        return;
    const CImageEntry& icon = CostIcon(resource);
    if (icon.image == nullptr)
        return;
    effects_.AddFloatingText(std::make_unique<CFloatingText>(x, y, amount, icon.image, delay));
}

// The icons fly from their resource's place on the panel to (x, y). The result holds the effect
// list's id for each launched icon in the order of kResources, and is empty when no amount is
// above 0.
std::vector<uint64_t> CLevelHud::LaunchPaidResourceIcons(const ResourceAmount& paid, float x, float y) {
    std::vector<uint64_t> launched;
    // The amounts only say which resources fly: one icon each, whatever was paid.
    for (Resource r : kResources) {
        if (paid[r] <= 0)
            continue;
        const std::string name = ResourceName(r);
        const CVector2 from = GetResourcePanelPoint(name);
        Ruba::RubaImage* image = CImageSource::Get().GetShownPicture(std::string("images/resources/") + name);
        launched.push_back(
            effects_.AddFlyingIcon(std::make_unique<CFlyingIcon>(from.x, from.y, x, y, image)));
    }
    return launched;
}

// --- The medals.

void CLevelHud::CreateMedals() {
    for (size_t i = 0; i < medals_.size(); ++i) {
        auto medal = std::make_unique<CDrawableObject>("images/hud/medal", &stage_.GetScene());
        // Scale and shift of the scene are switched off so that the medals keep their place on the
        // screen.
        medal->followsSceneScale = false;
        medal->followsSceneShift = false;
        medal->SetPosition(kMedalX, kMedalY[i]);
        medal->SetHidden(true);
        // The stage takes over the medal; only the pointer it returns is kept here.
        medals_[i].object = stage_.AddSceneObject(std::move(medal));
    }
}

void CLevelHud::DropMedal(int index) {
    if (index < 0 || static_cast<size_t>(index) >= medals_.size())
        return;
    Medal& medal = medals_[static_cast<size_t>(index)];
    // Each medal drops once; a repeated call, like an index outside the list, does nothing.
    if (medal.dropped || medal.object == nullptr)
        return;
    medal.dropped = true;
    medal.object->AttachAnimation("data/animations/levels/medal_drop.anm", false, true);
    medal.object->RemoveAfterAnimation();
}

void CLevelHud::SetFadingObjectsFade(float fade) {
    // A NaN would pass through std::clamp unchanged and reach the medals' alpha, so it counts as
    // fully visible.
    fadingObjectsFade_ = std::isnan(fade) ? 1.0f : std::clamp(fade, 0.0f, 1.0f);
}

void CLevelHud::DrawFadingObjects(Graphics& graphics) {
    // Drawn from last to first, so that medal 0 ends up over the others where they overlap.
    for (int i = 2; i >= 0; --i)
        if (CDrawableObject* object = medals_[static_cast<size_t>(i)].object)
            object->DrawOnBoard(graphics, &stage_.GetScene(), false);
}

// The dropped flags stay as they are, so a medal that has dropped cannot drop again after this.
void CLevelHud::ResetFadingObjects() {
    for (Medal& medal : medals_)
        if (medal.object != nullptr)
            medal.object->SetLifeTime(0.0f);
}

void CLevelHud::UpdateFades() {
    // The clock steps first, so that the medal alpha read below belongs to this update. The two
    // fades multiply: 0.5 and 0.8 give an alpha of 102.
    clock_->UpdateFades(IsLevelResultShown());
    for (Medal& medal : medals_)
        if (medal.object != nullptr)
            medal.object->SetAlpha(fadingObjectsFade_ * clock_->GetMedalAlpha() * 255.0f);
}

void CLevelHud::DrawMedals(Graphics& graphics) {
    // Under the result dialog the dialog draws the medals, over itself.
    if (!IsLevelResultShown())
        DrawFadingObjects(graphics);
}

bool CLevelHud::IsLevelResultShown() const {
    // Without a dialog host the result counts as not shown, and the level goes on drawing the
    // medals itself.
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    return host != nullptr && host->GetDialog(kLevelResultDialog) != nullptr;
}

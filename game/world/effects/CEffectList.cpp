/*
 * Owns the running effects and hands out a number for each flight.
 */
#include "game/world/effects/CEffectList.h"

#include <algorithm>

void CEffectList::AddFloatingText(std::unique_ptr<CFloatingText> text) {
    if (text)
        texts_.push_back(std::move(text));
}

CEffectList::FlightId CEffectList::AddFlyingIcon(std::unique_ptr<CFlyingIcon> icon) {
    if (!icon)
        return 0;
    // Clear does not reset the counter, so a number from before it never matches a later flight.
    const FlightId id = nextId_++;
    icons_.push_back(Flight{id, std::move(icon)});
    return id;
}

void CEffectList::UpdateTexts() {
    // Update both steps the text and reports whether it is done; erase_if calls it once per text
    // and keeps the others in order. It must not add to this list meanwhile, as that could move
    // the elements being walked.
    std::erase_if(texts_, [](const std::unique_ptr<CFloatingText>& text) { return text->Update(); });
}

void CEffectList::UpdateIcons() {
    std::erase_if(icons_, [](const Flight& flight) { return flight.icon->Step(); });
}

void CEffectList::Draw(Ruba::Graphics& graphics) {
    for (const auto& text : texts_)
        text->Draw(graphics);
    for (const Flight& flight : icons_)
        flight.icon->Draw(graphics);
}

void CEffectList::Clear() {
    texts_.clear();
    icons_.clear();
}

bool CEffectList::IsFlyingIconActive(FlightId id) const {
    return id != 0 && std::any_of(icons_.begin(), icons_.end(), [id](const Flight& f) { return f.id == id; });
}

/*
 * Reads the object's position at each call, so a moved object sorts by its new y; a null object
 * draws nothing and sorts at 0.
 */
#include "game/world/drawables/CSortedObject.h"

#include "game/world/objects/CDrawableObject.h"

CSortedObject::CSortedObject(Ruba::CDrawableObject* object) : object_(object) {}

CSortedObject::~CSortedObject() = default;

void CSortedObject::Draw(Ruba::Graphics& graphics) {
    if (object_)
        object_->DrawOnBoard(graphics, nullptr, false);
}

float CSortedObject::GetSortY() {
    return object_ ? object_->GetPosition().y : 0.0f;
}

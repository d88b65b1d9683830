/*
 * Gives the default answers for an entry's owner: a submitted text is ignored, and keys,
 * characters and texts are allowed.
 */
#include "framework/widgets/EditListener.h"

namespace Ruba {

void EditListener::OnEditText(int, const std::u16string&) {}

bool EditListener::AllowEditKey(int, int) {
    return true;
}

bool EditListener::AllowEditChar(int, char16_t) {
    return true;
}

bool EditListener::AllowEditText(int, const std::u16string&) {
    return true;
}

} // namespace Ruba

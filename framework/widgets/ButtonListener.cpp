/*
 * Supplies the default reactions to button events; overriding OnButtonPressCount without calling
 * the base silences OnButtonPress, which ButtonWidget does not call itself.
 */
#include "framework/widgets/ButtonListener.h"

namespace Ruba {

void ButtonListener::OnButtonPressCount(int id, int) {
    OnButtonPress(id);
}

void ButtonListener::OnButtonPress(int) {}
void ButtonListener::OnButtonRelease(int) {}
void ButtonListener::OnButtonHeld(int) {}
void ButtonListener::OnButtonEnter(int) {}
void ButtonListener::OnButtonLeave(int) {}
void ButtonListener::OnButtonMouseMove(int, int, int) {}

} // namespace Ruba

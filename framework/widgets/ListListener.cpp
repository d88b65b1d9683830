/*
 * Supplies do-nothing handlers, so a listener overrides just the events it needs.
 */
#include "framework/widgets/ListListener.h"

namespace Ruba {

void ListListener::OnListClick(int, int, int) {}
void ListListener::OnListDetached(int) {}
void ListListener::OnListHilite(int, int, int) {}

} // namespace Ruba

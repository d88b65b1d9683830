/*
 * Defines the shared service pointer, null until an object registers itself.
 */
#include "game/foundation/app/CGameServices.h"

CGameServices* gGameServices = nullptr;

#pragma once
// The framework's trace call is the engine's: printf-style, writing nothing unless a test
// installs a trace sink.
#include "engine/system/DebugTrace.h"

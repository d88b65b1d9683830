#pragma once
// The one trace call of every layer. It writes nothing in the product: a line is formatted
// only when a sink is installed (tests install one to read what was traced).
#include <cstdarg>

#if defined(__GNUC__)
#define RAVEN_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define RAVEN_PRINTF(fmt, args)
#endif

void DebugTrace(const char* format, ...) RAVEN_PRINTF(1, 2);
void DebugTraceV(const char* format, va_list args);

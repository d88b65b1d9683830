#pragma once
// Where the engine's trace lines go. The product traces into nothing; tests install a sink
// to read what was traced.
#include <functional>
#include <string>

namespace Platform {

using TraceSink = std::function<void(const std::string& line)>;

void setTraceSink(TraceSink sink);
bool hasTraceSink();
void emitTrace(const std::string& line);

} // namespace Platform

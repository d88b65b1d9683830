/*
 * Stores and looks up named values in one table per type. Every typed getter goes through one of
 * two helpers: the Or variants fall back silently to the caller's value, while the plain ones
 * trace a warning and return a fixed default. Setters replace the value in their own table only,
 * so setting an integer leaves a string of the same name in place.
 */
#include "framework/data/RubaProperties.h"

#include "framework/util/Debug.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

// Uses find because operator[] would add a missing name and cannot be called on a const map. The
// result is a copy, so later changes to the table do not reach it.
template <typename Map, typename T>
T Lookup(const Map& table, const std::u16string& name, const T& fallback) {
    auto found = table.find(name);
    return found == table.end() ? fallback : found->second;
}

// The format must hold exactly one %s, which receives the narrowed name. T is deduced from the
// fallback, so callers pass a default of the table's own value type. The temporary narrow string
// lives until the trace call returns.
template <typename Map, typename T>
T LookupOrWarn(const Map& table, const std::u16string& name, const T& fallback, const char* format) {
    auto found = table.find(name);
    if (found != table.end())
        return found->second;
    DebugTrace(format, ToNarrow(name).c_str());
    return fallback;
}

} // namespace

bool RubaProperties::GetBooleanOr(const std::u16string& name, bool fallback) const {
    return Lookup(booleans_, name, fallback);
}

// A stored false and a missing name return the same value; HasBoolean tells them apart.
bool RubaProperties::GetBoolean(const std::u16string& name) const {
    return LookupOrWarn(booleans_, name, false, "Warning: %s Boolean Variable not found. {Default = false;}");
}

int32_t RubaProperties::GetIntegerOr(const std::u16string& name, int32_t fallback) const {
    return Lookup(integers_, name, fallback);
}

int32_t RubaProperties::GetInteger(const std::u16string& name) const {
    return LookupOrWarn(integers_, name, int32_t{0},
                        "Warning: %s Integer Variable not found. {Default = 0;}");
}

double RubaProperties::GetDoubleOr(const std::u16string& name, double fallback) const {
    return Lookup(doubles_, name, fallback);
}

double RubaProperties::GetDouble(const std::u16string& name) const {
    return LookupOrWarn(doubles_, name, 0.0, "Warning: %s Double Variable not found. {Default = 0.0;}");
}

std::u16string RubaProperties::GetStringOr(const std::u16string& name, const std::u16string& fallback) const {
    return Lookup(strings_, name, fallback);
}

std::u16string RubaProperties::GetString(const std::u16string& name) const {
    return LookupOrWarn(strings_, name, std::u16string(),
                        "Warning: %s String Variable not found. {Default = ;}");
}

// A missing name gives an empty list, as does a stored empty one.
RubaProperties::StringVector RubaProperties::GetStringVector(const std::u16string& name) const {
    return LookupOrWarn(stringVectors_, name, StringVector(),
                        "Warning: %s String Vector not found. Default = {}");
}

// Adds the name or overwrites its value, so the last call for a name wins.
void RubaProperties::SetBoolean(const std::u16string& name, bool value) {
    booleans_[name] = value;
}
void RubaProperties::SetInteger(const std::u16string& name, int32_t value) {
    integers_[name] = value;
}
void RubaProperties::SetDouble(const std::u16string& name, double value) {
    doubles_[name] = value;
}
void RubaProperties::SetString(const std::u16string& name, const std::u16string& value) {
    strings_[name] = value;
}
void RubaProperties::SetStringVector(const std::u16string& name, const StringVector& value) {
    stringVectors_[name] = value;
}

// Looks at the string table alone: a name stored only as an integer gives false here.
bool RubaProperties::HasString(const std::u16string& name) const {
    return strings_.count(name) != 0;
}
bool RubaProperties::HasInteger(const std::u16string& name) const {
    return integers_.count(name) != 0;
}
bool RubaProperties::HasBoolean(const std::u16string& name) const {
    return booleans_.count(name) != 0;
}
bool RubaProperties::HasDouble(const std::u16string& name) const {
    return doubles_.count(name) != 0;
}
bool RubaProperties::HasStringVector(const std::u16string& name) const {
    return stringVectors_.count(name) != 0;
}

// Empties the maps in place, so references handed out by the table accessors stay valid and then
// show empty tables.
void RubaProperties::ClearAll() {
    stringVectors_.clear();
    booleans_.clear();
    strings_.clear();
    integers_.clear();
    doubles_.clear();
}

} // namespace Ruba

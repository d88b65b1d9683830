/*
 * Converts the error text to UTF-8 once, at construction, so that what() can hand out a stored
 * pointer without allocating.
 */
#include "framework/resources/ResourceManagerException.h"

#include <utility>

#include "framework/resources/ResourceText.h"

namespace Ruba {

ResourceManagerException::ResourceManagerException(std::u16string text)
    : text_(std::move(text)), utf8_(ResourceTextUtf8(text_)) {}

const char* ResourceManagerException::what() const noexcept {
    return utf8_.c_str();
}

} // namespace Ruba

/*
 * Copies a token through its copy constructor, text included.
 */
#include "framework/descriptor/SingleDataElementW.h"

namespace Ruba {

std::unique_ptr<DataElement> SingleDataElementW::Duplicate() const {
    return std::make_unique<SingleDataElementW>(*this);
}

} // namespace Ruba

#pragma once
// One token of the descriptor language, kept as it was written (quotes included) or, once
// resolved, as the text it stands for.
#include "framework/descriptor/DataElement.h"

#include <string>

namespace Ruba {

class SingleDataElementW : public DataElement {
public:
    SingleDataElementW() : DataElement(false) {}
    explicit SingleDataElementW(std::u16string text) : DataElement(false), text_(std::move(text)) {}
    SingleDataElementW(const SingleDataElementW& other) = default;
    SingleDataElementW& operator=(const SingleDataElementW& other) = default;

    std::unique_ptr<DataElement> Duplicate() const override;

    const std::u16string& GetText() const { return text_; }
    std::u16string& Text() { return text_; }
    void SetText(std::u16string text) { text_ = std::move(text); }

private:
    std::u16string text_;
};

} // namespace Ruba

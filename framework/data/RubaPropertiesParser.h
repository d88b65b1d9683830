#pragma once
// Reads a properties file into a store: the XML form when the extension is "xml" in any
// letter case, otherwise the binary form ("rqbp" followed by typed blocks).
#include "framework/data/XMLParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruba {

class Buffer;
class RubaProperties;

class RubaPropertiesParser {
public:
    // The store is borrowed and may be null (then the file is read and nothing is kept).
    explicit RubaPropertiesParser(RubaProperties* target = nullptr) : target_(target) {}
    virtual ~RubaPropertiesParser();
    virtual RubaProperties* GetProperties() const { return target_; }
    virtual void SetProperties(RubaProperties* target) { target_ = target; }

    bool ParsePropertiesFile(const std::u16string& path);
    bool ParsePropertiesFileBinary(const std::u16string& path);
    // The same two readers over bytes already in memory; the name is used in messages.
    bool ParseXmlBytes(const uint8_t* bytes, size_t count, const std::u16string& name);
    bool ParseBinaryBytes(const uint8_t* bytes, size_t count, const std::u16string& name);

    bool HasFailed() const { return failed_; }
    const std::u16string& GetErrorText() const { return errorText_; }

private:
    bool ParseXml();
    bool ParseTypedElement();
    bool ReadElementText(std::u16string& text);
    bool ReadStringArray(std::vector<std::u16string>& items);
    bool Fail(const std::u16string& message);
    // The binary reader's warning for a parse without a store, given before the file is read.
    void WarnWithoutTarget(const std::u16string& path);
    bool ParseBinary(Buffer& buffer, const std::u16string& path);

    RubaProperties* target_ = nullptr;
    std::unique_ptr<XMLParser> xml_;
    std::u16string errorText_;
    bool failed_ = false;
};

} // namespace Ruba

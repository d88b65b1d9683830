#pragma once
// Writes a whole properties store: the XML form when the extension is "xml" in any letter
// case, otherwise the binary form. Both are saved through a temporary file, so a failed
// write leaves the previous file as it was.
#include <string>

namespace Ruba {

class Buffer;
class RubaProperties;

class RubaPropertiesWriter {
public:
    // The store is borrowed and may be null (writing then fails).
    explicit RubaPropertiesWriter(RubaProperties* source = nullptr) : source_(source) {}
    virtual ~RubaPropertiesWriter() = default;
    virtual RubaProperties* GetProperties() const { return source_; }
    virtual void SetProperties(RubaProperties* source) { source_ = source; }
    virtual bool WritePropertiesFile(const std::u16string& path);
    virtual bool WritePropertiesFileBinary(const std::u16string& path);
    virtual const std::u16string& GetErrorText() const { return errorText_; }
    virtual bool HasFailed() const { return failed_; }
    // Keeps the first message, traces it, and returns false.
    virtual bool Fail(const std::u16string& message);

    // The binary form of a store.
    static void BuildBinary(const RubaProperties& store, Buffer& out);

private:
    RubaProperties* source_ = nullptr;
    std::u16string errorText_;
    bool failed_ = false;
};

} // namespace Ruba

#pragma once
// Thrown by the resource manager's lookups: an id that is unknown, of another kind, or not
// loaded. It carries the manager's error text at the time of the throw.
#include <exception>
#include <string>

namespace Ruba {

class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(std::u16string text);

    // The error text as UTF-8.
    const char* what() const noexcept override;
    const std::u16string& GetErrorText() const { return text_; }

private:
    std::u16string text_;
    std::string utf8_;
};

} // namespace Ruba

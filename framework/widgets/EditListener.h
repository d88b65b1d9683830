#pragma once
// The owner of a text entry: it may refuse keys, characters and whole texts, and hears about
// Return. Every call carries the entry's id. The questions agree unless overridden.
#include <string>

namespace Ruba {

class EditListener {
public:
    virtual ~EditListener() = default;

    // Return was pressed with this text.
    virtual void OnEditText(int id, const std::u16string& text);
    // Asked before an engine key is processed.
    virtual bool AllowEditKey(int id, int key);
    // Asked before a character is typed or pasted; an entry with a restricted character set
    // refuses the others here.
    virtual bool AllowEditChar(int id, char16_t character);
    // Asked after every change; refusing puts the previous text back.
    virtual bool AllowEditText(int id, const std::u16string& text);
};

} // namespace Ruba

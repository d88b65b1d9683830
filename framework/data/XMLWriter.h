#pragma once
// Writes an indented UTF-8 XML file (with a byte-order signature) element by element. The
// file is built in memory and saved when the writer is closed or destroyed. Bad names are
// reported as warning comments inside the file; calls out of order put the writer into a
// failed state in which it writes nothing more.
#include "framework/data/Buffer.h"

#include <string>
#include <vector>

namespace Ruba {

class XMLWriter {
public:
    XMLWriter();
    // Closes the writer, which saves the file when a name was given.
    virtual ~XMLWriter();

    // Sets the target; nothing is created until the writer closes.
    bool OpenFile(const std::u16string& path);
    bool HasFailed() const { return failed_; }
    const std::u16string& GetErrorText() const { return errorText_; }

    bool StartElement(const std::u16string& name);
    // The value is entity-encoded; the name is written as given.
    bool WriteAttribute(const std::u16string& name, const std::u16string& value);
    // Ends the innermost element with this text (written as given) on the same line.
    bool StopElementWithText(const std::u16string& text);
    bool StopElement();
    // Stops the open elements and saves the file. A failed writer saves nothing, so an
    // earlier good file is never replaced by a broken one.
    bool CloseFile();

    // The bytes written so far.
    const Buffer& GetOutput() const { return output_; }

    static bool IsValidName(const std::u16string& name);

private:
    void WriteText(const std::u16string& text);
    void QueueWarning(const std::u16string& text);
    void WritePendingComments();
    bool Fail(const std::u16string& message);
    bool StopOne();

    Buffer output_;
    std::u16string fileName_;
    std::u16string errorText_;
    bool failed_ = false;
    bool startTagOpen_ = false;
    bool closed_ = false;
    std::vector<std::u16string> open_;
    std::vector<std::u16string> pendingComments_;
};

} // namespace Ruba

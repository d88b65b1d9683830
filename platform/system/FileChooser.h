#pragma once
// The open-file dialog: a desktop file chooser run as a child process (zenity, else kdialog,
// whichever is installed), started with an argument list and never through a shell, so no
// file or folder name can change what runs. It blocks until the chooser ends, like a modal
// dialog. Without either program it reports a cancel and leaves a trace line.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct OpenFileRequest {
    std::u16string title;
    // The folder the chooser opens in.
    std::u16string initialFolder;
    // One filter: a name ("xml") and a pattern ("*.xml").
    std::u16string filterName;
    std::u16string filterPattern;
};

// True with the path of an existing file the user chose; false when the dialog was
// cancelled, failed or could not be shown.
bool showOpenFileDialog(const OpenFileRequest& request, std::u16string& chosen);

// The argument lists the choosers are started with (the program's name first).
std::vector<std::string> zenityArguments(const OpenFileRequest& request);
std::vector<std::string> kdialogArguments(const OpenFileRequest& request);

// Test seams: answer every dialog with the function instead of a chooser (null: choosers
// again); the folders searched for the choosers, ':'-separated (empty: $PATH).
using OpenFileAnswer = std::function<bool(const OpenFileRequest& request, std::u16string& chosen)>;
void setOpenFileDialogAnswer(OpenFileAnswer answer);
void setFileChooserSearchPath(const std::string& folders);

} // namespace Platform

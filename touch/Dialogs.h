// The dialog interface: modal messages with an OK button and the file
// choosers. The shell shows them with Qt; tests answer from a script, so no
// test ever waits on a modal dialog.
#pragma once

#include <optional>
#include <string>

#include "engine/MessageBox.h"

namespace tq {

// What a chosen file holds: each kind opens in the folder last used for it.
enum class EFileKind { Settings, Recording, Snapshot };

struct CFileChoice {
    std::string DefaultName;       // "settings.stq"
    std::string DefaultExtension;  // "stq", added when the name has none
    std::string Filter;            // Qt form: "A (*.a);;All Files (*)"
    EFileKind Kind = EFileKind::Settings;
};

class IDialogs : public IMessageBox {
public:
    // The chosen path, or empty when the operator cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) = 0;
    virtual std::optional<std::string> ChooseOpenFile(const CFileChoice& choice) = 0;
};

}  // namespace tq

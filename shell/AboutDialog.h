// The About dialog: the program's name, version and the maker's notice, and
// an OK button; laid out from its template.
#pragma once

#include "shell/DialogFrame.h"

namespace tq {

class CAboutDialog : public CDialogFrame {
public:
    explicit CAboutDialog(QWidget* owner = nullptr);
};

}  // namespace tq

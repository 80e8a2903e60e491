// A dialog interface that answers the file choosers from a script and keeps
// every message and every choice it was asked for, so no test waits on a
// modal dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "touch/Dialogs.h"

namespace tq::test {

class CScriptedDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) override {
        SaveChoices.push_back(choice);
        return Answer;
    }
    std::optional<std::string> ChooseOpenFile(const CFileChoice& choice) override {
        OpenChoices.push_back(choice);
        return Answer;
    }

    // The path both choosers return; empty for a cancelled chooser.
    std::optional<std::string> Answer;
    std::vector<std::string> Messages;
    std::vector<CFileChoice> SaveChoices;
    std::vector<CFileChoice> OpenChoices;
};

}  // namespace tq::test

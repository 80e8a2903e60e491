// A dialog interface that answers from a script: each file chooser takes the
// next queued answer (none: cancelled) and keeps what it was asked; messages
// are kept in order.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "touch/Dialogs.h"

namespace tq::test {

class CAnsweringDialogs : public IDialogs {
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    std::optional<std::string> ChooseSaveFile(const CFileChoice& choice) override {
        return Answer(choice);
    }
    std::optional<std::string> ChooseOpenFile(const CFileChoice& choice) override {
        return Answer(choice);
    }

    std::deque<std::optional<std::string>> Answers;
    // Runs while a chooser is up, before it answers.
    std::function<void()> WhileAsking;
    std::vector<CFileChoice> Asked;
    std::vector<std::string> Messages;

private:
    std::optional<std::string> Answer(const CFileChoice& choice) {
        Asked.push_back(choice);
        if (WhileAsking) WhileAsking();
        if (Answers.empty()) return std::nullopt;
        std::optional<std::string> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

}  // namespace tq::test

// A modal message with an OK button; the shell shows it with Qt, tests record it.
#pragma once

#include <string>

namespace tq {

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace tq

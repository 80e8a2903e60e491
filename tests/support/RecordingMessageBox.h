/*
 * Keeps each message text in order instead of showing it. One mutex guards the list, and Messages
 * returns a copy, so later calls cannot change it.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/MessageBox.h"

namespace tq::test {

class CRecordingMessageBox : public IMessageBox {
public:
    void ShowMessage(const std::string& text) override {
        std::lock_guard lock(Mutex);
        Shown.push_back(text);
    }
    std::vector<std::string> Messages() const {
        std::lock_guard lock(Mutex);
        return Shown;
    }

private:
    mutable std::mutex Mutex;
    std::vector<std::string> Shown;
};

}  // namespace tq::test

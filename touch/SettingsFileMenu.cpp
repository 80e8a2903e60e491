/*
 * Saves and recalls the settings through a file the operator chooses. Both directions ask for a
 * path first, do the file work under a busy cursor, and report a failure only after that cursor is
 * gone.
 */
#include "touch/SettingsFileMenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <cstdio>

#include "persistence/QtSettingsFile.h"

namespace tq {

namespace {

// The platform's busy cursor while the file is written or read.
class CBusyCursor {
public:
    // Qt stacks override cursors, so each one set needs exactly one restore; the destructor gives
    // it on every way out of the scope.
    CBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
};

void ShowOpenFailure(IDialogs& dialogs, const std::string& reason) {
    char text[1100];
    // A reason too long for the buffer is cut, still terminated.
    std::snprintf(text, sizeof text, SETTINGS_FILE_OPEN_FAILED, reason.c_str());
    dialogs.ShowMessage(text);
}

}  // namespace

CFileChoice SettingsFileChoice() {
    return {"settings.stq", "stq", "Tarnquill Settings (*.stq);;All Files (*)"};
}

void SaveSettingsFile(CAnalyzerState& state, IDialogs& dialogs,
                      uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES]) {
    const std::optional<std::string> path = dialogs.ChooseSaveFile(SettingsFileChoice());
    if (!path || path->empty()) return;
    std::optional<std::string> failure;
    {
        // The inner scope ends before the failure message, so the operator does not answer it
        // under a wait cursor.
        CBusyCursor busy;
        uint8_t bytes[SETTINGS_FILE_BYTES];
        BuildSettingsFile(state, block, bytes);
        failure = WriteSettingsFile(*path, bytes);
    }
    if (failure) ShowOpenFailure(dialogs, *failure);
}

void RecallSettingsFile(CAnalyzerState& state, IDialogs& dialogs,
                        uint8_t block[SETTINGS_DISPLAY_BLOCK_BYTES]) {
    const std::optional<std::string> path = dialogs.ChooseOpenFile(SettingsFileChoice());
    if (!path || path->empty()) return;
    std::string failure;
    bool applied = false;
    {
        CBusyCursor busy;
        const std::optional<std::vector<uint8_t>> bytes = ReadSettingsFile(*path, failure);
        // The has_value test comes first, so a failed read never reaches the data pointer.
        applied =
            bytes.has_value() && ApplySettingsFile(state, block, bytes->data(), bytes->size());
        // Only a file that was read but rejected gets this reason; a failed read keeps the one
        // from ReadSettingsFile.
        if (bytes.has_value() && !applied) failure = SETTINGS_FILE_NOT_OURS;
    }
    if (!applied) ShowOpenFailure(dialogs, failure);
}

}  // namespace tq

// The menu strip: which of its two pages is shown, and what a tap on one of
// its buttons does (resources/MenuLayout.h places the buttons, MenuActions
// says what each does).
#pragma once

#include <cstdint>

#include "persistence/SettingsFile.h"

namespace tq {

class CControlPanel;
class IDialogs;
struct CMenuAction;

constexpr int DISPLAY_BLOCK_BYTES = static_cast<int>(SETTINGS_DISPLAY_BLOCK_BYTES);

class CMenuPages {
public:
    // dialogs: the file choosers of SAVE and RECALL; without them both do nothing.
    explicit CMenuPages(CControlPanel& panel, IDialogs* dialogs = nullptr);
    virtual ~CMenuPages() = default;
    CMenuPages(const CMenuPages&) = delete;
    CMenuPages& operator=(const CMenuPages&) = delete;

    // A stylus-down in the strip; the caller then redraws and sounds the cue,
    // whatever the button did.
    void MenuTap(int x, int y);

    uint8_t GetMenuPage() const { return MenuPage; }

    uint8_t MenuPage = 1;
    // The display settings of the last settings file saved or recalled.
    uint8_t DisplayBlock[DISPLAY_BLOCK_BYTES] = {};

private:
    void Run(const CMenuAction& action);
    void OpenKeypadEntry(const CMenuAction& action);

    CControlPanel& Panel;
    IDialogs* Dialogs;
};

}  // namespace tq

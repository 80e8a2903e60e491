// The menu strip: which of its two pages is shown, and what a tap on one of
// its buttons does (resources/MenuLayout.h places the buttons, MenuActions
// says what each does).
#pragma once

#include <cstdint>

namespace tq {

class CControlPanel;
struct CMenuAction;

constexpr int DISPLAY_BLOCK_BYTES = 29;

class CMenuPages {
public:
    explicit CMenuPages(CControlPanel& panel);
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
};

}  // namespace tq

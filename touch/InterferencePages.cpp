/*
 * Handles taps on the paged full-view screen and on its help page, acting on the first button hit.
 * Page turns change AssistPage, which PaintPanel reads to pick the bitmap.
 */
#include "touch/InterferencePages.h"

#include "resources/PanelLayout.h"
#include "touch/ControlPanel.h"
#include "touch/PanelCatalogue.h"

namespace tq {

namespace {
// These index ASSIST_PAGE_BUTTONS, so their order must match that array.
enum { CLOSE_BUTTON, LEFT_BUTTON, RIGHT_BUTTON, INFO_BUTTON_INDEX };
constexpr int REQUEST_INTID_HELP = 17;
constexpr int REQUEST_INTID_PAGES = 18;
}  // namespace

void CInterferencePagesHandler::Tap(int x, int y) {
    if (ASSIST_PAGE_BUTTONS[CLOSE_BUTTON].Contains(x, y)) {
        Panel.ReturnToKeypad();
        Panel.ClickCue();
    } else if (ASSIST_PAGE_BUTTONS[LEFT_BUTTON].Contains(x, y)) {
        // On page 1 the tap does nothing and gives no click.
        if (Panel.AssistPage > 1) {
            --Panel.AssistPage;
            Panel.ClickCue();
        }
    } else if (ASSIST_PAGE_BUTTONS[RIGHT_BUTTON].Contains(x, y)) {
        if (Panel.AssistPage < ASSIST_PAGES) {
            ++Panel.AssistPage;
            Panel.ClickCue();
        }
    } else if (ASSIST_PAGE_BUTTONS[INFO_BUTTON_INDEX].Contains(x, y)) {
        Panel.SetPanelTitle("Int ID Help");
        Panel.OpenPanel(REQUEST_INTID_HELP);
        Panel.ClickCue();
    }
}

void CInterferenceHelpHandler::Tap(int x, int y) {
    if (!HELP_BACK_BUTTON.Contains(x, y)) return;
    Panel.SetPanelTitle("IntID");
    // Neither the way to help nor the way back changes AssistPage, so the same page returns.
    Panel.OpenPanel(REQUEST_INTID_PAGES);
    Panel.ClickCue();
}

}  // namespace tq

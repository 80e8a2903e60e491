/*
 * Sizes a dialog from its template's units, measured in the dialog's own font, and runs dialogs
 * modally with a pause held around them.
 */
#include "shell/DialogFrame.h"

#include <QFontMetrics>

#include "resources/ArtFonts.h"
#include "resources/DialogTemplates.h"
#include "shell/ModalPause.h"
#include "shell/ScreenFit.h"

namespace tq {

CDialogFrame::CDialogFrame(const CDialogTemplate& layout, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromUtf8(layout.Caption));
    setModal(true);
    setFont(SystemCellFont(layout.FontPoints));
    // Dialog units come from the font's average letter width and its height.
    const QFontMetrics metrics(font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds the average width of 52 letters: 340 pixels give 13, then 14 / 2 = 7.
    BaseWidth = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    BaseHeight = metrics.height();
    // Needs both base sizes, so it comes after the font is set and measured.
    setFixedSize(DialogRect(0, 0, layout.Width, layout.Height).size());
}

QRect CDialogFrame::DialogRect(int x, int y, int width, int height) const {
    // Rounds to the nearest pixel: 7 units at a base width of 6 give 44 / 4 = 11.
    const auto across = [this](int units) { return (units * BaseWidth + 2) / 4; };
    const auto down = [this](int units) { return (units * BaseHeight + 4) / 8; };
    return QRect(across(x), down(y), across(width), down(height));
}

int RunModal(CAnalyzerState& state, QDialog& dialog) {
    // Lives until the dialog has returned.
    CModalPause pause(state);
    return ExecActivated(dialog);
}

}  // namespace tq

// What the shell's two small dialogs share: the frame (a caption with a
// close box, modal), the template's font, dialog units turned into pixels
// with that font, and the modal run with the state lock released.
#pragma once

#include <QDialog>
#include <QRect>

namespace tq {

class CAnalyzerState;
struct CDialogTemplate;

class CDialogFrame : public QDialog {
public:
    CDialogFrame(const CDialogTemplate& layout, QWidget* owner);

    // A rectangle of the template in pixels.
    QRect DialogRect(int x, int y, int width, int height) const;

protected:
    int BaseWidth = 1;
    int BaseHeight = 1;
};

// Shows the dialog modally. PaintAllowed is clear while it is up and the
// receiver thread may take the state lock.
int RunModal(CAnalyzerState& state, QDialog& dialog);

}  // namespace tq

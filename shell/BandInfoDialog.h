// The Band Information dialog: every band of the board's table, one line
// each, white on dark blue, as the board reported them. Forty bands reach
// far below the dialog's height: the list scrolls inside it.
#pragma once

#include <QString>
#include <QStringList>

#include "shell/DialogFrame.h"

class QPainter;
class QScrollArea;

namespace tq {

class CAnalyzerState;

// "BAND #1 = 2400.00 MHz to 2450.00 MHz", one line per table entry.
QStringList BandInformationLines(const CAnalyzerState& state);

// The lines' area: a blue fill and each line centred across `width`,
// line i at the top of (0, 50 + 15i, width, 65 + 15i).
void PaintBandInformation(QPainter& painter, const QStringList& lines, int width, int height);
// The height the lines need.
int BandInformationHeight(const QStringList& lines);

class CBandInfoDialog : public CDialogFrame {
public:
    // The lines are taken when the dialog opens; the table does not change
    // under it.
    explicit CBandInfoDialog(QStringList lines, QWidget* owner = nullptr);

    QScrollArea* Scroller() const { return Area; }

private:
    QScrollArea* Area = nullptr;
};

}  // namespace tq

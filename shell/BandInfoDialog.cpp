/*
 * Turns the band table into text lines and shows them in a dialog where the list scrolls.
 * BandInformationLines formats the state's entries first; the constructor then moves the finished
 * list into a CBandLines widget inside the scroll area, which paints from that list alone. Height
 * and painting share one top margin and one line pitch, so the last line always fits.
 */
#include "shell/BandInfoDialog.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>
#include <cstdio>

#include "display/TextBox.h"
#include "engine/AnalyzerState.h"
#include "resources/ArtFonts.h"
#include "resources/DialogTemplates.h"

namespace tq {

namespace {

constexpr int FIRST_LINE_TOP = 50;
constexpr int LINE_PITCH = 15;
constexpr int LINES_WIDTH = 240;
constexpr int TEXT_POINTS = 9;
const QColor BACKGROUND(0, 0, 128);

class CBandLines : public QWidget {
public:
    CBandLines(QStringList lines, QWidget* parent) : QWidget(parent), Lines(std::move(lines)) {
        // The paint fills the whole widget, so Qt need not clear it first. A paint that left a
        // part unfilled would show stale pixels there.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Reads the member, as the parameter has been moved from by now.
        setMinimumHeight(BandInformationHeight(Lines));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintBandInformation(painter, Lines, width(), height());
    }

private:
    QStringList Lines;
};

}  // namespace

QStringList BandInformationLines(const CAnalyzerState& state) {
    QStringList lines;
    for (int i = 0; i < state.BandEntries(); ++i) {
        char line[96];
        // The table counts in steps of 0.05 MHz: an entry of 48000 prints as 2400.00.
        std::snprintf(line, sizeof line, "BAND #%d = %.2f MHz to %.2f MHz", i + 1,
                      state.BandStart(i) * 0.05, state.BandStop(i) * 0.05);
        lines.append(QString::fromLatin1(line));
    }
    return lines;
}

int BandInformationHeight(const QStringList& lines) {
    // Forty lines need 50 + 15 * 40 = 650 pixels; an empty list still needs 50.
    return FIRST_LINE_TOP + LINE_PITCH * int(lines.size());
}

void PaintBandInformation(QPainter& painter, const QStringList& lines, int width, int height) {
    painter.fillRect(QRect(0, 0, width, height), BACKGROUND);
    const QFont font = SystemCellFont(TEXT_POINTS);
    for (int i = 0; i < lines.size(); ++i) {
        const int top = FIRST_LINE_TOP + LINE_PITCH * i;
        CTextBox box;
        box.Box = {0, top, width, top + LINE_PITCH};
        box.Align = EAlign::Centre;
        DrawBoxedText(painter, box, lines[i], font, Qt::white, BACKGROUND);
    }
}

CBandInfoDialog::CBandInfoDialog(QStringList lines, QWidget* owner)
    : CDialogFrame(BandInfoDialogTemplate(), owner) {
    // The lines are laid out 240 pixels wide; the dialog is as wide, so
    // they are seen whole, and as high as its template.
    setFixedSize(LINES_WIDTH, height());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Area = new QScrollArea(this);
    Area->setFrameShape(QFrame::NoFrame);
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widget grows to fill the viewport when the lines are few; when they are many, its
    // minimum height makes the area scroll.
    Area->setWidgetResizable(true);
    QPalette palette = Area->palette();
    palette.setColor(QPalette::Window, BACKGROUND);
    Area->setPalette(palette);
    Area->setWidget(new CBandLines(std::move(lines), Area));
    layout->addWidget(Area);
    // A way to close it where no window manager draws a close box; Escape too.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setContentsMargins(4, 4, 4, 4);
    // Close has the reject role, so the box emits rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A stylus drag scrolls the list as well as the bar does.
    QScroller::grabGesture(Area->viewport(), QScroller::LeftMouseButtonGesture);
}

}  // namespace tq

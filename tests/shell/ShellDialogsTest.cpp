// The About and Band Information dialogs: their texts, the band lines for
// small and full tables, the painted list, the scroll that keeps forty bands
// inside the dialog, the modal run and the Ctrl+B shortcut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "engine/ByteOrder.h"
#include "shell/AboutDialog.h"
#include "shell/BandInfoDialog.h"
#include "shell/CommandTable.h"
#include "shell/FormView.h"
#include "shell/FrameCommands.h"
#include "shell/MainFrame.h"
#include "shell/QtDialogs.h"
#include "shell/ShellTestSupport.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

// Builds the dialogs on a prepared analyzer state and checks them from the inside: label and
// button geometry, painted pixels, scroll range and results. The band tests share one path, in
// which SetBands writes raw table bytes, BandInformationLines turns them into text, and the
// painter or dialog shows that text. The modal tests must queue a timer before the dialog runs,
// because the call blocks until something inside its event loop closes it. The shortcut test
// builds a whole frame around a blank view and counts the runs of the command's hook.
void SetBands(CAnalyzerState& state, const std::vector<std::pair<uint32_t, uint32_t>>& bands,
              int count = -1) {
    // Byte 0 holds the count, and each entry then takes eight bytes, the start frequency before
    // the end. Entry 1 therefore has its start at byte 9 and its end at byte 13. A count of zero
    // or more overrides the real number of bands, so a test can make the table claim more than was
    // written.
    state.BandTable[0] = uint8_t(count < 0 ? int(bands.size()) : count);
    for (size_t i = 0; i < bands.size(); ++i) {
        PutU32(state.BandTable + 1 + 8 * i, bands[i].first);
        PutU32(state.BandTable + 5 + 8 * i, bands[i].second);
    }
}

std::vector<std::pair<uint32_t, uint32_t>> FortyBands() {
    std::vector<std::pair<uint32_t, uint32_t>> bands;
    // Frequencies are stored in steps of 50 kHz, 20 to the megahertz. The last band, with i = 39,
    // starts at 18000 + 78000 = 96000, which is 4800 MHz, and ends at 96500, which is 4825 MHz.
    for (uint32_t i = 0; i < 40; ++i) bands.emplace_back(18000 + 2000 * i, 18500 + 2000 * i);
    return bands;
}

TEST(AboutDialog, TextsButtonAndCaption) {
    test::EnsureGuiApp();
    CAboutDialog about;
    EXPECT_EQ(about.windowTitle(), "About");
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        texts.append(label->text());
        // A label's geometry is relative to its parent, so this comparison holds for labels placed
        // directly on the dialog.
        EXPECT_TRUE(about.rect().contains(label->geometry())) << label->text().toStdString();
    }
    // Stops the test here on a wrong count, since the indexing below would run past the list.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], "Tarnquill Spectrum Analyzer");
    EXPECT_EQ(texts[1], "Version 2.39");
    EXPECT_EQ(texts[2].count('\n'), 1);  // the maker's notice, two lines
    const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "OK");
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_TRUE(about.rect().contains(buttons[0]->geometry()));
    // Every text fits its box on one line per line of text.
    for (QLabel* label : about.findChildren<QLabel*>()) {
        // Flags of 0 keep the line breaks and add no wrapping, so the width is that of the longest
        // line as written.
        const QSize needed = label->fontMetrics().size(0, label->text());
        EXPECT_LE(needed.width(), label->width()) << label->text().toStdString();
        EXPECT_LE(needed.height(), label->height() + 2) << label->text().toStdString();
    }
    buttons[0]->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(BandInfoDialog, OneLinePerTableEntry) {
    auto state = test::MakeState();
    EXPECT_TRUE(BandInformationLines(*state).isEmpty());

    // Divide by 20 for the expected text: 48000 gives 2400.00 and 116500 gives 5825.00.
    SetBands(*state, {{48000, 49000}, {98000, 116500}});
    EXPECT_EQ(BandInformationLines(*state), (QStringList{"BAND #1 = 2400.00 MHz to 2450.00 MHz",
                                                         "BAND #2 = 4900.00 MHz to 5825.00 MHz"}));

    SetBands(*state, FortyBands());
    QStringList forty = BandInformationLines(*state);
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(forty.back(), "BAND #40 = 4800.00 MHz to 4825.00 MHz");

    // A count byte beyond the table's forty entries reads no further.
    SetBands(*state, FortyBands(), 250);
    EXPECT_EQ(BandInformationLines(*state).size(), 40);
}

TEST(BandInfoDialog, PaintsWhiteLinesOnBlue) {
    test::EnsureGuiApp();
    const QRgb blue = qRgb(0, 0, 128);
    const QRgb white = qRgb(255, 255, 255);
    struct CCase {
        QStringList Lines;
        CScreenRect Inked;  // where the white text lies
    };
    // An empty list must give a plain blue area. Two lines take rows of 15 pixels starting at 50,
    // so their ink lies between 50 and 80.
    const CCase cases[] = {
        {{}, {}},
        {{"BAND #1 = 2400.00 MHz to 2450.00 MHz", "BAND #2 = 4900.00 MHz to 5825.00 MHz"},
         {0, 50, 240, 80}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Lines.size());
        QImage area(240, 200, QImage::Format_RGB32);
        // Red is used by neither background nor text, so any red left afterwards marks a pixel the
        // painter missed.
        area.fill(Qt::red);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&area);
            PaintBandInformation(painter, c.Lines, 240, 200);
        }
        const std::set<QRgb> colours = test::ColoursIn(area, {0, 0, 240, 200});
        EXPECT_EQ(colours.count(qRgb(255, 0, 0)), 0u);
        const CScreenRect bounds = test::BoundsOf(area, {0, 0, 240, 200}, white);
        if (c.Lines.isEmpty()) {
            EXPECT_EQ(colours, std::set<QRgb>{blue});
            continue;
        }
        EXPECT_GE(bounds.Top, c.Inked.Top);
        EXPECT_LE(bounds.Bottom, c.Inked.Bottom);
        EXPECT_GE(bounds.Left, 0);
        // Centred: the margins either side differ by a pixel or two at most.
        EXPECT_LE(std::abs(bounds.Left - (240 - bounds.Right)), 2);
        // Checks each row by itself, because the overall bounds would also pass if one of the two
        // lines were missing.
        EXPECT_GT(test::CountColour(area, {0, 50, 240, 65}, white), 0);
        EXPECT_GT(test::CountColour(area, {0, 65, 240, 80}, white), 0);
    }
}

TEST(BandInfoDialog, FortyBandsScrollInsideTheDialog) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    struct CCase {
        std::vector<std::pair<uint32_t, uint32_t>> Bands;
        bool Scrolls;
    };
    // Two bands end at 50 + 2 * 15 = 80 and fit without scrolling. Forty end at 650, well beyond
    // the dialog's limit of 268.
    const CCase cases[] = {{{{48000, 49000}, {98000, 116500}}, false}, {FortyBands(), true}};
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Bands.size());
        SetBands(*state, c.Bands);
        CBandInfoDialog dialog(BandInformationLines(*state));
        dialog.show();
        // Lets the show and layout events run first, so that the sizes and the scroll bar's range
        // read below are settled.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), "Band Information");
        EXPECT_LE(dialog.width(), 240);
        EXPECT_LE(dialog.height(), 268);
        QScrollBar* bar = dialog.Scroller()->verticalScrollBar();
        EXPECT_EQ(bar->maximum() > 0, c.Scrolls);
        // Scrolled to the end, the last line's box (635 to 650 for forty
        // bands) lies inside the visible part.
        bar->setValue(bar->maximum());
        const int lastBottom = 50 + 15 * int(c.Bands.size());
        // The scroll value plus the viewport height is the lowest content row in view.
        EXPECT_LE(lastBottom, bar->value() + dialog.Scroller()->viewport()->height());
        const QImage shown = dialog.Scroller()->viewport()->grab().toImage();
        // Turns content rows into viewport rows. With a viewport 200 high, forty bands would
        // scroll to 450 and the last line's top would be at 650 - 15 - 450 = 185.
        const int lastTop = lastBottom - 15 - bar->value();
        EXPECT_GT(test::CountColour(shown.convertToFormat(QImage::Format_RGB32),
                                    {0, lastTop, shown.width(), lastTop + 15}, qRgb(255, 255, 255)),
                  0);
        dialog.close();
    }
}

TEST(ShellDialogs, ModalRunReleasesTheLockAndPausesRepaints) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    CAboutDialog about;
    bool pausedWhileOpen = false;
    // Queued before RunModal and run by the dialog's own event loop. Without the reject, RunModal
    // would not return.
    QTimer::singleShot(0, &about, [&] {
        pausedWhileOpen = state->PaintAllowed == 0 && !state->SweepLock.HeldByThisThread();
        about.reject();
    });
    {
        // RunModal is entered with the lock held, gives it up while the dialog is open and must
        // hold it again on return, since the caller still counts on it.
        CStateLockGuard hold(state->SweepLock);
        RunModal(*state, about);
        EXPECT_TRUE(state->SweepLock.HeldByThisThread());
    }
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_EQ(state->PaintAllowed, 1);
}

// A form view with nothing to do on the timer, so the frame can be built without a real screen.
class CBlankView : public CFormView {
public:
    using CFormView::CFormView;
    void OnTimer() override {}
};

TEST(ShellDialogs, CtrlBRunsTheBandCommand) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    test::CCountingSoundSink sound;
    // Actions() hands out callbacks that point back to this recorder, so it is declared before the
    // commands that keep them and outlives them.
    test::CSettingsRecorder settings;
    CControlPanel panel(*state, sound);
    CFrameCommands commands(*state, panel, sound, settings.Actions());
    int shown = 0;
    commands.Hooks[ID_VIEW_BANDS] = [&] {
        // The command's hook must run with the sweep lock held.
        EXPECT_TRUE(state->SweepLock.HeldByThisThread());
        ++shown;
    };
    CMainFrame frame(*state, commands,
                     [&](EViewClass, QWidget* parent) { return new CBlankView(*state, parent); });
    ASSERT_TRUE(frame.OnCreate());
    QShortcut* bands = nullptr;
    for (QShortcut* shortcut : frame.findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(QStringLiteral("Ctrl+B"))) bands = shortcut;
    }
    ASSERT_NE(bands, nullptr);
    // Emitting the signal directly spares the test a real key press, which would depend on the
    // window being active.
    emit bands->activated();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(sound.Clicks, 1);
}

}  // namespace
}  // namespace tq

namespace tq {
namespace {

// Presses Escape in the modal dialog once it is up; a dialog still open a
// few seconds later is closed and counted as a failure.
void PressEscapeInModal(QStringList& buttons) {
    // Call this before the dialog is run: the timer fires inside the modal loop. The list is
    // captured by reference and must live until then.
    QTimer::singleShot(0, [&buttons] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        // Hidden buttons are left out, and the ampersands that mark shortcut letters are removed,
        // so "&Close" is listed as "Close".
        for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(modal)) buttons << button->text().remove('&');
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to the focused widget, as a typed one would, and to the dialog itself when
        // nothing has focus.
        QCoreApplication::sendEvent(modal->focusWidget() ? modal->focusWidget() : modal, &escape);
        // The dialog is the timer's context, so destroying it within the three seconds cancels the
        // failure.
        QTimer::singleShot(3000, modal, [modal] {
            ADD_FAILURE() << "Escape left the dialog open";
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
    });
}

TEST(ShellDialogs, EveryDialogClosesWithEscapeAndShowsAButtonThatCloses) {
    test::EnsureGuiApp();
    auto state = test::MakeState();
    // Forty bands put the Band Information dialog in its scrolling form, so Escape is tried there
    // too.
    SetBands(*state, FortyBands());
    {
        SCOPED_TRACE("About");
        CAboutDialog about;
        QStringList buttons;
        PressEscapeInModal(buttons);
        // Rejected shows that Escape closed the dialog, as the OK button would give Accepted.
        EXPECT_EQ(RunModal(*state, about), QDialog::Rejected);
        EXPECT_EQ(buttons, QStringList{"OK"});
    }
    {
        SCOPED_TRACE("Band Information");
        CBandInfoDialog bands(BandInformationLines(*state));
        QStringList buttons;
        PressEscapeInModal(buttons);
        EXPECT_EQ(RunModal(*state, bands), QDialog::Rejected);
        EXPECT_TRUE(buttons.contains("Close")) << buttons.join(',').toStdString();
    }
    {
        SCOPED_TRACE("message box");
        CQtDialogs dialogs(*state);
        QStringList buttons;
        PressEscapeInModal(buttons);
        // Returns only after the box has closed, so the button list is filled by the next line.
        dialogs.ShowMessage("Request is not in a valid band.");
        EXPECT_EQ(buttons, QStringList{"OK"});
    }
}

}  // namespace
}  // namespace tq

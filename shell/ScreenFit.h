// Dialogs that fit the screen the program's window is on: never larger than
// its free area, inside it, full-screen on a screen as small as the
// handheld's panel; and shown with the keyboard focus, which no window
// manager may be there to give.
#pragma once

#include <QRect>

class QDialog;
class QWidget;

namespace tq {

// A screen this small in either direction shows a dialog full-screen.
constexpr int SMALL_SCREEN_PX = 480;

// Where a dialog of `wanted` size goes on a screen whose free area is
// `available`, centred on `owner` (its frame) when there is one.
QRect FittedGeometry(QSize wanted, const QRect& available, const QRect& owner);

// Sizes and places the dialog before it is shown.
void FitToScreen(QWidget& dialog, const QWidget* owner);

// QDialog::exec with the dialog made the active window once it is shown,
// and its owner's window again once it closed.
int ExecActivated(QDialog& dialog);

}  // namespace tq

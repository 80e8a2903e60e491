#include "shell/ScreenFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace tq {

QRect FittedGeometry(QSize wanted, const QRect& available, const QRect& owner) {
    if (available.width() <= SMALL_SCREEN_PX || available.height() <= SMALL_SCREEN_PX) {
        return available;
    }
    const QSize size = wanted.boundedTo(available.size());
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(owner.isValid() ? owner.center() : available.center());
    // Inside the free area, its top left corner first.
    placed.moveLeft(
        std::clamp(placed.left(), available.left(), available.right() - size.width() + 1));
    placed.moveTop(
        std::clamp(placed.top(), available.top(), available.bottom() - size.height() + 1));
    return placed;
}

void FitToScreen(QWidget& dialog, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    // The layout may squeeze its widgets below their preferred sizes rather
    // than grow the dialog past the screen.
    if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
    dialog.setMinimumSize(0, 0);
    // The window manager's frame is taken as wide as the owner's.
    const QWidget* window = owner != nullptr ? owner->window() : nullptr;
    const QSize decoration =
        window != nullptr ? window->frameGeometry().size() - window->size() : QSize(0, 0);
    const QSize wanted = dialog.size().expandedTo(dialog.sizeHint()) + decoration;
    const QRect placed =
        FittedGeometry(wanted, available, window != nullptr ? window->frameGeometry() : QRect());
    dialog.setMaximumSize(placed.size() - decoration);
    dialog.resize(placed.size() - decoration);
    // A window's position is that of its frame.
    dialog.move(placed.topLeft());
}

}  // namespace tq

namespace tq {

int ExecActivated(QDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.activateWindow();
        dialog.raise();
    });
    const int result = dialog.exec();
    // The focus the dialog had goes nowhere by itself where no window
    // manager hands it back.
    if (QWidget* owner = dialog.parentWidget()) owner->window()->activateWindow();
    return result;
}

}  // namespace tq

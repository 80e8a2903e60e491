// The picture a view shows, at the view's own 240 x 268 pixels whatever the
// screen's scale: the off-screen frame when the view keeps one, else the
// view painted afresh.
#pragma once

#include <QImage>

class QWidget;

namespace tq {

// composed: the view's last finished frame, or null when it keeps none.
QImage CaptureView(QWidget* view, const QImage* composed);

}  // namespace tq

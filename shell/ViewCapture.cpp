#include "shell/ViewCapture.h"

#include <QPixmap>
#include <QWidget>

#include "shell/FormView.h"

namespace tq {

QImage CaptureView(QWidget* view, const QImage* composed) {
    const QSize size(VIEW_WIDTH_PX, VIEW_HEIGHT_PX);
    // The main view's frame is taken as it was last shown: painting it again
    // would run a paint pass that the measurement views sample.
    if (composed != nullptr && composed->deviceIndependentSize() == QSizeF(size)) {
        if (composed->size() == size) return composed->copy();
        // Drawn at the window's higher ratio: the snapshot keeps the view's own size.
        QImage picture = composed->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(1.0);
        return picture;
    }
    if (view == nullptr) return {};
    QImage picture = view->grab().toImage();
    if (picture.size() != size) {
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return picture;
}

}  // namespace tq

#include "shell/ViewCapture.h"

#include <QPixmap>
#include <QWidget>

#include "shell/FormView.h"

namespace tq {

QImage CaptureView(QWidget* view, const QImage* composed) {
    const QSize size(VIEW_WIDTH_PX, VIEW_HEIGHT_PX);
    // The main view's frame is taken as it was last shown: painting it again
    // would run a paint pass that the measurement views sample.
    if (composed != nullptr && composed->size() == size) return composed->copy();
    if (view == nullptr) return {};
    QImage picture = view->grab().toImage();
    if (picture.size() != size) {
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return picture;
}

}  // namespace tq

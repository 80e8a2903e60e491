// Shared pieces of the drawing benchmarks: a GUI application on the
// off-screen platform (text needs one for its fonts) and a panel that paints
// a plain grey strip, so a paint pass has a panel to draw without a control
// panel behind it.
#pragma once

#include <QGuiApplication>
#include <QPainter>

#include "display/PanelPainter.h"

namespace tq::bench {

inline QGuiApplication& GuiApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

class CStillPanel : public IPanelPainter {
public:
    void PaintPanel(QPainter& painter) override { painter.fillRect(0, 0, 240, 70, Qt::gray); }
    bool AssistPageMode() const override { return false; }
    int MenuPage() const override { return 1; }
};

}  // namespace tq::bench

// Writes the program's icon at every icon-theme size as
// "<folder>/<size>x<size>/apps/tarnquill.png", the layout the package installs.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "resources/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnquill-icon-export <folder>\n");
        return 2;
    }
    // Qt picks its platform plugin while QGuiApplication is constructed, so this comes first; it
    // lets the export run without a display, and a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : tq::APP_ICON_SIZES) {
        // Both %1 marks take the same number: 48 gives "48x48/apps".
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = root.filePath(folder + QStringLiteral("/tarnquill.png"));
        // The folder is made first because saving an image does not create missing directories.
        if (!root.mkpath(folder) || !tq::AppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// Writes every bitmap the program draws as "<id>-<name>.png" into a folder,
// for reviewing the artwork without running the program.
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "resources/ResourceBitmaps.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnquill-artwork <folder>\n");
        return 2;
    }
    // Drawing needs no screen; text needs a GUI application for its fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (auto catalogue : tq::BitmapCatalogues()) {
        for (const tq::CBitmapEntry& entry : catalogue) {
            const QString name = QStringLiteral("%1-%2.png").arg(entry.Id).arg(entry.Name);
            if (!tq::ResourceBitmap(entry.Id).save(folder.filePath(name), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

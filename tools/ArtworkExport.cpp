// Writes every bitmap the program draws as "<id>-<name>.png" into a folder,
// for reviewing the artwork without running the program, and the eight
// Interference ID pages side by side as "interference-pages.png", a sheet
// to print and take on site. --scale N enlarges every picture N times,
// pixel for pixel, as a desktop shows the program scaled.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resources/InterferencePages.h"
#include "resources/ResourceBitmaps.h"

namespace {

constexpr int SHEET_COLUMNS = 4;
constexpr int SHEET_GAP = 4;

QImage Enlarged(const QImage& image, int scale) {
    if (scale == 1) return image;
    return image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

// The pages in their order, four to a row, on white.
QImage InterferenceSheet() {
    const QImage& first = tq::ResourceBitmap(tq::INTERFERENCE_PAGE_TABLE[0].Bitmap);
    const int rows = (tq::INTERFERENCE_PAGES + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    QImage sheet(SHEET_GAP + SHEET_COLUMNS * (first.width() + SHEET_GAP),
                 SHEET_GAP + rows * (first.height() + SHEET_GAP), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int k = 0; k < tq::INTERFERENCE_PAGES; ++k) {
        const QImage& page = tq::ResourceBitmap(tq::INTERFERENCE_PAGE_TABLE[k].Bitmap);
        painter.drawImage(SHEET_GAP + (k % SHEET_COLUMNS) * (first.width() + SHEET_GAP),
                          SHEET_GAP + (k / SHEET_COLUMNS) * (first.height() + SHEET_GAP), page);
    }
    return sheet;
}

constexpr const char* USAGE = "usage: tarnquill-artwork [--scale N] <folder>   (N from 1 to 8)\n";

int Usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 1;
    const char* target = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(USAGE, stdout);
            std::fputs("Writes every bitmap the analyzer draws as a PNG file into <folder>.\n",
                       stdout);
            return 0;
        }
        if (std::strcmp(argv[k], "--version") == 0) {
            std::printf("tarnquill-artwork %s\n", TQ_VERSION);
            return 0;
        }
        if (std::strcmp(argv[k], "--scale") == 0 && k + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++k], &end, 10);
            if (*end != '\0' || value < 1 || value > 8) return Usage();
            scale = static_cast<int>(value);
        } else if (target == nullptr && argv[k][0] != '-') {
            target = argv[k];
        } else {
            return Usage();
        }
    }
    if (target == nullptr) return Usage();
    // Drawing needs no screen; text needs a GUI application for its fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QDir folder(QString::fromLocal8Bit(target));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", target);
        return 1;
    }
    int failures = 0;
    auto write = [&](const QImage& image, const QString& name) {
        if (!Enlarged(image, scale).save(folder.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            ++failures;
        }
    };
    for (auto catalogue : tq::BitmapCatalogues()) {
        for (const tq::CBitmapEntry& entry : catalogue) {
            write(tq::ResourceBitmap(entry.Id),
                  QStringLiteral("%1-%2.png").arg(entry.Id).arg(entry.Name));
        }
    }
    write(InterferenceSheet(), QStringLiteral("interference-pages.png"));
    return failures == 0 ? 0 : 1;
}

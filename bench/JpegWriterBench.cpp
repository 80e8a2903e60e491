// One snapshot file: the 240 x 268 capture to its bottom-up pixel buffer,
// then the 240 x 265 baseline JPEG at quality 100 written and renamed into
// place. A screen-like frame (panel, grid, a noisy trace, text) and a frame
// of pure noise, the hardest case for the entropy coder.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <random>

#include "display/JpegWriter.h"
#include "display/SnapshotPixels.h"

#include "bench/BenchGui.h"

namespace {

using tq::bench::GuiApp;

QImage ScreenLikeFrame() {
    QImage frame(240, 268, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.fillRect(0, 0, 240, 70, QColor(0, 0, 128));
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 4, 232, 20), Qt::AlignLeft,
                     QStringLiteral("Center Freq. 2437.000 MHz"));
    painter.setPen(QColor(0, 96, 0));
    for (int x = 27; x < 232; x += 20) painter.drawLine(x, 71, x, 195);
    for (int y = 71; y < 196; y += 25) painter.drawLine(27, y, 231, y);
    std::mt19937 noise(3);
    std::uniform_int_distribution<int> level(150, 190);
    painter.setPen(Qt::yellow);
    int last = level(noise);
    for (int x = 28; x < 232; ++x) {
        const int next = level(noise);
        painter.drawLine(x - 1, last, x, next);
        last = next;
    }
    painter.fillRect(0, 208, 240, 60, QColor(64, 64, 64));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 197, 240, 12), Qt::AlignCenter,
                     QStringLiteral("RBW 100 kHz  Ref -40 dBm"));
    return frame;
}

QImage NoiseFrame() {
    QImage frame(240, 268, QImage::Format_RGB32);
    std::mt19937 noise(5);
    for (int y = 0; y < frame.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) row[x] = 0xff000000u | (noise() & 0xffffffu);
    }
    return frame;
}

void Snapshot(benchmark::State& state, const QImage& frame) {
    QTemporaryDir folder;
    tq::CJpegWriter writer;
    int counter = 0;
    for (auto _ : state) {
        // A new name each time, as the counter proposes: replacing a file
        // makes the file system flush the old one first.
        const std::string path =
            folder.filePath(QStringLiteral("qz%1.jpg").arg(++counter, 6, 10, QChar('0')))
                .toStdString();
        const std::vector<uint8_t> pixels = tq::SnapshotPixels(frame);
        const bool written = writer.WriteJpeg(path, tq::SNAPSHOT_WIDTH, tq::SNAPSHOT_HEIGHT,
                                              tq::SNAPSHOT_QUALITY, pixels);
        if (!written) state.SkipWithError(writer.ErrorText.c_str());
    }
}

void BM_SnapshotScreenLike(benchmark::State& state) {
    GuiApp();
    Snapshot(state, ScreenLikeFrame());
}
void BM_SnapshotNoise(benchmark::State& state) { Snapshot(state, NoiseFrame()); }

}  // namespace

BENCHMARK(BM_SnapshotScreenLike)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotNoise)->Unit(benchmark::kMillisecond);

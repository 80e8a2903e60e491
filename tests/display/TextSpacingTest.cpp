#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <set>

#include "DisplayFixture.h"
#include "display/TextBox.h"
#include "resources/ArtFonts.h"

namespace tq {
namespace {

// The right edge of the ink of a text written at the left of a wide box.
int InkRight(const QString& text, const QFont& font) {
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        const CTextBox box{{2, 2, 398, 38}, EAlign::Left, false, std::nullopt, false};
        DrawBoxedText(painter, box, text, font, Qt::white, std::nullopt);
    }
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffffu) != 0) right = std::max(right, x);
        }
    }
    return right;
}

// Each further copy of a glyph must move the ink by the same whole number of
// pixels; uneven steps are the gaps that opened inside words ("M Hz").
TEST(TextSpacing, IdenticalGlyphsStandEvenlyApartAtEverySize) {
    const QFont faces[] = {ArialCellFont(12), ArialCellFont(12, true), SystemCellFont(7)};
    for (const QFont& face : faces) {
        for (int pixels = MIN_FIT_PIXELS; pixels <= 20; ++pixels) {
            QFont font = face;
            font.setPixelSize(pixels);
            for (const QString& glyph : {QStringLiteral("M"), QStringLiteral("1"),
                                         QStringLiteral("0"), QStringLiteral("e")}) {
                std::set<int> steps;
                QString text = glyph;
                int previous = InkRight(text, font);
                for (int copies = 2; copies <= 8; ++copies) {
                    text += glyph;
                    const int right = InkRight(text, font);
                    steps.insert(right - previous);
                    previous = right;
                }
                EXPECT_EQ(steps.size(), 1u)
                    << glyph.toStdString() << " at " << pixels << " px, bold " << face.bold();
            }
        }
    }
}

}  // namespace
}  // namespace tq

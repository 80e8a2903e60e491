#include "resources/MenuBitmaps.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

#include "resources/ArtScale.h"
#include "resources/DeviceText.h"
#include "resources/DisplayColours.h"
#include "resources/MenuLayout.h"

namespace tq {

namespace {

constexpr QRgb STRIP_BACKGROUND = qRgb(0, 0, 0);
constexpr QRgb BUTTON_FACE = qRgb(200, 204, 208);
constexpr QRgb BUTTON_LIGHT = qRgb(255, 255, 255);
constexpr QRgb BUTTON_SHADOW = qRgb(96, 100, 104);
constexpr QRgb BUTTON_INK = qRgb(0, 0, 0);
constexpr int GLYPH_GAP = 2;
constexpr int LABEL_MARGIN = 2;

// Glyphs as pixel rows, '#' painted in the label ink.
using CGlyph = std::array<std::string_view, 13>;
constexpr CGlyph MAGNIFIER_PLUS = {
    "...#####......",  ".##.....##.....", ".#.......#.....", "#....#....#....", "#....#....#....",
    "#..#####..#....", "#....#....#....", "#....#....#....", ".#.......#.....", ".##.....###....",
    "...#####.###...", "..........###..", "...........###.",
};
constexpr CGlyph MAGNIFIER_MINUS = {
    "...#####......",  ".##.....##.....", ".#.......#.....", "#.........#....", "#.........#....",
    "#..#####..#....", "#.........#....", "#.........#....", ".#.......#.....", ".##.....###....",
    "...#####.###...", "..........###..", "...........###.",
};
constexpr std::array<std::string_view, 7> ARROW_RIGHT = {
    "#...", "##..", "###.", "####", "###.", "##..", "#...",
};
constexpr std::array<std::string_view, 7> ARROW_LEFT = {
    "...#", "..##", ".###", "####", ".###", "..##", "...#",
};

// A template because the 13-row magnifiers and the 7-row arrows are different array types. The
// widest row counts, as rows may differ: the magnifiers' first row has 14 characters, the others
// 15.
template <typename Rows>
int GlyphWidth(const Rows& rows) {
    size_t width = 0;
    for (std::string_view row : rows) width = std::max(width, row.size());
    return static_cast<int>(width);
}

template <typename Rows>
void PaintGlyph(QImage& image, const Rows& rows, int left, int top) {
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#') {
                FillLayoutPixel(image, left + static_cast<int>(x), top + static_cast<int>(y),
                                BUTTON_INK);
            }
        }
    }
}

// A condensed bold face keeps the longest labels whole on a 42-pixel button.
// Full hinting draws the crispest strokes; the few labels it makes too wide
// for the face take the narrower vertical hinting.
QFont LabelFont(const QString& label, int width) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(8);
    font.setBold(true);
    font.setKerning(false);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    // The width is measured once, with full hinting. A label still too wide after the change is
    // cut by the clip rectangle in PaintButton.
    if (QFontMetrics(font).horizontalAdvance(label) > width) {
        font.setHintingPreference(QFont::PreferVerticalHinting);
    }
    return font;
}

void FillRect(QImage& image, const CScreenRect& r, QRgb colour) {
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) FillLayoutPixel(image, x, y, colour);
    }
}

void PaintFace(QImage& image, const CScreenRect& r) {
    FillRect(image, r, BUTTON_FACE);
    FillRect(image, {r.Left, r.Top, r.Right, r.Top + 1}, BUTTON_LIGHT);
    FillRect(image, {r.Left, r.Top, r.Left + 1, r.Bottom}, BUTTON_LIGHT);
    // The shadow edges come after the light ones and so own the two shared corners, top right and
    // bottom left.
    FillRect(image, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, BUTTON_SHADOW);
    FillRect(image, {r.Right - 1, r.Top, r.Right, r.Bottom}, BUTTON_SHADOW);
}

void PaintButton(QImage& image, const CMenuButton& button) {
    const CScreenRect r = button.Rect.Moved(-MENU_STRIP_RECT.Left, -MENU_STRIP_RECT.Top);
    if (button.Blank()) {
        FillRect(image, r, EMPTY_SLOT);
        return;
    }
    PaintFace(image, r);
    if (button.Glyph == EMenuGlyph::ZoomIn || button.Glyph == EMenuGlyph::ZoomOut) {
        const CGlyph& glyph = button.Glyph == EMenuGlyph::ZoomIn ? MAGNIFIER_PLUS : MAGNIFIER_MINUS;
        PaintGlyph(image, glyph, r.Left + (r.Width() - GlyphWidth(glyph)) / 2,
                   r.Top + (r.Height() - static_cast<int>(glyph.size())) / 2);
        return;
    }
    const bool arrow =
        button.Glyph == EMenuGlyph::ArrowLeft || button.Glyph == EMenuGlyph::ArrowRight;
    const int arrowWidth = arrow ? GlyphWidth(ARROW_RIGHT) + GLYPH_GAP : 0;
    const QString label = QString::fromLatin1(button.Label);
    const QFont font = LabelFont(label, r.Width() - 2 * LABEL_MARGIN - arrowWidth);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(label);
    int left = r.Left + (r.Width() - textWidth - arrowWidth) / 2;
    const int arrowTop = r.Top + (r.Height() - static_cast<int>(ARROW_RIGHT.size())) / 2;
    if (button.Glyph == EMenuGlyph::ArrowLeft) {
        PaintGlyph(image, ARROW_LEFT, left, arrowTop);
        left += arrowWidth;
    }
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(r.ToQRect());
        painter.setFont(font);
        painter.setPen(QColor(BUTTON_INK));
        const int baseline = r.Top + (r.Height() + metrics.capHeight()) / 2;
        DrawDeviceText(painter, QPoint(left, baseline), label);
    }
    if (button.Glyph == EMenuGlyph::ArrowRight) {
        PaintGlyph(image, ARROW_RIGHT, left + textWidth + GLYPH_GAP, arrowTop);
    }
}

}  // namespace

QImage DrawMenuPage(int page) {
    QImage image = NewArtImage(MENU_PAGE_WIDTH, MENU_PAGE_HEIGHT);
    image.fill(STRIP_BACKGROUND);
    for (const CMenuButton& button : MenuPageButtons(page)) PaintButton(image, button);
    return image;
}

// Pages count from 1; these wrappers fix the number, giving each page a drawing function without
// arguments.
QImage DrawMenuPage1() { return DrawMenuPage(1); }
QImage DrawMenuPage2() { return DrawMenuPage(2); }

}  // namespace tq

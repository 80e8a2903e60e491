/*
 * Checks the display artwork pixel by pixel and the menu tables against expected values written
 * out by hand. The bitmap tests fetch images by id and compare sizes and colours; the menu tests
 * compare the drawn pages, the button table and the hit test, which have to agree on the same
 * rectangles.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "DisplayFixture.h"
#include "resources/DisplayBitmaps.h"
#include "resources/DisplayColours.h"
#include "resources/MenuLayout.h"
#include "resources/ResourceBitmaps.h"

namespace tq {
namespace {

using test::Pixel;
using test::Rgb;

TEST(Artwork, DisplayBitmapsAreCataloguedAtTheirSizes) {
    struct Case {
        int Id;
        int Width;
        int Height;
    } cases[] = {{148, 205, 125}, {186, 7, 11}, {174, 7, 11}, {229, 240, 60}, {235, 240, 60}};
    for (const Case& c : cases) {
        const QImage& image = ResourceBitmap(c.Id);
        // An assertion, so a missing bitmap ends the test here and is not also reported as a wrong
        // size.
        ASSERT_FALSE(image.isNull()) << c.Id;
        EXPECT_EQ(image.size(), QSize(c.Width, c.Height)) << c.Id;
    }
}

// The grid described independently of its drawing: frame, fill and lines.
QRgb ExpectedGridPixel(int x, int y) {
    // A white frame two pixels wide on each side of the 205 x 125 image, leaving x 2 to 202 and y
    // 2 to 122 for the grid.
    if (x < 2 || x > 202 || y < 2 || y > 122) return Rgb(255, 255, 255);
    // Rows fall at y 17, 32 and so on to 107, seven in all. y 2 and y 122 also fit the spacing of
    // 15 but are kept out by the range.
    const bool onRow = (y - 2) % 15 == 0 && y >= 17 && y <= 107 && x >= 4 && x <= 200;
    // Columns fall at x 22, 42 and so on to 182, nine in all, running from y 3 to y 121.
    const bool onColumn = (x - 2) % 20 == 0 && x >= 22 && x <= 182 && y >= 3 && y <= 121;
    return onRow || onColumn ? Rgb(0, 0, 0) : Rgb(0, 64, 64);
}

TEST(Artwork, SpectrumGridMatchesEveryPixel) {
    const QImage& grid = ResourceBitmap(BITMAP_SPECTRUM_GRID);
    int wrong = 0;
    for (int y = 0; y < 125; ++y) {
        for (int x = 0; x < 205; ++x) {
            if (Pixel(grid, x, y) != ExpectedGridPixel(x, y)) {
                // Reports the first four wrong pixels, so a shifted grid does not flood the
                // output; the total is still checked after the loop.
                if (++wrong < 5) ADD_FAILURE() << "grid pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The ends of the line runs are painted; one step beyond is not.
    EXPECT_EQ(Pixel(grid, 4, 17), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(grid, 200, 107), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(grid, 201, 17), Rgb(0, 64, 64));
    EXPECT_EQ(Pixel(grid, 22, 3), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(grid, 182, 121), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(grid, 22, 122), Rgb(0, 64, 64));
}

TEST(Artwork, MarkerSymbolsNarrowToATip) {
    // Eight full rows, then widths of 5, 3 and 1, which puts the tip at column 3 of the bottom
    // row.
    const char* shape[11] = {"#######", "#######", "#######", "#######", "#######", "#######",
                             "#######", "#######", ".#####.", "..###..", "...#..."};
    struct Case {
        int Id;
        QRgb Colour;
    } cases[] = {{186, Rgb(255, 255, 255)}, {174, Rgb(255, 255, 0)}};
    for (const Case& c : cases) {
        const QImage& symbol = ResourceBitmap(c.Id);
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Pixels outside the shape are expected in the grid's fill colour, not
                // transparent.
                const QRgb expected = shape[y][x] == '#' ? c.Colour : Rgb(0, 64, 64);
                EXPECT_EQ(Pixel(symbol, x, y), expected) << c.Id << " at " << x << "," << y;
            }
        }
    }
}

TEST(Artwork, MenuPagesDrawEachButtonInItsRectangle) {
    for (int page : {1, 2}) {
        const QImage& image = ResourceBitmap(page == 1 ? BITMAP_MENU_PAGE1 : BITMAP_MENU_PAGE2);
        ASSERT_EQ(MenuPageButtons(page).size(), 15u);
        for (const CMenuButton& button : MenuPageButtons(page)) {
            // Button rectangles are in screen coordinates, while a page image starts at its own
            // row 0. Screen y 212 becomes image y 4.
            const CScreenRect r = button.Rect.Moved(0, -208);
            const auto colours = test::ColoursIn(image, r);
            if (button.Blank()) {
                EXPECT_EQ(colours, std::set<QRgb>{EMPTY_SLOT}) << page << ":" << button.Code;
            } else {
                // A face with a label or glyph in it, and no empty-slot colour.
                EXPECT_GE(colours.size(), 3u) << page << ":" << button.Code;
                EXPECT_EQ(colours.count(EMPTY_SLOT), 0u) << page << ":" << button.Code;
            }
        }
        // The gaps between buttons and the margins stay background.
        EXPECT_EQ(Pixel(image, 46, 10), Rgb(0, 0, 0));
        EXPECT_EQ(Pixel(image, 20, 19), Rgb(0, 0, 0));
        EXPECT_EQ(Pixel(image, 2, 2), Rgb(0, 0, 0));
    }
}

TEST(Artwork, MenuLabelsFollowTheTable) {
    struct Case {
        int Page;
        int Code;
        const char* Label;
        bool Blank;
    } cases[] = {
        {1, 0, "CENTER", false}, {1, 2, "", true},           {1, 30, "", false},
        {1, 42, "MORE", false},  {2, 2, "BACK", false},      {2, 21, "PSET 2.4", false},
        {2, 31, "", true},       {2, 41, "TIME MKR", false}, {2, 42, "", true},
    };
    for (const Case& c : cases) {
        const auto buttons = MenuPageButtons(c.Page);
        const auto found = std::find_if(buttons.begin(), buttons.end(),
                                        [&](const CMenuButton& b) { return b.Code == c.Code; });
        // Stops the test before found is dereferenced if the code is not on the page.
        ASSERT_NE(found, buttons.end());
        EXPECT_STREQ(found->Label, c.Label);
        EXPECT_EQ(found->Blank(), c.Blank) << c.Page << ":" << c.Code;
    }
    // A page number without a menu gives an empty list.
    EXPECT_TRUE(MenuPageButtons(3).empty());
}

TEST(Artwork, MenuHitTestUsesTheButtonRectangles) {
    struct Case {
        int X;
        int Y;
        int Code;
    } cases[] = {
        {4, 212, 0},    {45, 226, 0},    {46, 212, 100}, {49, 212, 10},  {4, 227, 100}, {4, 230, 1},
        {225, 262, 42}, {226, 262, 100}, {190, 250, 42}, {100, 240, 21}, {0, 0, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuButtonAt(c.X, c.Y), c.Code) << c.X << "," << c.Y;
}

}  // namespace
}  // namespace tq

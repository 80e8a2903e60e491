// The two menu page bitmaps (240 x 60), drawn from the menu layout table.
#pragma once

#include <QImage>

namespace tq {

constexpr int MENU_PAGE_WIDTH = 240;
constexpr int MENU_PAGE_HEIGHT = 60;

QImage DrawMenuPage(int page);
QImage DrawMenuPage1();
QImage DrawMenuPage2();

}  // namespace tq

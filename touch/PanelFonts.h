// The four "Arial" faces every panel draws its numbers and titles with.
#pragma once

#include <QFont>

namespace tq {

struct CPanelFonts {
    CPanelFonts();
    QFont Small;   // 12 pixels
    QFont Normal;  // 14 pixels
    QFont Large;   // 20 pixels
    QFont Huge;    // 30 pixels
};

}  // namespace tq

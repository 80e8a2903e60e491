// The look the panels of one stepped number share: a caption, the number's
// framed box, and an up and a down button. A panel adds its own words.
#pragma once

#include <QImage>

#include "resources/LayoutTypes.h"

namespace tq {

struct CUpDownPanelArt {
    const char* Caption;
    CRgb Background;
    CScreenRect ValueBox;
    CRgb ValueFill;
    CScreenRect Up;
    CScreenRect Down;
    CRgb ButtonFace;
    CRgb ButtonInk;
};

QImage DrawUpDownPanel(const CUpDownPanelArt& art);

}  // namespace tq

// Bitmap 211: the screen averaging panel. The count's box on the left, the
// up and down buttons on the right.
#include "resources/MeasurementPanelArtwork.h"
#include "resources/PanelLayout.h"
#include "resources/UpDownPanelArt.h"

namespace tq {

QImage DrawScreenAvgPanel() {
    return DrawUpDownPanel({"SCREEN AVERAGING",
                            {72, 36, 0},
                            SCREEN_AVG_VALUE_BOX,
                            SCREEN_AVG_BACKGROUND,
                            SCREEN_AVG_BUTTONS[0],
                            SCREEN_AVG_BUTTONS[1],
                            {240, 212, 176},
                            {64, 32, 0}});
}

}  // namespace tq

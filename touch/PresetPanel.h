// A preset panel: BAND tunes to the whole band, a channel button to that
// channel, each with the reference level reset to -40 dBm and sent. The
// band and channel rows come from the panel's table in resources/.
#pragma once

#include "touch/PanelHandler.h"

namespace tq {

class CControlPanel;
struct CPresetBand;

class CPresetHandler : public IPanelHandler {
public:
    CPresetHandler(CControlPanel& panel, const CPresetBand& band) : Panel(panel), Band(band) {}
    void Tap(int x, int y) override;

private:
    void Tune(double centreMHz, double spanMHz, double rbwKHz, bool setsPlan);

    CControlPanel& Panel;
    const CPresetBand& Band;
};

}  // namespace tq

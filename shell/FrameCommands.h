// What the frame's commands do. Commands whose work belongs to the recording,
// snapshot and dialog code run through hooks that code installs; an
// uninstalled hook leaves its command without effect.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "shell/CommandTable.h"
#include "shell/SettingsActions.h"

namespace tq {

class CAnalyzerState;
class CControlPanel;
class ISoundSink;

constexpr int TIME_MARKER_GROUP = 500;

struct CDisplayModeChoice {
    int CommandId;
    int16_t Mode;
    const char* Title;
    int PanelRequest;
};

inline constexpr CDisplayModeChoice DISPLAY_MODE_CHOICES[] = {
    {ID_VIEW_SPECTRUM, 1, "Center Freq.", 0},
    {ID_VIEW_SPECTROGRAM, 2, "Spectrogram", 101},
    {ID_VIEW_PERSISTENCE, 3, "Persistance", 102},
    {ID_VIEW_HISTOGRAM, 4, "Histogram", 103},
};

class CFrameCommands {
public:
    CFrameCommands(CAnalyzerState& state, CControlPanel& panel, ISoundSink& sound,
                   CSettingsActions settings);

    // Runs the command; an unknown id does nothing.
    void Execute(int id);

    // Hooks for commands whose work lives elsewhere (recording, snapshot,
    // dialogs), and for the time mark's log record.
    std::map<int, std::function<void()>> Hooks;
    std::function<void(uint32_t markerValue)> WriteTimeMark;
    // Invalidates the active view; the frame sets it.
    std::function<void()> RepaintView;

private:
    void SelectDisplayMode(const CDisplayModeChoice& choice);
    void MarkTime();

    CAnalyzerState& State;
    CControlPanel& Panel;
    ISoundSink& Sound;
    CSettingsActions Settings;
};

}  // namespace tq

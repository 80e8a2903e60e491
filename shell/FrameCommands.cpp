#include "shell/FrameCommands.h"

#include "engine/AnalyzerState.h"
#include "engine/TriggerStates.h"
#include "shell/CommandTable.h"
#include "shell/RedrawRequests.h"
#include "touch/ControlPanel.h"
#include "touch/SoundSink.h"

namespace tq {

CFrameCommands::CFrameCommands(CAnalyzerState& state, CControlPanel& panel, ISoundSink& sound,
                               CSettingsActions settings)
    : State(state), Panel(panel), Sound(sound), Settings(std::move(settings)) {}

void CFrameCommands::Execute(int id) {
    for (const CDisplayModeChoice& choice : DISPLAY_MODE_CHOICES) {
        if (choice.CommandId == id) {
            SelectDisplayMode(choice);
            return;
        }
    }
    if (id == ID_TIME_MARK) {
        MarkTime();
        return;
    }
    // These sound as they start, whatever their work then does.
    if (id == ID_RECORD_START || id == ID_RECORD_STOP || id == ID_VIEW_BANDS) Panel.ClickCue();
    const auto hook = Hooks.find(id);
    if (hook != Hooks.end() && hook->second) hook->second();
}

void CFrameCommands::SelectDisplayMode(const CDisplayModeChoice& choice) {
    // A trigger wait or a triggered display owns the view until it is stopped.
    if (TriggeredMeasurement(State.TriggerState)) return;
    Panel.ClickCue();
    State.DisplayMode = choice.Mode;
    Panel.SetPanelTitle(choice.Title);
    Panel.OpenPanel(choice.PanelRequest);
    RequestFullRedraw(State);
    // Without a board streaming, no sweep would bring the new mode up.
    if (RepaintView) RepaintView();
}

void CFrameCommands::MarkTime() {
    ++State.TimeMarkerVal;
    Sound.PlaySoundCue(SOUND_WHOOSH);
    if (State.Logging != 0 && WriteTimeMark) WriteTimeMark(State.TimeMarkerVal);
    if (Settings.SaveSettingsGroup) Settings.SaveSettingsGroup(State, TIME_MARKER_GROUP);
}

}  // namespace tq

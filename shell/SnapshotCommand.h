// The snapshot command: the picture of the active view saved as a numbered
// baseline JPEG file, the name proposed from the counter file and chosen in
// the save dialog.
#pragma once

#include <QImage>
#include <functional>

#include "display/JpegWriter.h"
#include "display/SnapshotCounter.h"

namespace tq {

class CAnalyzerState;
class IDialogs;
class ISoundSink;

struct CFileChoice;

// The save dialog's proposal for a counter value.
CFileChoice SnapshotFileChoice(int counter);

class CSnapshotCommand {
public:
    // capture: the active view's picture, 240 pixels wide and at least 266
    // rows high (the client area of the frame).
    CSnapshotCommand(CAnalyzerState& state, IDialogs& dialogs, ISoundSink& sound,
                     CSnapshotCounter counter, std::function<QImage()> capture);

    // Runs on the UI thread; releases the state lock while the dialog is up.
    void TakeSnapshot();

    CJpegWriter Writer;

private:
    CAnalyzerState& State;
    IDialogs& Dialogs;
    ISoundSink& Sound;
    CSnapshotCounter Counter;
    std::function<QImage()> Capture;
};

}  // namespace tq

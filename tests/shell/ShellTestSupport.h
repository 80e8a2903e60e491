// Recorders the shell tests drive the screens with: the settings calls in
// order, and the view switches asked for.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/SettingsActions.h"
#include "shell/ViewSwitcher.h"
#include "touch/TouchTestSupport.h"

namespace tq::test {

class CSettingsRecorder {
public:
    CSettingsActions Actions() {
        return {[this](CAnalyzerState&) { Calls.push_back("factory"); },
                [this](CAnalyzerState&, int group) {
                    Calls.push_back("save " + std::to_string(group));
                    return 1;
                },
                [this](CAnalyzerState&, int group) {
                    Calls.push_back("load " + std::to_string(group));
                    return 1;
                }};
    }
    std::vector<std::string> Calls;
};

// Calls OnPaint before each paint event of the widgets it watches.
class CPaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && OnPaint) OnPaint();
        return QObject::eventFilter(watched, event);
    }
    std::function<void()> OnPaint;
};

// Collects the regions of the paint events of the widgets it watches.
class CPaintRegionWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
    QRegion Painted;
};

class CSwitchRecorder : public IViewSwitcher {
public:
    void SwitchToView(EViewClass view, int controlId) override {
        Switches.emplace_back(view, controlId);
    }
    std::vector<std::pair<EViewClass, int>> Switches;
};

}  // namespace tq::test

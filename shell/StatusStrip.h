// The grey status strip under the view (the frame's status bar): one line
// from whichever source has something to say, the higher one winning while
// it does (a replay's position over the link's device or reason). The line
// is cut to the strip's width with an ellipsis, so a long reason never
// widens the window; the whole of it is the strip's tool tip.
#pragma once

#include <QLabel>
#include <QString>
#include <array>

class QStatusBar;

namespace tq {

// In rising rank.
enum class EStatusSource { Link, Replay };
constexpr int STATUS_SOURCES = 2;

class CStatusStrip : public QLabel {
public:
    // Becomes the bar's stretching widget; the bar owns it.
    explicit CStatusStrip(QStatusBar* bar);

    // An empty text: the source has nothing to say (a lower one shows again).
    void SetText(EStatusSource source, const QString& text);
    QString Text(EStatusSource source) const { return Texts[size_t(source)]; }
    // The line shown, before it is cut to the width.
    QString Shown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show();

    std::array<QString, STATUS_SOURCES> Texts;
};

}  // namespace tq

#include "shell/QtSoundSink.h"

#include <QApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include "shell/WaveCues.h"

namespace tq {

CQtSoundSink::CQtSoundSink(QString cueParent) : Cues(std::move(cueParent)) {}

// The effects let go of their files before the folder is removed.
CQtSoundSink::~CQtSoundSink() { Effects.clear(); }

void CQtSoundSink::Prepare() {
    for (const char* name : {SOUND_PING, SOUND_WHOOSH, SOUND_CAMERA}) Effect(name);
}

void CQtSoundSink::ClickCue() { QApplication::beep(); }

QSoundEffect* CQtSoundSink::Effect(const std::string& name) {
    const auto found = Effects.find(name);
    if (found != Effects.end()) return found->second.get();
    const QByteArray wave = WaveCue(name);
    if (wave.isEmpty()) return nullptr;
    const QString path = Cues.FilePath(QString::fromStdString(name) + ".wav");
    if (path.isEmpty()) return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size()) return nullptr;
    file.close();
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    return Effects.emplace(name, std::move(effect)).first->second.get();
}

void CQtSoundSink::PlaySoundCue(const std::string& name) {
    QSoundEffect* effect = Effect(name);
    if (effect == nullptr) return;
    // A new cue replaces whatever plays, the same cue included: it starts
    // again from its beginning.
    for (auto& [other, playing] : Effects) playing->stop();
    effect->play();
}

}  // namespace tq

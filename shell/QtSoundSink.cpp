#include "shell/QtSoundSink.h"

#include <QApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include "shell/WaveCues.h"

namespace tq {

CQtSoundSink::CQtSoundSink() = default;
CQtSoundSink::~CQtSoundSink() = default;

void CQtSoundSink::ClickCue() { QApplication::beep(); }

QSoundEffect* CQtSoundSink::Effect(const std::string& name) {
    const auto found = Effects.find(name);
    if (found != Effects.end()) return found->second.get();
    const QByteArray wave = WaveCue(name);
    if (wave.isEmpty()) return nullptr;
    if (!Folder) Folder = std::make_unique<QTemporaryDir>();
    if (!Folder->isValid()) return nullptr;
    const QString path = Folder->filePath(QString::fromStdString(name) + ".wav");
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
    // A new cue replaces whatever plays.
    for (auto& [other, playing] : Effects) {
        if (playing.get() != effect) playing->stop();
    }
    effect->play();
}

}  // namespace tq

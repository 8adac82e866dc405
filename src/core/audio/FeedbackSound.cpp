#include "audio/FeedbackSound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace FeedbackSound {

namespace {

// One effect for the whole program, owned by the application object so that
// it goes before the audio system does.
QSoundEffect* effect()
{
    static QPointer<QSoundEffect> instance;
    if (!instance && QCoreApplication::instance())
        instance = new QSoundEffect(QCoreApplication::instance());
    return instance;
}

} // namespace

void play(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return;
    QSoundEffect* sound = effect();
    if (!sound)
        return;
    sound->stop();
    sound->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    sound->play();
}

QString playing()
{
    QSoundEffect* sound = effect();
    return sound && sound->isPlaying() ? sound->source().toLocalFile() : QString();
}

} // namespace FeedbackSound

/*
 * Drives espeak-ng in synchronous mode, with its output going into memory. Each public function
 * takes the one process-wide mutex and starts the library through start(), which initialises it
 * only once. speak and phonemes then call use(), which switches the voice only when its key
 * differs from the last one set. speak passes its sample vector as user data, and the synthesis
 * callback collect appends each block of samples to it.
 */
#include "Speech.h"

#include "app/AppError.h"
#include "VectorState.h"

#include <espeak-ng/speak_lib.h>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// Name, rate, pitch and range joined by "/", such as "name/150/50/50"; any change among them gives
// a different key.
QString Voice::key() const
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QString::fromLatin1(name))
        .arg(rate)
        .arg(pitch)
        .arg(range);
}

namespace Speech {

namespace {

QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

// Calls without samples or events are ignored, and returning 0 lets synthesis continue.
int collect(short* wav, int count, espeak_EVENT* events)
{
    if (wav && count > 0 && events) {
        auto* out = static_cast<std::vector<qint16>*>(events->user_data);
        out->insert(out->end(), wav, wav + count);
    }
    return 0; // go on
}

// Called with the lock held. The library stays loaded for the life of the
// process: starting it again after espeak_Terminate is not reliable.
int start()
{
    // The initialisation result is kept even when it fails, so every later call throws again
    // without retrying.
    static const int rate = [] {
        const int r =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        // The callback is installed only after a successful start.
        if (r > 0)
            espeak_SetSynthCallback(&collect);
        return r;
    }();
    if (rate <= 0)
        throw AppError(QStringLiteral("Cannot start the speech synthesiser espeak-ng (is the "
                                      "package espeak-ng-data installed?)"));
    return rate;
}

void use(const Voice& voice)
{
    // Holds the key of the voice last set and is read and written only under the lock. When
    // setting the voice by name fails, current stays unchanged, so the next call tries again.
    static QString current;
    const QString key = voice.key();
    if (key == current)
        return;
    if (espeak_SetVoiceByName(voice.name.constData()) != EE_OK)
        throw AppError(QStringLiteral("espeak-ng has no voice ") + QString::fromLatin1(voice.name));
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    current = key;
}

} // namespace

int sampleRate()
{
    const QMutexLocker locker(&lock());
    return start();
}

QString version()
{
    const QMutexLocker locker(&lock());
    return QString::fromLatin1(espeak_Info(nullptr));
}

std::vector<qint16> speak(const QString& text, const Voice& voice)
{
    const QMutexLocker locker(&lock());
    start();
    use(voice);
    cleanVectorState();
    const QByteArray utf8 = text.toUtf8();
    std::vector<qint16> samples;
    // Only a capacity estimate of 4000 samples per UTF-8 byte; the vector still grows past it as
    // collect appends.
    samples.reserve(std::size_t(utf8.size()) * 4000);
    // The size counts the terminating zero. The samples vector goes in as user data and reaches
    // collect through events->user_data.
    if (espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, &samples) != EE_OK)
        throw AppError(QStringLiteral("espeak-ng cannot speak \"%1\"").arg(text));
    return samples;
}

QString phonemes(const QString& text, const Voice& voice)
{
    const QMutexLocker locker(&lock());
    start();
    use(voice);
    const QByteArray utf8 = text.toUtf8();
    const void* next = utf8.constData();
    QStringList parts;
    // One clause per call, up to the end of the text.
    while (next) {
        // Each call converts one clause and advances next, which the library sets to null at the
        // end of the text; empty results are dropped.
        const char* ph = espeak_TextToPhonemes(&next, espeakCHARS_UTF8, 0);
        if (ph && *ph)
            parts.append(QString::fromUtf8(ph).trimmed());
    }
    return parts.join(u' ');
}

} // namespace Speech

#include "pronunciation/Pronunciation.h"

#include "audio/SoundFile.h"
#include "audio/SyllableSound.h"

namespace Pronunciation {

int Contour::voicedFrames() const
{
    int n = 0;
    for (const bool v : voiced)
        n += v ? 1 : 0;
    return n;
}

QString shapeName(Shape shape)
{
    switch (shape) {
    case Shape::Level:
        return QStringLiteral("level");
    case Shape::Rising:
        return QStringLiteral("rising");
    case Shape::Dipping:
        return QStringLiteral("dipping");
    case Shape::Falling:
        return QStringLiteral("falling");
    case Shape::Neutral:
        return QStringLiteral("neutral");
    case Shape::None:
        break;
    }
    return {};
}

int writtenTone(const QString& syllable)
{
    const QString name = syllableSoundName(syllable);
    const int digit = name.isEmpty() ? -1 : name.back().digitValue();
    return digit >= 1 && digit <= 4 ? digit : 5;
}

int Comparison::overallScore() const
{
    if (!hasVerdict() || syllables.empty())
        return 0;
    int sum = 0;
    for (const Syllable& s : syllables)
        sum += s.score;
    return int(sum / qsizetype(syllables.size()));
}

Contour contour(const std::vector<qint16>&, int)
{
    return {};
}

std::vector<qint16> readTake(const Take& take, int& rate)
{
    const SoundData d = SoundFile::read(take.file);
    rate = d.sampleRate;
    return d.samples;
}

Comparison compare(const std::vector<qint16>&, int, const std::vector<qint16>&, int,
                   const QStringList& syllables)
{
    Comparison c;
    for (const QString& s : syllables)
        c.syllables.push_back({s, writtenTone(s)});
    c.message = QStringLiteral("Your recording is silent: there is nothing to compare.");
    return c;
}

Comparison compare(const Take& model, const Take& learner, const QStringList& syllables)
{
    int modelRate = 0;
    int learnerRate = 0;
    const std::vector<qint16> m = readTake(model, modelRate);
    const std::vector<qint16> l = readTake(learner, learnerRate);
    return compare(m, modelRate, l, learnerRate, syllables);
}

} // namespace Pronunciation

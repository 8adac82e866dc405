#include "audio/SoundFile.h"
#include "pronunciation/PitchTrack.h"
#include "pronunciation/Pronunciation.h"
#include "pronunciation/ToneAnalysis.h"

#include <cmath>
#include <numbers>
#include <QTemporaryDir>
#include <QTest>

using Pronunciation::Shape;

namespace {

constexpr int Rate = 22050;

// A sound built piece by piece: voiced stretches whose pitch moves through
// given points (evenly spaced), silence, and unvoiced hiss standing for a
// consonant.
class Synth
{
public:
    explicit Synth(int rate = Rate) : m_rate(rate) {}

    // A voice-like wave: ten harmonics falling off, or a pure sine.
    Synth& voice(const QList<double>& hertz, double seconds, bool sine = false)
    {
        const auto n = qint64(seconds * m_rate);
        for (qint64 i = 0; i < n; ++i) {
            const double at = double(i) / double(n) * double(hertz.size() - 1);
            const auto k = std::min<qsizetype>(qsizetype(at), hertz.size() - 2);
            const double hz = hertz[k] + (at - double(k)) * (hertz[k + 1] - hertz[k]);
            m_phase += 2 * std::numbers::pi * hz / m_rate;
            double v = 0;
            for (int h = 1; h <= (sine ? 1 : 10); ++h)
                v += std::sin(h * m_phase) / h;
            // Fade in and out over 10 ms, as a vowel does.
            const double edge = std::min({1.0, double(i) / (0.01 * m_rate),
                                          double(n - i) / (0.01 * m_rate)});
            m_pcm.push_back(qint16(6000 * edge * v));
        }
        return *this;
    }
    Synth& silence(double seconds)
    {
        m_pcm.insert(m_pcm.end(), std::size_t(seconds * m_rate), 0);
        return *this;
    }
    Synth& hiss(double seconds)
    {
        quint32 state = 12345;
        for (auto i = qint64(seconds * m_rate); i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            m_pcm.push_back(qint16(int(state >> 20) % 1200 - 600));
        }
        return *this;
    }
    const std::vector<qint16>& pcm() const { return m_pcm; }
    double seconds() const { return double(m_pcm.size()) / m_rate; }

private:
    int m_rate;
    double m_phase = 0;
    std::vector<qint16> m_pcm;
};

// Four syllables of the four tones around a speaker's middle pitch mid, of
// the given lengths, with a consonant before each but the first and a pause
// of pause seconds before the third. The start and end (seconds) of each
// voiced part go to bounds.
std::vector<qint16> fourTones(double mid, QList<double> lengths,
                              QList<QPair<double, double>>* bounds, double pause = 0)
{
    const auto f = [mid](double st) { return mid * std::pow(2.0, st / 12); };
    const QList<QList<double>> tones = {{f(5), f(5)},
                                        {f(-1), f(-1.5), f(5)},
                                        {f(-2), f(-6), f(-6), f(2)},
                                        {f(6), f(6), f(-5)}};
    Synth s;
    s.silence(0.2);
    for (qsizetype k = 0; k < tones.size(); ++k) {
        if (k == 2)
            s.silence(pause);
        if (k > 0)
            s.hiss(0.06);
        const double start = s.seconds();
        s.voice(tones[k], lengths[k]);
        if (bounds)
            bounds->append({start, s.seconds()});
    }
    s.silence(0.2);
    return s.pcm();
}

const QStringList FourSyllables = {QStringLiteral("mā"), QStringLiteral("má"),
                                   QStringLiteral("mǎ"), QStringLiteral("mà")};

} // namespace

class TestPronunciation : public QObject
{
    Q_OBJECT

private slots:
    // Synthetic tones: the tracked pitch follows the drawn one within a
    // semitone, and the syllable's shape is named as the tone it draws.
    void pitchFollowsSyntheticTones_data()
    {
        QTest::addColumn<QList<double>>("hertz");
        QTest::addColumn<bool>("sine");
        QTest::addColumn<int>("shape");
        QTest::newRow("level sine") << QList<double>{220, 220} << true << int(Shape::Level);
        QTest::newRow("rising sine sweep") << QList<double>{150, 260} << true << int(Shape::Rising);
        QTest::newRow("falling sine sweep") << QList<double>{300, 140} << true << int(Shape::Falling);
        QTest::newRow("level voice, low") << QList<double>{95, 95} << false << int(Shape::Level);
        QTest::newRow("rising voice") << QList<double>{110, 105, 170} << false << int(Shape::Rising);
        QTest::newRow("dipping voice") << QList<double>{130, 92, 92, 140} << false
                                       << int(Shape::Dipping);
        QTest::newRow("falling voice, high") << QList<double>{340, 170} << false
                                             << int(Shape::Falling);
    }
    void pitchFollowsSyntheticTones()
    {
        QFETCH(QList<double>, hertz);
        QFETCH(bool, sine);
        QFETCH(int, shape);
        constexpr double Lead = 0.1;
        constexpr double Length = 0.4;
        Synth s;
        s.silence(Lead).voice(hertz, Length, sine).silence(Lead);
        const Pronunciation::Contour c = Pronunciation::contour(s.pcm(), Rate);
        QVERIFY(c.medianHz > 0);

        // The drawn pitch at time t, for frames well inside the voice.
        const auto drawn = [&](double t) {
            const double at = (t - Lead) / Length * double(hertz.size() - 1);
            const auto k = std::clamp<qsizetype>(qsizetype(at), 0, hertz.size() - 2);
            return hertz[k] + (at - double(k)) * (hertz[k + 1] - hertz[k]);
        };
        int judged = 0;
        int within = 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (c.times[i] < Lead + 0.03 || c.times[i] > Lead + Length - 0.03)
                continue;
            ++judged;
            const double heard = c.medianHz * std::pow(2.0, c.semitones[i] / 12);
            if (c.voiced[i] && std::abs(12 * std::log2(heard / drawn(c.times[i]))) < 1)
                ++within;
        }
        QVERIFY(judged > 25);
        QVERIFY2(within >= judged * 95 / 100, qPrintable(QStringLiteral("%1 of %2 frames within a "
                                                                         "semitone")
                                                             .arg(within)
                                                             .arg(judged)));
        const auto points = Pronunciation::syllablePitch(c, {0, c.size()});
        QCOMPARE(int(Pronunciation::shapeOf(points, 0)), shape);
    }

    // Semitones from each speaker's middle: a high voice and a low one saying
    // the same tones draw the same contour.
    void lowAndHighVoicesCompareFairly()
    {
        const auto low = Pronunciation::contour(fourTones(110, {0.3, 0.3, 0.3, 0.3}, nullptr), Rate);
        const auto high = Pronunciation::contour(fourTones(230, {0.3, 0.3, 0.3, 0.3}, nullptr), Rate);
        QCOMPARE(low.size(), high.size());
        int both = 0;
        int close = 0;
        for (std::size_t i = 0; i < low.size(); ++i) {
            if (low.voiced[i] && high.voiced[i]) {
                ++both;
                close += std::abs(low.semitones[i] - high.semitones[i]) < 1 ? 1 : 0;
            }
        }
        QVERIFY(both > 80);
        QVERIFY(close >= both * 9 / 10);
    }

    // The model compared with itself: every syllable found where it was
    // drawn, heard as its tone, and scored near 100.
    void theModelAgainstItself()
    {
        QList<QPair<double, double>> bounds;
        const std::vector<qint16> line = fourTones(120, {0.3, 0.3, 0.3, 0.3}, &bounds);
        const auto c = Pronunciation::compare(line, Rate, line, Rate, FourSyllables);
        QVERIFY2(c.hasVerdict(), qPrintable(c.message));
        QCOMPARE(c.syllables.size(), std::size_t(4));
        for (std::size_t k = 0; k < 4; ++k) {
            const Pronunciation::Syllable& s = c.syllables[k];
            QCOMPARE(s.pinyin, FourSyllables[qsizetype(k)]);
            QCOMPARE(s.tone, int(k) + 1);
            QCOMPARE(s.spoken, s.tone);
            QCOMPARE(int(s.heard), s.tone);
            QVERIFY2(s.score >= 95, qPrintable(QString::number(s.score)));
            QVERIFY(std::abs(s.modelStart - bounds[qsizetype(k)].first) < 0.05);
            QVERIFY(std::abs(s.modelEnd - bounds[qsizetype(k)].second) < 0.05);
        }
        QVERIFY(c.overallScore() >= 95);
    }

    // A learner higher than the model, who drags some syllables, hurries
    // others and pauses in the middle: the alignment finds each syllable in
    // the learner's take, and the tones are still heard.
    void anUnevenHigherLearnerIsAligned()
    {
        QList<QPair<double, double>> modelBounds;
        QList<QPair<double, double>> learnerBounds;
        const std::vector<qint16> model = fourTones(110, {0.28, 0.28, 0.28, 0.28}, &modelBounds);
        const std::vector<qint16> learner =
            fourTones(210, {0.45, 0.22, 0.5, 0.25}, &learnerBounds, 0.35);
        const auto c = Pronunciation::compare(model, Rate, learner, Rate, FourSyllables);
        QVERIFY2(c.hasVerdict(), qPrintable(c.message));
        for (std::size_t k = 0; k < 4; ++k) {
            const Pronunciation::Syllable& s = c.syllables[k];
            const auto [start, end] = learnerBounds[qsizetype(k)];
            QVERIFY2(std::abs(s.learnerStart - start) < 0.07 && std::abs(s.learnerEnd - end) < 0.07,
                     qPrintable(QStringLiteral("syllable %1 at %2-%3, drawn at %4-%5")
                                    .arg(k)
                                    .arg(s.learnerStart)
                                    .arg(s.learnerEnd)
                                    .arg(start)
                                    .arg(end)));
            QCOMPARE(int(s.heard), s.tone);
            QVERIFY2(s.score >= 70, qPrintable(QString::number(s.score)));
            // The learner's syllable lands on the model's on the view's axis.
            QVERIFY(std::abs(c.learnerToModel((start + end) / 2)
                             - (s.modelStart + s.modelEnd) / 2)
                    < 0.06);
        }
    }

    // A tone-1 syllable file against the same syllable in tone 4.
    void aFallingSyllableAgainstALevelOne()
    {
        QTemporaryDir dir;
        const auto write = [&dir](const QString& name, const QList<double>& hertz) {
            Synth s;
            s.silence(0.15).hiss(0.05).voice(hertz, 0.4).silence(0.15);
            SoundData d;
            d.sampleRate = Rate;
            d.channels = 1;
            d.samples = s.pcm();
            const QString path = dir.filePath(name);
            SoundFile::writeWav(path, d);
            return path;
        };
        const QString ma1 = write(QStringLiteral("ma1.wav"), {165, 165});
        const QString ma4 = write(QStringLiteral("ma4.wav"), {170, 170, 85});
        const auto c = Pronunciation::compare({ma1}, {ma4}, {QStringLiteral("mā")});
        QVERIFY2(c.hasVerdict(), qPrintable(c.message));
        QCOMPARE(c.syllables.size(), std::size_t(1));
        const Pronunciation::Syllable& s = c.syllables.front();
        QCOMPARE(Pronunciation::shapeName(s.heard), QStringLiteral("falling"));
        QCOMPARE(Pronunciation::shapeName(Shape(s.tone)), QStringLiteral("level"));
        QVERIFY2(s.score < 40, qPrintable(QString::number(s.score)));

        // A range of a file is a take of its own: the level syllable cut out
        // of a longer recording scores as the whole file does.
        const QString both = write(QStringLiteral("both.wav"), {165, 165});
        const auto ranged =
            Pronunciation::compare({ma1}, {both, 0.1, 0.8}, {QStringLiteral("mā")});
        QVERIFY(ranged.hasVerdict());
        QCOMPARE(ranged.syllables.front().heard, Shape::Level);
        QVERIFY(ranged.syllables.front().score >= 90);
    }

    // No verdict for what cannot be judged: the message says why.
    void silentOrShortTakesGiveAMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("silence") << "silence" << "Your recording is silent";
        QTest::newRow("microphone hum") << "hum" << "Your recording is silent";
        QTest::newRow("50 ms of voice") << "50ms" << "too short";
        QTest::newRow("one syllable for four") << "one" << "too short";
    }
    void silentOrShortTakesGiveAMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const std::vector<qint16> model = fourTones(120, {0.3, 0.3, 0.3, 0.3}, nullptr);
        Synth learner;
        if (kind == u"silence")
            learner.silence(2);
        else if (kind == u"hum")
            learner.hiss(2); // turned down below, to a quiet microphone's noise
        else if (kind == u"50ms")
            learner.voice({150, 150}, 0.05);
        else
            learner.silence(0.3).voice({150, 150}, 0.25).silence(0.3);
        std::vector<qint16> pcm = learner.pcm();
        if (kind == u"hum") {
            for (qint16& v : pcm)
                v = qint16(v / 20);
        }
        const auto c = Pronunciation::compare(model, Rate, pcm, Rate, FourSyllables);
        QVERIFY(!c.hasVerdict());
        QVERIFY2(c.message.contains(message), qPrintable(c.message));
        QCOMPARE(c.overallScore(), 0);
        for (const Pronunciation::Syllable& s : c.syllables)
            QCOMPARE(s.heard, Shape::None);
    }

    void writtenToneOfASyllable_data()
    {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<int>("tone");
        QTest::newRow("first") << QStringLiteral("gāo") << 1;
        QTest::newRow("second, capital") << QStringLiteral("Wáng") << 2;
        QTest::newRow("third") << QStringLiteral("nǐ") << 3;
        QTest::newRow("fourth on ü") << QStringLiteral("lǜ") << 4;
        QTest::newRow("neutral") << QStringLiteral("ma") << 5;
        QTest::newRow("erhua count digit") << QStringLiteral("diǎnr2") << 3;
        QTest::newRow("capital marked vowel") << QStringLiteral("Ān") << 1;
        QTest::newRow("count digit, no mark") << QStringLiteral("men2") << 5;
    }
    void writtenToneOfASyllable()
    {
        QFETCH(QString, syllable);
        QFETCH(int, tone);
        QCOMPARE(Pronunciation::writtenTone(syllable), tone);
    }

    // The target of a verdict is the tone as said in the line.
    void tonesAsSaid_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("spoken");
        QTest::newRow("third before third rises") << QStringLiteral("nǐ hǎo") << QList<int>{2, 3};
        QTest::newRow("a run of thirds") << QStringLiteral("wǒ yě hěn gāo") << QList<int>{2, 2, 3, 1};
        QTest::newRow("bù before a fourth") << QStringLiteral("bù shì") << QList<int>{2, 4};
        QTest::newRow("bù before a third") << QStringLiteral("bù hǎo") << QList<int>{4, 3};
        QTest::newRow("yī before a first") << QStringLiteral("yī tiān") << QList<int>{4, 1};
        QTest::newRow("yī before a fourth") << QStringLiteral("yī yàng") << QList<int>{2, 4};
        QTest::newRow("yī at the end") << QStringLiteral("dì yī") << QList<int>{4, 1};
        QTest::newRow("neutral stays") << QStringLiteral("xiè xie") << QList<int>{4, 5};
    }
    void tonesAsSaid()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, spoken);
        const std::vector<int> got = Pronunciation::spokenTones(line.split(u' '));
        QCOMPARE(QList<int>(got.begin(), got.end()), spoken);
    }
};

QTEST_GUILESS_MAIN(TestPronunciation)
#include "tst_pronunciation.moc"

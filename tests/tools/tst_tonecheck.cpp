/*
 * Tests tone measurement: synthetic voiced waves whose pitch follows a given course are tracked by
 * PitchTrack::track, summarised by ToneCheck::contour, and judged by ToneCheck::fits against tones
 * 1 to 4. Further tests check that silence and noise count as unvoiced, and that ToneShape::shaped
 * turns one level voice into each tone within the expected register and length.
 */
#include "ToneCheck.h"
#include "pronunciation/PitchTrack.h"
#include "ToneShape.h"

#include <cmath>
#include <numbers>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Sample rate for both synthesis and tracking; Rate / 10 = 2205 samples is the 100 ms of silence
// on each side.
constexpr int Rate = 22050;

// A voice-like wave (ten harmonics falling off) whose pitch moves through
// the given points, evenly spaced over seconds, between 100 ms of silence.
std::vector<qint16> voice(const QList<double>& hertz, double seconds)
{
    // Leading silence; the voiced samples are appended after it.
    std::vector<qint16> pcm(std::size_t(Rate / 10), 0);
    const auto n = qint64(seconds * Rate);
    double phase = 0;
    for (qint64 i = 0; i < n; ++i) {
        // at maps sample i onto the pitch points, from 0 up to just below hertz.size() - 1; at
        // least two points are needed.
        const double at = double(i) / double(n) * double(hertz.size() - 1);
        // The clamp keeps k + 1 inside the list; with points {130, 95, 95, 125}, at = 1.5 gives k
        // = 1 and 95 Hz.
        const auto k = std::min<qsizetype>(qsizetype(at), hertz.size() - 2);
        const double hz = hertz[k] + (at - double(k)) * (hertz[k + 1] - hertz[k]);
        // Phase is accumulated rather than computed from the time, so pitch changes do not make
        // the wave jump.
        phase += 2 * std::numbers::pi * hz / Rate;
        double v = 0;
        // The sum of sin(h·phase)/h over ten harmonics peaks below about 1.9, so the 6000 scale
        // stays within qint16.
        for (int h = 1; h <= 10; ++h)
            v += std::sin(h * phase) / h;
        pcm.push_back(qint16(6000 * v));
    }
    // Trailing silence of the same 100 ms.
    pcm.insert(pcm.end(), std::size_t(Rate / 10), 0);
    return pcm;
}

} // namespace

class TestToneCheck : public QObject
{
    Q_OBJECT

private slots:
    void contoursAreJudgedByTheirMovement_data()
    {
        QTest::addColumn<QList<double>>("hertz");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("fits");
        // Each tone has one row that moves enough to fit and one that moves too little to fit.
        QTest::newRow("level") << QList<double>{150, 150} << 1 << true;
        QTest::newRow("drifting two semitones") << QList<double>{150, 134} << 1 << false;
        QTest::newRow("rising an octave's half") << QList<double>{110, 156} << 2 << true;
        QTest::newRow("rising two semitones") << QList<double>{110, 123} << 2 << false;
        QTest::newRow("dipping and rising") << QList<double>{130, 95, 95, 125} << 3 << true;
        QTest::newRow("dipping one semitone") << QList<double>{130, 123, 130} << 3 << false;
        QTest::newRow("falling an octave") << QList<double>{180, 90} << 4 << true;
        QTest::newRow("falling four semitones") << QList<double>{150, 119} << 4 << false;
    }

    void contoursAreJudgedByTheirMovement()
    {
        QFETCH(QList<double>, hertz);
        QFETCH(int, tone);
        QFETCH(bool, fits);
        // A 0.35 s voice between the two silences; only the tracked Hz values are used.
        const std::vector<double> pitches = PitchTrack::track(voice(hertz, 0.35), Rate).hz;
        const ToneCheck::Contour c = ToneCheck::contour(pitches);
        QVERIFY(c.voiced);
        // The start is read a little way in, past the edge where a voice
        // sets in: on the first stretch of the course.
        const auto [low, high] = std::minmax(hertz[0], hertz[1]);
        // The start must lie within 2% of the range of the first two pitch points.
        QVERIFY2(c.startHz > low * 0.98 && c.startHz < high * 1.02,
                 qPrintable(QString::number(c.startHz)));
        QVERIFY2(ToneCheck::fits(tone, c) == fits,
                 qPrintable(
                     QStringLiteral("rise %1 dip %2 span %3").arg(c.rise).arg(c.dip).arg(c.span)));
    }

    void silenceAndNoiseHaveNoTone()
    {
        std::vector<qint16> noise(std::size_t(Rate / 2));
        // Seed 1 fixes the noise, so the outcome is the same on every run.
        QRandomGenerator random(1); // the same noise every run
        for (qint16& s : noise)
            s = qint16(random.bounded(-2048, 2048));
        // Both pure silence and noise must come out unvoiced, and then no tone may fit.
        for (const auto& pcm : {std::vector<qint16>(std::size_t(Rate / 2), 0), noise}) {
            const ToneCheck::Contour c = ToneCheck::contour(PitchTrack::track(pcm, Rate).hz);
            QVERIFY(!c.voiced);
            for (int tone = 1; tone <= 4; ++tone)
                QVERIFY(!ToneCheck::fits(tone, c));
        }
    }

    void shapingGivesALevelVoiceEachTone()
    {
        // A level voice at the synthesiser's pitch, shaped into each tone,
        // is measured as that tone; the third is drawn out, the neutral one
        // keeps its length.
        std::vector<qint16> level = voice({115, 115}, 0.3);
        // The silent margins are cut so that only voiced samples are shaped and measured.
        level.erase(level.begin(), level.begin() + Rate / 10);
        level.erase(level.end() - Rate / 10, level.end());
        for (int tone = 1; tone <= 5; ++tone) {
            const std::vector<qint16> shaped = ToneShape::shaped(level, Rate, tone);
            // Tone 3 must grow by more than Rate / 20 = 1102 samples (50 ms); the others must stay
            // within Rate / 50 = 441 samples (20 ms).
            if (tone == 3)
                QVERIFY(shaped.size() > level.size() + std::size_t(Rate / 20));
            else
                QVERIFY(std::abs(qint64(shaped.size()) - qint64(level.size())) < Rate / 50);
            const ToneCheck::Contour c = ToneCheck::contour(PitchTrack::track(shaped, Rate).hz);
            const QString figures = QStringLiteral("tone %1: start %2 Hz, rise %3, dip %4, span %5")
                                        .arg(tone)
                                        .arg(c.startHz)
                                        .arg(c.rise)
                                        .arg(c.dip)
                                        .arg(c.span);
            // Tone 5 is not judged by fits; it is checked only for length and register.
            if (tone <= 4)
                QVERIFY2(ToneCheck::fits(tone, c), qPrintable(figures));
            // Inside the register, which spans an octave.
            const ToneShape::Register reg;
            // A 6% margin is allowed around the default register on both the low and the high
            // side.
            QVERIFY2(c.lowHz > reg.lowHz * 0.94 && c.highHz < reg.highHz * 1.06,
                     qPrintable(figures));
        }
        // Tone 1 is level, so halfway it matches its start, while tone 4 ends more than 3 below
        // where it starts.
        QCOMPARE(ToneShape::level(1, 0.5), ToneShape::level(1, 0));
        QVERIFY(ToneShape::level(4, 1) < ToneShape::level(4, 0) - 3);
    }
};

QTEST_MAIN(TestToneCheck)
#include "tst_tonecheck.moc"

/*
 * Checks the pitch comparison dialog end to end. Each test writes a fixture course, synthesises a
 * model take and a learner take into its folder as WAV, opens the main window and calls
 * CompareView::showFor. A test sets RecordingDialogs' answerDialog before showFor; the lambda is
 * handed the dialog object to inspect and click, and afterwards dialogsRun and boxes list the
 * dialogs that ran and the message boxes shown. A take that can be judged opens the dialog, while
 * a silent, too short or missing take gives one message box instead.
 */
#include "app/CourseSession.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "audio/SoundFile.h"
#include "AudioFixtures.h"
#include "FixtureCourse.h"
#include "pronunciation/CompareView.h"
#include "pronunciation/PitchChart.h"
#include "RecordingDialogs.h"

#include <cmath>
#include <numbers>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Sample rate of every synthesised take; the phase step and the silence lengths below are computed
// from it.
constexpr int Rate = 22050;

// Two syllables, level then falling, around mid Hz, each seconds long, with
// a pause between and silence around.
SoundData twoSyllables(double mid, double seconds)
{
    SoundData d;
    d.sampleRate = Rate;
    d.channels = 1;
    // Appends s seconds of zero samples, truncated to whole samples: 0.2 s gives 4410.
    const auto silence = [&d](double s) { d.samples.insert(d.samples.end(), std::size_t(s * Rate), 0); };
    double phase = 0;
    const auto voice = [&](double from, double to) {
        const auto n = qint64(seconds * Rate);
        for (qint64 i = 0; i < n; ++i) {
            // Advances the phase by the instantaneous frequency, which moves linearly from "from"
            // to "to" over the n samples; with mid 110 the second syllable falls from 154 Hz to 77
            // Hz.
            phase += 2 * std::numbers::pi * (from + (to - from) * double(i) / double(n)) / Rate;
            double v = 0;
            // Eight harmonics at 1/h amplitude give a buzzy, voice-like tone; their amplitudes sum
            // to about 2.72, so the peak of 5000 times that, near 13600, stays inside qint16.
            for (int h = 1; h <= 8; ++h)
                v += std::sin(h * phase) / h;
            // Ramps the first and last 200 samples (about 9 ms) up from zero, so each syllable
            // starts and ends without a click.
            const double edge = std::min({1.0, double(i) / 200.0, double(n - i) / 200.0});
            d.samples.push_back(qint16(5000 * edge * v));
        }
    };
    // With mid 110 and 0.3 s this gives 4410 + 6615 + 2646 + 6615 + 4410 = 24696 samples, about
    // 1.12 s, and the level syllable sits at 143 Hz.
    silence(0.2);
    voice(mid * 1.3, mid * 1.3);
    silence(0.12);
    voice(mid * 1.4, mid * 0.7);
    silence(0.2);
    return d;
}

} // namespace

// The compare view on the window: what showFor shows for a take that can be
// judged and for one that cannot, and its two play buttons on the session's
// player.
class TestCompareView : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole test case, not per test like the members below.
    std::unique_ptr<KeepOutputAwake> m_awake;
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;
    QString m_model;
    QString m_learner;
    // Tone 1 then tone 4, matching the level-then-falling shape of both synthesised takes, so the
    // learner's take has every tone right.
    const QStringList m_syllables = {QStringLiteral("gāo"), QStringLiteral("xìng")};

    QString write(const QString& name, const SoundData& d)
    {
        const QString path = m_course->folder() + name;
        SoundFile::writeWav(path, d);
        return path;
    }

private slots:
    void initTestCase() { m_awake = std::make_unique<KeepOutputAwake>(); }
    void cleanupTestCase() { m_awake.reset(); }

    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        m_course->write();
        // The learner take is higher (mid 200 against 110) and slower (0.36 s against 0.3 s per
        // syllable) but has the same contour shapes, and the test expects both tones judged right.
        m_model = write(QStringLiteral("model.wav"), twoSyllables(110, 0.3));
        m_learner = write(QStringLiteral("learner.wav"), twoSyllables(200, 0.36));
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->resize(1014, 711);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    // Tears down in the reverse order of init.
    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    void aJudgedTakeShowsBothContoursAndPlaysBothTakes()
    {
        MediaPlayer& player = m_main->session().MP();
        QImage picture;
        QString summary;
        QString advice;
        // Runs while showFor has the dialog open; it captures by reference so the assertions after
        // showFor can check what it saw.
        m_dialogs->answerDialog = [&](QObject& dialog) {
            auto& view = static_cast<CompareView&>(dialog);
            view.show();
            auto* chart = view.findChild<PitchChart*>(QStringLiteral("chartCompare"));
            // Without the chart nothing else is read, so summary stays empty and the checks after
            // showFor fail.
            if (!chart)
                return 0;
            picture = chart->grab().toImage();
            summary = view.findChild<QLabel*>(QStringLiteral("lblCompareSummary"))->text();
            advice = view.findChild<QLabel*>(QStringLiteral("lblCompareAdvice"))->text();

            // The file and mode are read straight after this click, because playing the learner
            // take next replaces the player's file.
            QTest::mouseClick(view.btnPlayModel, Qt::LeftButton);
            const QString modelPlayed = player.FileName();
            const bool modelPlaying = player.Mode() == MediaPlayer::PlayerMode::Playing;
            QTest::mouseClick(view.btnPlayLearner, Qt::LeftButton);
            if (modelPlayed != m_model || !modelPlaying || player.FileName() != m_learner)
                return 0;
            QTest::mouseClick(view.btnClose, Qt::LeftButton);
            return view.result();
        };
        CompareView::showFor(m_main->session(), *m_main, {m_model}, {m_learner}, m_syllables,
                             m_main.get());
        // Exactly one dialog ran, the compare view by its object name, and no message box
        // appeared.
        QCOMPARE(m_dialogs->dialogsRun, QStringList{QStringLiteral("frmCompare")});
        QVERIFY(m_dialogs->boxes.isEmpty());
        QVERIFY2(summary.startsWith(QStringLiteral("Score ")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("2 of 2 tones sound right")), qPrintable(summary));
        QCOMPARE(advice, QStringLiteral("Every tone sounds as written. Well done!"));

        // Both contours are drawn, each in its colour (below the legend; the
        // learner's line lies over the model's where they agree).
        QVERIFY(!picture.isNull());
        int model = 0;
        int learner = 0;
        for (int y = 30; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Only exact colour matches count, so antialiased edge pixels of either line are
                // left out.
                const QRgb c = picture.pixel(x, y);
                model += c == PitchChart::modelColour().rgb() ? 1 : 0;
                learner += c == PitchChart::learnerColour().rgb() ? 1 : 0;
            }
        }
        QVERIFY2(model > 100 && learner > 300,
                 qPrintable(QStringLiteral("%1 model and %2 learner pixels").arg(model).arg(learner)));
        // The learner take, about 1.24 s long, can still be playing after the dialog closes; this
        // waits until the player has stopped.
        QTRY_COMPARE(player.Mode(), MediaPlayer::PlayerMode::Stopped);
    }

    // A learner's syllable in the wrong tone is named, with what it should be.
    void aWrongToneIsNamedInWords()
    {
        QString advice;
        // Only the advice label is read; nothing is shown or clicked.
        m_dialogs->answerDialog = [&advice](QObject& dialog) {
            advice = dialog.findChild<QLabel*>(QStringLiteral("lblCompareAdvice"))->text();
            return 0;
        };
        // The same takes as the previous test, but the second syllable is written in tone 2
        // (rising) while the learner's second syllable falls.
        CompareView::showFor(m_main->session(), *m_main, {m_model}, {m_learner},
                             {QStringLiteral("gāo"), QStringLiteral("xíng")}, m_main.get());
        QCOMPARE(advice, QStringLiteral("Work on: xíng: you said it falling; tone 2 rises."));
    }

    void noVerdictIsAMessage_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("message");
        // 2.0 s of zeros is 44100 samples; 0.05 s is 1102 samples after truncation.
        QTest::newRow("silent") << 2.0 << "Your recording is silent";
        QTest::newRow("50 ms") << 0.05 << "Your recording is too short";
    }
    void noVerdictIsAMessage()
    {
        QFETCH(double, seconds);
        QFETCH(QString, message);
        SoundData quiet;
        quiet.sampleRate = Rate;
        quiet.channels = 1;
        quiet.samples.assign(std::size_t(seconds * Rate), 0);
        const QString learner = write(QStringLiteral("quiet.wav"), quiet);
        CompareView::showFor(m_main->session(), *m_main, {m_model}, {learner}, m_syllables,
                             m_main.get());
        // No compare dialog opens. The verdict comes as one informational box whose text begins
        // with the row's message.
        QVERIFY(m_dialogs->dialogsRun.isEmpty());
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QVERIFY2(m_dialogs->boxes.front().text.startsWith(message),
                 qPrintable(m_dialogs->boxes.front().text));
        QCOMPARE(m_dialogs->boxes.front().icon, DialogService::Icon::Information);
    }

    void aMissingRecordingIsAnError()
    {
        // gone.wav is never written, so the learner path names no file.
        CompareView::showFor(m_main->session(), *m_main, {m_model},
                             {m_course->folder() + QStringLiteral("gone.wav")}, m_syllables,
                             m_main.get());
        QVERIFY(m_dialogs->dialogsRun.isEmpty());
        QCOMPARE(m_dialogs->boxes.size(), 1);
        // Error, rather than the Information icon used for a take that exists but cannot be
        // judged.
        QCOMPARE(m_dialogs->boxes.front().icon, DialogService::Icon::Error);
    }
};

QTEST_MAIN(TestCompareView)
#include "tst_compareview.moc"

/*
 * Shows a modal comparison of the learner's take against the model's. showFor runs
 * Pronunciation::compare and either puts its message in a box or builds the view. The constructor
 * turns the comparison's syllables into a score line and advice: it counts each syllable
 * soundsRight accepts and writes the rest as what was heard against what the tone should do. The
 * play buttons send either take's file and time span to the session's player.
 */
#include "pronunciation/CompareView.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "audio/MediaPlayer.h"
#include "pronunciation/PitchChart.h"

#include <cmath>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Tones 1 to 4 have their own words. Any other number, 5 (neutral) included, reads as light and
// short.
QString toneWords(int tone)
{
    switch (tone) {
    case 1:
        return QStringLiteral("stays high and level");
    case 2:
        return QStringLiteral("rises");
    case 3:
        return QStringLiteral("dips low");
    case 4:
        return QStringLiteral("falls");
    default:
        return QStringLiteral("is light and short");
    }
}

// What the syllable's tone should do, in words.
QString targetWords(const Pronunciation::Syllable& s)
{
    // When the tone spoken in the line differs from the written one, the spoken one is described.
    // Written 3, spoken 2 gives "before the next tone it rises"; written 5 gives "tone neutral is
    // light and short".
    if (s.spoken != s.tone)
        return QStringLiteral("before the next tone it %1").arg(toneWords(s.spoken));
    return QStringLiteral("tone %1 %2")
        .arg(s.tone == 5 ? QStringLiteral("neutral") : QString::number(s.tone), toneWords(s.tone));
}

} // namespace

CompareView::CompareView(CourseSession& session, AppFrame& frame, Pronunciation::Take model,
                         Pronunciation::Take learner, Pronunciation::Comparison comparison,
                         QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_frame(frame),
      m_model(std::move(model)),
      m_learner(std::move(learner)),
      m_comparison(std::move(comparison))
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare your pronunciation"));
    setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblCompareSummary"));
    m_summary->setWordWrap(true);
    m_summary->setFont(pixelFont(QStringLiteral("Tahoma"), 15, true));
    layout->addWidget(m_summary);

    m_chart = new PitchChart(m_comparison, this);
    layout->addWidget(m_chart, 1);

    auto* advice = new QLabel(this);
    advice->setObjectName(QStringLiteral("lblCompareAdvice"));
    advice->setWordWrap(true);
    advice->setFont(pixelFont(QStringLiteral("Tahoma"), 14));
    layout->addWidget(advice);

    auto* buttons = new QHBoxLayout;
    btnPlayModel = new QPushButton(QStringLiteral("Play the &model"), this);
    btnPlayModel->setObjectName(QStringLiteral("btnPlayModel"));
    btnPlayLearner = new QPushButton(QStringLiteral("Play &your recording"), this);
    btnPlayLearner->setObjectName(QStringLiteral("btnPlayLearner"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnPlayModel);
    buttons->addWidget(btnPlayLearner);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    // Each button plays its own stored take; the two share only the player.
    connect(btnPlayModel, &QPushButton::clicked, this, [this] { play(m_model); });
    connect(btnPlayLearner, &QPushButton::clicked, this, [this] { play(m_learner); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Default, so Enter closes the dialog.
    btnClose->setDefault(true);

    // The summary and the syllables to work on, in words.
    const auto& syllables = m_comparison.syllables;
    int right = 0;
    QStringList work;
    for (const Pronunciation::Syllable& s : syllables) {
        if (CompareView::soundsRight(s)) {
            ++right;
            continue;
        }
        // A syllable with no voice heard is never right and gets its own wording.
        const QString heard =
            s.heard == Pronunciation::Shape::None
                ? QStringLiteral("no voice was heard for it")
                : QStringLiteral("you said it %1").arg(Pronunciation::shapeName(s.heard));
        // Example: "ma: no voice was heard for it; tone 3 dips low."
        work.append(QStringLiteral("%1: %2; %3.").arg(s.pinyin, heard, targetWords(s)));
    }
    // Example: 3 of 4 syllables right gives "3 of 4 tones sound right." The score is the
    // comparison's own, not this count.
    m_summary->setText(QStringLiteral("Score %1 of 100. %2 of %3 tones sound right.")
                           .arg(m_comparison.overallScore())
                           .arg(right)
                           .arg(syllables.size()));
    advice->setText(work.isEmpty() ? QStringLiteral("Every tone sounds as written. Well done!")
                                   : QStringLiteral("Work on: ") + work.join(u' '));

    // Readable at the window's size: most of the window, not more.
    const QWidget* window = parent ? parent->window() : nullptr;
    const QSize room = window ? window->size() : QSize(1000, 700);
    // Width is 90% of the window, held within 480 to 1100; height is 80%, held within 380 to 640.
    // With no parent, 1000x700 gives 900x560; a 1600x900 window gives 1100x640.
    resize(std::clamp(room.width() * 9 / 10, 480, 1100), std::clamp(room.height() * 4 / 5, 380, 640));
}

// The shape's enum value is compared with the spoken tone number, so the target is the tone spoken
// in the line, not the written one.
bool CompareView::soundsRight(const Pronunciation::Syllable& s)
{
    // The neutral tone takes its pitch from the tone before it: any shape is right.
    return s.heard != Pronunciation::Shape::None && (int(s.heard) == s.spoken || s.spoken == 5);
}

void CompareView::showFor(CourseSession& session, AppFrame& frame,
                          const Pronunciation::Take& model, const Pronunciation::Take& learner,
                          const QStringList& syllables, QWidget* parent)
{
    guarded([&] {
        // The comparison is moved into the view, which lives on this stack frame only while
        // runDialog runs.
        Pronunciation::Comparison c = Pronunciation::compare(model, learner, syllables);
        if (!c.hasVerdict()) {
            dialogs().message(QStringLiteral("Compare"), c.message,
                              DialogService::Icon::Information);
            return;
        }
        CompareView view(session, frame, model, learner, std::move(c), parent);
        dialogs().runDialog(view);
    });
}

void CompareView::play(const Pronunciation::Take& take)
{
    guarded([&] {
        // A take whose file has gone since the comparison gets a status message instead of a play
        // attempt.
        if (!QFileInfo(take.file).isFile()) {
            m_frame.showStatusMessage(QStringLiteral("The recording is no longer there."));
            return;
        }
        MediaPlayer& player = m_session.MP();
        player.Open(take.file);
        // Take times are seconds and player positions milliseconds: a start of 0.4 becomes 400.
        player.setStartPos(qint64(std::llround(take.start * 1000)));
        // With a negative end, no end position is set.
        if (take.end >= 0)
            player.setEndPos(qint64(std::llround(take.end * 1000)));
        player.Play();
    });
}

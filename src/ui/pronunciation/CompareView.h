#pragma once

#include "pronunciation/Pronunciation.h"

#include <QDialog>

class AppFrame;
class CourseSession;
class QLabel;
class QPushButton;

// The learner's pitch against the model's: both contours over the model's
// time axis, the syllables with their Pinyin, written tone and verdict, and
// buttons that play either take on the session's player.
class CompareView final : public QDialog
{
    Q_OBJECT

public:
    CompareView(CourseSession& session, AppFrame& frame, Pronunciation::Take model,
                Pronunciation::Take learner, Pronunciation::Comparison comparison,
                QWidget* parent);

    // The one way in: compares the takes and shows the view modally through
    // the dialog service, or, when the learner's take gives no verdict
    // (silent, too short), the comparison's message in a box. A file that
    // cannot be read is an error box.
    static void showFor(CourseSession& session, AppFrame& frame,
                        const Pronunciation::Take& model, const Pronunciation::Take& learner,
                        const QStringList& syllables, QWidget* parent);

    const Pronunciation::Comparison& comparison() const { return m_comparison; }
    // Whether the shape heard is the one the syllable's tone takes in the line.
    static bool soundsRight(const Pronunciation::Syllable& s);

    QPushButton* btnPlayModel = nullptr;
    QPushButton* btnPlayLearner = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void play(const Pronunciation::Take& take);

    CourseSession& m_session;
    AppFrame& m_frame;
    Pronunciation::Take m_model;
    Pronunciation::Take m_learner;
    Pronunciation::Comparison m_comparison;
    QWidget* m_chart = nullptr;
    QLabel* m_summary = nullptr;
};

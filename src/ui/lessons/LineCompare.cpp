/*
 * Builds the two takes for a lesson line and opens CompareView on them. lineTakes picks the model:
 * the line's own sound file whole, or else the line's range of the lesson recording converted to
 * seconds, with the learner's recording always taken whole. compareSyllables first compares the
 * whole line, then cuts both takes at the times the comparison gives for the chosen syllables.
 */
#include "lessons/LineCompare.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "content/CoursePaths.h"
#include "lessons/Lesson.h"
#include "lessons/LineDefs.h"
#include "pronunciation/CompareView.h"
#include "pronunciation/Pronunciation.h"

namespace LineCompare {

namespace {

// The two takes of a line; false (and the status bar told) without the
// lesson's recording.
bool lineTakes(CourseSession& session, AppFrame& frame, const TLine& line,
               Pronunciation::Take& model, Pronunciation::Take& learner)
{
    // A missing learner take throws, whereas a missing lesson recording only reports on the status
    // bar and returns false.
    if (!line.hasRecording())
        throw AppError(QStringLiteral("Please record your voice first!"));
    // The line's own sound is the speech of its range in the lesson
    // recording; reading it spares decoding the whole recording for a range.
    const Lesson& lesson = session.lesson();
    const QString own = lesson.lineAudio(line.index());
    if (CoursePaths::exists(own)) {
        // Start 0 and end -1 is the same form used below for the learner's whole recording.
        model = {CoursePaths::join(own), 0, -1};
    } else if (CoursePaths::exists(lesson.AudioFile)) {
        // Line positions are in milliseconds: a StartPos of 12500 becomes a take start of 12.5
        // seconds.
        model = {CoursePaths::join(lesson.AudioFile), line.StartPos() / 1000.0,
                 line.EndPos() / 1000.0};
    } else {
        frame.showStatusMessage(QStringLiteral("This lesson has no recording."));
        return false;
    }
    learner = {line.RecordFileName(), 0, -1};
    return true;
}

} // namespace

void compareLine(CourseSession& session, AppFrame& frame, const TLine& line, QWidget* parent)
{
    Pronunciation::Take model;
    Pronunciation::Take learner;
    if (lineTakes(session, frame, line, model, learner))
        CompareView::showFor(session, frame, model, learner,
                             session.lesson().syllables(line.index()), parent);
}

void compareSyllables(CourseSession& session, AppFrame& frame, const TLine& line, int first,
                      int count, QWidget* parent)
{
    Pronunciation::Take model;
    Pronunciation::Take learner;
    if (!lineTakes(session, frame, line, model, learner))
        return;
    const QStringList syllables = session.lesson().syllables(line.index());
    // The range must lie inside the line: with 5 syllables, first 3 and count 2 covers syllables 3
    // and 4, but first 4 and count 2 is dropped silently.
    if (count <= 0 || first < 0 || first + count > syllables.size())
        return;
    const Pronunciation::Comparison whole = Pronunciation::compare(model, learner, syllables);
    if (!whole.hasVerdict()) {
        dialogs().message(QStringLiteral("Compare"), whole.message,
                          DialogService::Icon::Information);
        return;
    }
    // The comparison can return fewer syllables than the line has; a range it does not reach is
    // dropped.
    if (int(whole.syllables.size()) < first + count)
        return;
    // The comparison's times run from the start of each take.
    const Pronunciation::Syllable& from = whole.syllables[std::size_t(first)];
    const Pronunciation::Syllable& to = whole.syllables[std::size_t(first + count - 1)];
    // Example: a model range starting at 12.5 s with from.modelStart 0.8 cuts from 13.3 s; the
    // learner take starts at 0, so its times need no offset.
    const Pronunciation::Take modelPart{model.file, model.start + from.modelStart,
                                        model.start + to.modelEnd};
    const Pronunciation::Take learnerPart{learner.file, from.learnerStart, to.learnerEnd};
    CompareView::showFor(session, frame, modelPart, learnerPart, syllables.mid(first, count),
                         parent);
}

} // namespace LineCompare

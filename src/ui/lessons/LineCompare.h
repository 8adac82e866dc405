#pragma once

class AppFrame;
class CourseSession;
class QWidget;
class TLine;

// Comparisons started on the Text page. The model is the speech Listen plays:
// the line's own sound file when the course has it, else the line's range of
// the lesson recording. The learner's take is the line's recording; the
// syllables are the ones heard in the line.
namespace LineCompare {

// The whole line. A lesson without its recording has nothing to compare: the
// status bar says so.
void compareLine(CourseSession& session, AppFrame& frame, const TLine& line, QWidget* parent);

// Syllables first to first + count - 1 of the line alone: the line is
// compared, and both takes are cut where the comparison places those
// syllables (the learner's after alignment), so a word is judged in the
// sentence it was spoken in. A take without a verdict says why instead.
void compareSyllables(CourseSession& session, AppFrame& frame, const TLine& line, int first,
                      int count, QWidget* parent);

} // namespace LineCompare

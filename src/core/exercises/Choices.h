#pragma once

#include <array>
#include <functional>
#include <QString>

class DataSet;
class RandomGenerator;

// The rules every choice exercise shares: where the right answer goes among
// four buttons and how the wrong ones are drawn.
namespace Choices {

// The Tag of a button that shows a distractor; it never equals a position 0 to 3.
constexpr int DistractorTag = 100;

// Equal texts when only the case of the ASCII letters a to z is ignored; every
// other character, blanks included, compares exactly.
bool sameText(const QString& a, const QString& b);

// The buttons (0 to 3) that the three distractors fill, in order, when the
// right answer is on button c.
std::array<int, 3> distractorButtons(int c);

// The most random draws before a distractor is chosen by a scan of the source.
constexpr int MaxDraws = 64;

} // namespace Choices

// Draws a record number (1-based) of a source of recordCount records whose
// compared text (comparedAt(record)) differs from target by Choices::sameText.
// Draws uniformly with replacement; after Choices::MaxDraws draws that all hit
// the target, picks uniformly among the records that differ. Returns 0 when no
// record differs, so a source holding only the target cannot hang the caller.
int PickDistractor(int recordCount, const std::function<QString(int record)>& comparedAt,
                   const QString& target, RandomGenerator& random);

// The same over an open data set, comparing the column comparedColumn; the
// data set is left on the record drawn (on the last one looked at when none
// differs).
int PickDistractor(DataSet& source, const QString& comparedColumn, const QString& target,
                   RandomGenerator& random);

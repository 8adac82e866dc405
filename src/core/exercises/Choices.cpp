/*
 * Implements the shared choice rules and the distractor draw. PickDistractor draws random records
 * until one's compared text differs from the target, and falls back to a full scan when the draws
 * keep hitting it. The DataSet overload drives the generic version through a lambda that moves the
 * data set to each record it asks about, then moves it back to the record chosen.
 */
#include "exercises/Choices.h"

#include "app/RandomGenerator.h"
#include "content/DataSet.h"
#include "lessons/PinyinText.h"

#include <QList>

namespace Choices {

bool sameText(const QString& a, const QString& b)
{
    // The length check comes first, so strings of different lengths are never equal, whatever
    // asciiLower makes of them.
    return a.size() == b.size() && PinyinText::asciiLower(a) == PinyinText::asciiLower(b);
}

std::array<int, 3> distractorButtons(int c)
{
    // Each array holds the three buttons other than c. For example, with the answer on button 2
    // the distractors go to 1, 0 and 3. Any c other than 0, 1 or 2 takes the default branch, just
    // as 3 does.
    switch (c) {
    case 0:
        return {1, 2, 3};
    case 1:
        return {0, 2, 3};
    case 2:
        return {1, 0, 3};
    default:
        return {1, 2, 0};
    }
}

} // namespace Choices

int PickDistractor(int recordCount, const std::function<QString(int record)>& comparedAt,
                   const QString& target, RandomGenerator& random)
{
    if (recordCount <= 0)
        return 0;
    for (int draw = 0; draw < Choices::MaxDraws; ++draw) {
        // The draw is shifted by one into the 1-based record numbers.
        const int record = random.Random(recordCount) + 1;
        if (!Choices::sameText(comparedAt(record), target))
            return record;
    }
    // Nearly every record is the target: the few others are found by a scan,
    // which keeps the choice uniform among them.
    QList<int> others;
    for (int record = 1; record <= recordCount; ++record) {
        if (!Choices::sameText(comparedAt(record), target))
            others.append(record);
    }
    // The draw picks an index into others. An empty list means every record matched the target,
    // and the caller gets 0.
    return others.isEmpty() ? 0 : others[random.Random(int(others.size()))];
}

int PickDistractor(DataSet& source, const QString& comparedColumn, const QString& target,
                   RandomGenerator& random)
{
    const int record = PickDistractor(
        source.recordCount(),
        [&](int r) {
            source.moveTo(r);
            return source.text(comparedColumn);
        },
        target, random);
    // The lambda left the data set on the last record tested, so the chosen record is moved to
    // again before the caller reads it.
    if (record > 0)
        source.moveTo(record);
    return record;
}

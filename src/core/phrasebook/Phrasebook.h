#pragma once

#include "content/Connection.h"

#include <QString>
#include <QStringList>

// The rules of the phrase and vocabulary lists that need no widget: the
// letters they are browsed by, which rows a letter lists, the widths of a
// list's columns, the phrase's number and recording, and the blanked example
// of the fill-in exercise.
namespace Phrasebook {

// What the browser lists: the idiomatic phrases (Slang) or the vocabulary
// (Words). The value is the tab control's tag.
enum class Mode { Phrases = 0, Words = 1 };

// The captions of the letter tabs, a to z without i, u and v (no Pinyin
// syllable begins with them).
const QStringList& letters();

// The Pinyin column of a mode: SSpell or WSpell.
QString spellColumn(Mode mode);

// The condition (without "where") that keeps the rows whose Pinyin in column
// begins with letter, in any case; for "a", "e" and "o" also with each of the
// vowel's four tone marks. Every letter is a bound "like" pattern; each
// pattern comes with the range of texts that can match it, so an index on the
// column finds the rows of one letter without reading the others.
SqlQuery letterCondition(const QString& column, const QString& letter);

// The widths of a list grid's two text columns for a grid W pixels wide, the
// record number taking 30: the first gets (W - 30) * 0.3 to the nearest
// integer (halves to the even one), the second W - first - 60.
struct ColumnWidths
{
    int first = 0;
    int second = 0;
};
ColumnWidths columnWidths(int gridWidth);

// The number that names a phrase's sounds and recording: SNO when, trimmed,
// it is a plain decimal number (kept as written, leading zeros too, as the
// course names the files), else ID. A blank SNO, or one that is not a number
// (and so could not name a course file safely), gives ID.
QString phraseNumber(const QString& sno, qint64 id);

// The learner's recording of a phrase, UserData\Slang\US<number>.wav under the
// program folder; the folders UserData and UserData\Slang are made first.
// Throws AppError("Cannot create " + folder) when one cannot be made.
QString SlangRecordingPath(const QString& number);

// The blank that stands for the phrase in its example sentence.
inline QString blank()
{
    return QStringLiteral("(    )");
}
// The sentence with every occurrence of phrase replaced by the blank, letter
// case ignored; a blank phrase leaves the sentence as it is.
QString blankedSentence(const QString& sentence, const QString& phrase);

} // namespace Phrasebook

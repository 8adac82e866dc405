#pragma once

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a line's word detail: one per distinct word with the Pinyin key
// its characters' tokens give.
namespace LineDetail {

// The marks a word may consist of to count as punctuation (a word made only
// of a run of these uses one token and makes no row).
QString punctuation();

struct Row
{
    QString word;
    QString key; // the Pinyin of the word's tokens, one space between them
    // The word's place among the syllables heard in the line (the tokens
    // that are no punctuation, PinyinText::spokenSyllables): where a
    // comparison of the line is cut to compare the word alone.
    int firstSyllable = 0;
    int syllableCount = 0;
};

// Matches the words to the Pinyin columns in order: each character uses one
// column, except a word-final 儿 after another character, which shares the
// column before it (diǎnr2); a punctuation word uses one column and makes no
// row. A word listed before (letter case ignored) makes no second row, but
// its columns are still used. spellText(k) is the Pinyin of column k.
QList<Row> rows(const QStringList& words, const std::function<QString(int)>& spellText);

} // namespace LineDetail

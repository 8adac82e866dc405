#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

// A syllable strip without its labels: which characters each Pinyin syllable
// stands over, what its label says, and where the labels go.
namespace StripLayout {

struct Syllable
{
    QString spell;   // the label's first line: lower case, empty for an ASCII mark
    QString chinese; // the label's second line
    QString hint;    // the syllable as stored, without its count suffix: what it plays
    QString caption() const { return spell + QStringLiteral("\n\r") + chinese; }
};

// Pairs the blank-separated syllables of pinyin with the characters of
// chinese, in order: a syllable longer than one character ending in "2"
// stands for two characters, every other for one. Both texts are trimmed
// first and runs of blanks separate like one. A syllable left without a
// character shows itself alone, so no label is ever empty.
QList<Syllable> pair(const QString& pinyin, const QString& chinese);

// Places labels of the given sizes in rows from (left, top), 5 pixels apart; a
// label whose right edge passes panelWidth starts the next row at left, below
// the tallest label of its row. A label that begins a row stays on it.
QList<QPoint> place(const QList<QSize>& sizes, int left, int top, int panelWidth);

} // namespace StripLayout

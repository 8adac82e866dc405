#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class RandomGenerator;
struct LessonLine;
struct LessonSettings;

// The word-ordering exercise without its widgets: which line it uses, what
// each word's tile says, where the tiles are scattered and the answer boxes
// stand, and whether the boxes hold the sentence.
namespace WordOrder {

struct LineChoice
{
    int line = -1;  // the line drawn, -1 when none of the tested ones qualifies
    int tested = 0; // lines tested, at least one when the lesson has lines
};

// Draws lines with replacement until one has ExerciseWordsMin to
// ExerciseWordsMax words; gives up once lineCount × ExerciseTimes draws have
// failed (always testing at least one line).
LineChoice chooseLine(const QList<int>& wordCounts, const LessonSettings& settings,
                      RandomGenerator& random);

struct Tile
{
    QString word;    // the word as in the line's word list
    QString spell;   // its syllables, blank-separated; empty for an ASCII mark
    QString chinese; // its characters, blank-separated
    // The tile's caption: Pinyin, a line feed and a carriage return, characters.
    QString caption() const { return spell + QStringLiteral("\n\r") + chinese; }
};

// One tile per word, in word order. Each character of a word takes the line's
// next syllable, except a final 儿 of a longer word (erhua shares its
// syllable); a syllable past the line's last is empty.
QList<Tile> tiles(const LessonLine& line);

struct Placed
{
    int tile = 0; // index into the tiles, in word order
    QPoint pos;
};

// Scatters tiles of the given sizes in random order in rows from (10, 96) on a
// panel panelWidth wide; a tile that reaches into the last 20 pixels starts
// the next row. Returns them in the order placed.
QList<Placed> scatter(const QList<QSize>& sizes, int panelWidth, RandomGenerator& random);

// Places answer boxes of the given sizes, in word order, in rows from
// (10, 230) on a page pageWidth wide; a box whose right edge passes the page
// starts the next row.
QList<QPoint> layoutBoxes(const QList<QSize>& sizes, int pageWidth);

// The words of the boxes, joined in box order, spell the answer; only the
// case of ASCII letters may differ.
bool isRightOrder(const QStringList& boxWords, const QString& answer);

} // namespace WordOrder

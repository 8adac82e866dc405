#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text rules of a lesson line: Chinese words separated by a word
// separator, Pinyin tokens separated by a token separator, a count digit 2 to 9
// at the end of a token for a token that covers several characters (diǎnr2
// over 点儿), punctuation as tokens of their own.
namespace PinyinText {

// Removes leading and trailing blanks and control characters.
QString trimmed(const QString& text);

// The text with the letters A to Z in lower case; every other character as it is.
QString asciiLower(QString text);

// The Chinese text with every "_" removed (always the underscore, whatever the
// word separator is).
QString plainChinese(const QString& chinese);

// Splits the Chinese text into words at the separator. A piece before a
// separator is trimmed and kept when not empty; the rest after the last
// separator is kept as it stands when it is not blank. Only the first
// character of the separator is consumed with each piece, so a longer
// separator leaves its tail at the start of the next piece.
QStringList splitWords(const QString& chinese, const QString& separator);

// The characters of a text, one entry per character (a character outside the
// Basic Multilingual Plane is one entry).
QStringList characters(const QString& text);

// The program's one list of punctuation marks: whose Pinyin is never shown or
// played, which make no row of a line's word detail, which the course builder
// pairs with themselves. The full-width ones, in this order:
// 。 ； ‘ ？ ， · ～ ！ “ ： ’ 、
QString fullWidthMarks();

// True when the trimmed text is one of the marks: . ? ; : , ' " ! ` and the
// full-width marks.
bool isPunctuationMark(const QString& text);

// Those marks, in that order.
const QStringList& punctuationMarks();

// True when the trimmed text is one of the nine ASCII marks . ? ; : , ' " ! `
// that exercise tiles and syllable strips show without a Pinyin line.
bool isAsciiMark(const QString& text);

struct Token
{
    QString caption;   // lower case, count digit removed
    int count = 1;     // characters the token covers
    QString chinese;   // those characters (fewer, or none, when the text ends first)
    bool last = false; // the line's last token: no click, no hover, default cursor
    bool punctuation = false;
    QString text;     // as written (trimmed): letter case and count digit kept
    QString syllable; // text without its count digit; caption is its lower case
};

// Splits the Pinyin text into its word columns, pairing each token with the
// characters of plainChinese it covers, in order. Empty pieces (the text
// begins with the separator, or two separators meet) make no column.
QList<Token> tokens(const QString& spell, const QString& separator, const QString& plainChinese);

// The syllables heard when the tokens are spoken: their captions, the
// punctuation tokens left out (the syllables a pronunciation is compared by).
QStringList spokenSyllables(const QList<Token>& tokens);

} // namespace PinyinText

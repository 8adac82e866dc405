#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How the Pinyin tokens of a text stand over its Chinese characters, read by
// the program's own rules (PinyinText): the same token split, a token covers
// one character or n characters when it ends in a count digit n from 2 to 9
// (diǎnr2 over 点儿), and a mark is one of the punctuation marks whose Pinyin
// label the program hides (， is a token of its own, written as the same mark).
// The program lays lines out and looks words up by exactly this pairing, so a
// course that breaks it shows Pinyin over the wrong characters.

struct LineToken
{
    int index = 0;      // 1-based position in the Pinyin text
    QString text;       // as written, count digit included
    QString syllable;   // without the count digit
    QString characters; // the characters it covers (fewer when the text runs out)
    int word = 0;       // 0-based index of the word it lies in
    bool mark = false;  // a punctuation token

    // "token 3 "diǎnr2"": how problems name a token.
    QString name() const;
};

struct LineAlignment
{
    QStringList words; // the Chinese text split at "_"
    QList<LineToken> tokens;
    QStringList problems; // empty when every token fits
};

namespace Alignment {

enum class Erhua {
    // A word-final 儿 shares the token of the character before it (diǎnr2):
    // the line detail skips that 儿 when it walks a word's tokens.
    Joined,
    // Vocabulary entries are written as the line detail looks them up, with
    // the count digit dropped (yī diǎnr for 一点儿): a word-final 儿 may then
    // be left without a token of its own.
    MayBeBare,
};

// chinese: words separated by "_"; spell: tokens separated by blanks.
LineAlignment align(const QString& chinese, const QString& spell, Erhua erhua = Erhua::Joined);

// The Pinyin by which the line detail looks a word up: its tokens' syllables
// joined by one blank.
QString wordSpell(const LineAlignment& alignment, int word);

} // namespace Alignment

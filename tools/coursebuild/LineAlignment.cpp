/*
 * Splits a Chinese text into words at "_" and flattens them into characters, each tagged with the
 * index of its word. It then walks the Pinyin tokens from PinyinText::tokens over those
 * characters, recording what each token covers as a LineToken and each mismatch as a problem text.
 * A token's covered characters are clipped at the end of its word, but the walk advances by the
 * token's full count, so an overrun carries into the following words. wordSpell reads a finished
 * alignment back, joining the syllables of one word's tokens.
 */
#include "LineAlignment.h"

#include "lessons/PinyinText.h"

#include <algorithm>

namespace {

// Compared against a word's last character to detect erhua.
const QString Er = QStringLiteral("儿");

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// True only for non-empty text made wholly of letters; QChar::isLetter accepts tone-marked vowels,
// so "hǎo" passes while digits and marks fail.
bool isSyllable(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isLetter())
            return false;
    }
    return true;
}

// An empty list gives false, so a token covering no characters never counts as standing over a
// mark.
bool areMarks(const QStringList& characters)
{
    return !characters.isEmpty() &&
           std::all_of(characters.cbegin(), characters.cend(),
                       [](const QString& c) { return PinyinText::isPunctuationMark(c); });
}

} // namespace

QString LineToken::name() const
{
    return QStringLiteral("token %1 %2").arg(index).arg(quoted(text));
}

namespace Alignment {

LineAlignment align(const QString& chinese, const QString& spell, Erhua erhua)
{
    LineAlignment a;
    // Empty pieces stay in words, so each word index matches its position between the "_"
    // separators.
    a.words = chinese.split(u'_');

    // The characters in the order the program pairs them with tokens, each
    // with the word it belongs to.
    QStringList chars;
    QList<int> wordOf;
    for (int w = 0; w < a.words.size(); ++w) {
        const QString& word = a.words[w];
        if (word.isEmpty()) {
            // An empty word adds no characters, so it is only reported and the later words keep
            // their indices.
            a.problems.append(
                QStringLiteral("word %1 is empty (two \"_\" meet, or \"_\" at an end)").arg(w + 1));
            continue;
        }
        bool hasMark = false;
        bool hasCharacter = false;
        for (const QString& c : PinyinText::characters(word)) {
            (PinyinText::isPunctuationMark(c) ? hasMark : hasCharacter) = true;
            chars.append(c);
            wordOf.append(w);
        }
        // The characters were still appended, so the walk below goes on after this problem.
        if (hasMark && hasCharacter) {
            a.problems.append(QStringLiteral("word %1 mixes characters and marks; give the mark a "
                                             "word of its own")
                                  .arg(quoted(word)));
        }
    }

    // The same token split the program uses, given the Chinese text in PinyinText's plain form.
    const QList<PinyinText::Token> tokens =
        PinyinText::tokens(spell, QStringLiteral(" "), PinyinText::plainChinese(chinese));
    qsizetype next = 0; // index into tokens
    qsizetype at = 0;   // index into chars
    // Like the program, a token that runs over covers the next characters
    // whatever word they are in; it is reported once, where it starts.
    while (at < chars.size()) {
        // wordEnd ends one past the current word: for 一_点儿 the chars are 一 点 儿 with wordOf 0 1 1,
        // so at = 1 gives wordEnd = 3.
        const int w = wordOf[at];
        qsizetype wordEnd = at;
        while (wordEnd < chars.size() && wordOf[wordEnd] == w)
            ++wordEnd;
        // True only for a 儿 that is its word's last character and not its first: at = 2 above
        // qualifies, but a word that is 儿 alone does not.
        const bool finalEr = chars[at] == Er && at == wordEnd - 1 && at > 0 && wordOf[at - 1] == w;
        // Out of tokens: every remaining character is named in a single problem and the walk ends.
        // Under MayBeBare, a bare final 儿 ends it without a problem, as yī diǎn over 一_点儿.
        if (next >= tokens.size()) {
            if (!(finalEr && erhua == Erhua::MayBeBare)) {
                a.problems.append(QStringLiteral("the characters %1 have no Pinyin token")
                                      .arg(quoted(chars.mid(at).join(QString()))));
            }
            return a;
        }
        const PinyinText::Token& token = tokens[next];
        // Clipped at the word end: a count-2 token at a word's last character covers only that one
        // character.
        const QStringList covered = chars.mid(at, std::min<qsizetype>(token.count, wordEnd - at));
        LineToken t;
        // The pre-increment makes index 1-based and leaves next pointing at the following token.
        t.index = int(++next);
        t.text = token.text;
        t.syllable = token.syllable;
        t.characters = covered.join(QString());
        t.word = w;
        t.mark = token.punctuation;

        // The else-if chain reports at most one problem per token, and the first matching case
        // wins. This case applies only when an earlier token in the same word could have taken the
        // 儿.
        if (finalEr && erhua == Erhua::Joined && !a.tokens.isEmpty() && a.tokens.back().word == w) {
            a.problems.append(QStringLiteral("word %1: the final 儿 has a token of its own (%2); "
                                             "join it to the token before, as %3r2")
                                  .arg(quoted(a.words[w]), t.name(), a.tokens.back().syllable));
        } else if (covered.size() < token.count) {
            // For example, diǎnr2 starting at 点 in a word 点 gives a count of 2 with only 1
            // covered.
            a.problems.append(QStringLiteral("%1 covers %2 characters but word %3 has only %4 "
                                             "left")
                                  .arg(t.name())
                                  .arg(token.count)
                                  .arg(quoted(a.words[w]))
                                  .arg(covered.size()));
        } else if (areMarks(covered)) {
            // A token over marks must be written as exactly those marks.
            if (t.text != t.characters) {
                a.problems.append(QStringLiteral("%1 stands over the mark %2: a mark's token "
                                                 "is the mark itself")
                                      .arg(t.name(), quoted(t.characters)));
            }
        } else if (t.mark) {
            a.problems.append(QStringLiteral("%1 is a mark but stands over %2")
                                  .arg(t.name(), quoted(t.characters)));
        } else if (!isSyllable(t.syllable)) {
            // A mark the program does not hide (、) would show in the Pinyin row.
            a.problems.append(
                t.text == t.characters
                    ? QStringLiteral("%1 is not Pinyin, and not one of the marks whose Pinyin "
                                     "the program hides: %2")
                          .arg(t.name(), PinyinText::punctuationMarks().join(u' '))
                    : QStringLiteral("%1 is not Pinyin: letters with tone marks (hǎo), a count "
                                     "digit 2 to 9 only at the end")
                          .arg(t.name()));
        }
        // Advancing by the full count, not by covered.size(), skips the characters the overrun
        // took from later words. It may also push at past the end, which stops the loop.
        at += token.count;
        a.tokens.append(t);
    }
    // All leftover tokens are reported in one problem, numbered from next + 1, the 1-based index
    // of the first.
    if (next < tokens.size()) {
        QStringList rest;
        for (qsizetype i = next; i < tokens.size(); ++i)
            rest.append(tokens[i].text);
        a.problems.append(
            rest.size() == 1
                ? QStringLiteral("token %1 %2 has no character left to cover")
                      .arg(next + 1)
                      .arg(quoted(rest[0]))
                : QStringLiteral("tokens %1 to %2 (%3) have no character left to cover")
                      .arg(next + 1)
                      .arg(tokens.size())
                      .arg(quoted(rest.join(u' '))));
    }
    return a;
}

// Returns an empty string for a word with no tokens, such as an empty word.
QString wordSpell(const LineAlignment& alignment, int word)
{
    QStringList syllables;
    for (const LineToken& t : alignment.tokens) {
        if (t.word == word)
            syllables.append(t.syllable);
    }
    return syllables.join(u' ');
}

} // namespace Alignment

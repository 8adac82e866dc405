#include "LineAlignment.h"

#include <algorithm>

namespace {

const QChar Er = QChar(0x513F); // 儿

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

int countDigit(const QString& token)
{
    if (token.size() < 2)
        return 1;
    const QChar last = token.back();
    return last >= u'2' && last <= u'9' ? last.digitValue() : 1;
}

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

} // namespace

QString LineToken::name() const
{
    return QStringLiteral("token %1 %2").arg(index).arg(quoted(text));
}

namespace Alignment {

bool isMark(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

bool isMarks(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isMark(c))
            return false;
    }
    return true;
}

LineAlignment align(const QString& chinese, const QString& spell, Erhua erhua)
{
    LineAlignment a;
    a.words = chinese.split(u'_');
    const QStringList tokens = spell.split(u' ', Qt::SkipEmptyParts);
    int next = 0;  // index into tokens
    int carry = 0; // characters of the following words taken by a token that runs over

    for (int w = 0; w < a.words.size(); ++w) {
        const QString& word = a.words[w];
        if (word.isEmpty()) {
            a.problems.append(
                QStringLiteral("word %1 is empty (two \"_\" meet, or \"_\" at an end)").arg(w + 1));
            continue;
        }
        bool hasMark = false;
        bool hasCharacter = false;
        for (const QChar c : word)
            (isMark(c) ? hasMark : hasCharacter) = true;
        if (hasMark && hasCharacter) {
            a.problems.append(QStringLiteral("word %1 mixes characters and marks; give the mark a "
                                             "word of its own")
                                  .arg(quoted(word)));
        }

        // Like the program, a token that runs over covers the next characters
        // whatever word they are in; it is reported once, where it starts.
        int at = std::min(carry, int(word.size()));
        carry -= at;
        while (at < word.size()) {
            const bool finalEr = at == word.size() - 1 && at > 0 && word[at] == Er;
            if (next >= tokens.size()) {
                if (!(finalEr && erhua == Erhua::MayBeBare)) {
                    a.problems.append(QStringLiteral("the characters %1 have no Pinyin token")
                                          .arg(quoted(a.words.mid(w).join(QString()).mid(at))));
                }
                return a;
            }
            LineToken t;
            t.index = next + 1;
            t.text = tokens[next++];
            t.word = w;
            const int n = countDigit(t.text);
            t.syllable = n > 1 ? t.text.chopped(1) : t.text;
            t.characters = word.mid(at, n);
            t.mark = isMarks(t.text);

            if (finalEr && erhua == Erhua::Joined && !a.tokens.isEmpty() &&
                a.tokens.back().word == w) {
                a.problems.append(
                    QStringLiteral("word %1: the final 儿 has a token of its own (%2); "
                                   "join it to the token before, as %3r2")
                        .arg(quoted(word), t.name(), a.tokens.back().syllable));
            } else if (t.characters.size() < n) {
                a.problems.append(QStringLiteral("%1 covers %2 characters but word %3 has only %4 "
                                                 "left")
                                      .arg(t.name())
                                      .arg(n)
                                      .arg(quoted(word))
                                      .arg(t.characters.size()));
                carry = n - int(t.characters.size());
            } else if (isMarks(t.characters)) {
                if (t.text != t.characters) {
                    a.problems.append(QStringLiteral("%1 stands over the mark %2: a mark's token "
                                                     "is the mark itself")
                                          .arg(t.name(), quoted(t.characters)));
                }
            } else if (t.mark) {
                a.problems.append(QStringLiteral("%1 is a mark but stands over %2")
                                      .arg(t.name(), quoted(t.characters)));
            } else if (!isSyllable(t.syllable)) {
                a.problems.append(QStringLiteral("%1 is not Pinyin: letters with tone marks "
                                                 "(hǎo), a count digit 2 to 9 only at the end")
                                      .arg(t.name()));
            }
            at += n;
            a.tokens.append(t);
        }
    }
    if (next < tokens.size()) {
        const QStringList rest = tokens.mid(next);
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

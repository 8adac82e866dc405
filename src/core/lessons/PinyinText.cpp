/*
 * Applies the lesson line text rules with plain string scans: trimming at code points up to 32,
 * ASCII-only lower casing, separator splitting and surrogate-aware character lists. tokens() ties
 * them together: it cuts the Pinyin into pieces, reads each piece's count digit and hands out that
 * many characters of the plain Chinese in order, so columns and characters stay in step.
 */
#include "lessons/PinyinText.h"

namespace PinyinText {

namespace {

bool isBlank(QChar c)
{
    // Space and every C0 control code count as blank; other spaces such as the ideographic space
    // U+3000 do not.
    return c.unicode() <= 32;
}

} // namespace

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString asciiLower(QString text)
{
    for (QChar& c : text) {
        // Only A to Z change, so accented capital Pinyin vowels and full-width letters stay as
        // written.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

QString plainChinese(const QString& chinese)
{
    return QString(chinese).remove(u'_');
}

QStringList splitWords(const QString& chinese, const QString& separator)
{
    QStringList words;
    QString rest = chinese;
    if (!separator.isEmpty()) {
        qsizetype p = rest.indexOf(separator);
        while (p >= 0) {
            const QString word = trimmed(rest.left(p));
            if (!word.isEmpty())
                words.append(word);
            rest = rest.mid(p + 1);
            p = rest.indexOf(separator);
        }
    }
    if (!trimmed(rest).isEmpty())
        words.append(rest);
    return words;
}

QStringList characters(const QString& text)
{
    QStringList out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is one entry; a lone surrogate is kept as an
        // entry of its own.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(QString(text[i]));
        }
    }
    return out;
}

QString fullWidthMarks()
{
    return QStringLiteral("。；‘？，·～！“：’、");
}

const QStringList& punctuationMarks()
{
    // Built once, on first use: the nine ASCII marks first, then each full-width mark as a
    // one-character string.
    static const QStringList marks = [] {
        QStringList m = {QStringLiteral("."),  QStringLiteral("?"), QStringLiteral(";"),
                         QStringLiteral(":"),  QStringLiteral(","), QStringLiteral("'"),
                         QStringLiteral("\""), QStringLiteral("!"), QStringLiteral("`")};
        for (const QChar c : fullWidthMarks())
            m.append(QString(c));
        return m;
    }();
    return marks;
}

bool isPunctuationMark(const QString& text)
{
    return punctuationMarks().contains(trimmed(text));
}

bool isAsciiMark(const QString& text)
{
    const QString t = trimmed(text);
    return t.size() == 1 && QStringView(u".?;:,'\"!`").contains(t.front());
}

QList<Token> tokens(const QString& spell, const QString& separator, const QString& plainChinese)
{
    const QStringList chars = characters(plainChinese);
    qsizetype next = 0; // index of the next character to cover
    QList<Token> out;

    const auto add = [&](const QString& text, bool last) {
        Token t;
        t.text = text;
        t.syllable = text;
        // text is never empty here, since add is only called with non-empty trimmed pieces.
        const QChar end = text.back();
        // Only 2 to 9 count: "diǎnr2" gives count 2 and syllable "diǎnr", while a final 0 or 1
        // stays part of the syllable with count 1.
        if (end >= u'2' && end <= u'9') {
            t.count = end.unicode() - u'0';
            t.syllable.chop(1);
        }
        t.caption = t.syllable.toLower();
        t.last = last;
        // Judged on the caption, so a mark carrying a count digit is still punctuation.
        t.punctuation = isPunctuationMark(t.caption);
        // next moves on by count even past the last character: for 点儿好 with "diǎnr2 hǎo", the
        // first token takes 点儿, next becomes 2, the second takes 好; further tokens get an empty
        // chinese.
        for (qsizetype i = next; i < next + t.count && i < chars.size(); ++i)
            t.chinese += chars[i];
        next += t.count;
        out.append(t);
    };

    QString rest = spell;
    if (!separator.isEmpty()) {
        qsizetype p = rest.indexOf(separator);
        while (p >= 0) {
            const QString piece = trimmed(rest.left(p));
            if (!piece.isEmpty())
                add(piece, false);
            rest = trimmed(rest.mid(p + 1));
            p = rest.indexOf(separator);
        }
    }
    rest = trimmed(rest);
    // Only the piece after the last separator is marked last; a line ending in the separator
    // leaves no token marked last.
    if (!rest.isEmpty())
        add(rest, true);
    return out;
}

QStringList spokenSyllables(const QList<Token>& tokens)
{
    QStringList out;
    for (const Token& t : tokens) {
        if (!t.punctuation)
            out.append(t.caption);
    }
    return out;
}

} // namespace PinyinText

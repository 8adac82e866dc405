#include "search/PinyinKeyword.h"

#include <QStringList>

namespace PinyinKeyword {

namespace {

// The marked vowels, four tones each, lower case then upper case.
constexpr char16_t kMarked[6][2][4] = {
    {{u'ā', u'á', u'ǎ', u'à'}, {u'Ā', u'Á', u'Ǎ', u'À'}},
    {{u'ē', u'é', u'ě', u'è'}, {u'Ē', u'É', u'Ě', u'È'}},
    {{u'ī', u'í', u'ǐ', u'ì'}, {u'Ī', u'Í', u'Ǐ', u'Ì'}},
    {{u'ō', u'ó', u'ǒ', u'ò'}, {u'Ō', u'Ó', u'Ǒ', u'Ò'}},
    {{u'ū', u'ú', u'ǔ', u'ù'}, {u'Ū', u'Ú', u'Ǔ', u'Ù'}},
    {{u'ǖ', u'ǘ', u'ǚ', u'ǜ'}, {u'Ǖ', u'Ǘ', u'Ǚ', u'Ǜ'}},
};
constexpr char16_t kPlain[6] = {u'a', u'e', u'i', u'o', u'u', u'ü'};

// The vowel (index into kPlain) a marked letter carries, or -1.
int markedVowel(QChar c)
{
    for (int v = 0; v < 6; ++v) {
        for (const auto& row : kMarked[v]) {
            for (char16_t m : row) {
                if (c == QChar(m))
                    return v;
            }
        }
    }
    return -1;
}

bool isToneDigit(QChar c)
{
    return c >= u'1' && c <= u'5';
}

// A letter of a written syllable: Latin letters, marked or not. Chinese
// characters are letters too but never part of one.
bool isSyllableLetter(QChar c)
{
    return c.isLetter() && c.unicode() < 0x250;
}

// A run of letters with "v" and "u:" written "ü", case kept.
QString withUmlaut(const QString& run)
{
    QString out;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const QChar c = run[i];
        if (c == u'v' || c == u'V') {
            out += c == u'v' ? u'ü' : u'Ü';
        } else if ((c == u'u' || c == u'U') && i + 1 < run.size() && run[i + 1] == u':') {
            out += c == u'u' ? u'ü' : u'Ü';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// The syllable with the tone's mark on the vowel that carries it: a or e when
// present, o of "ou", else the last of i, o, u, ü. Tone 5 has no mark; a
// syllable without a vowel (m, ng, r) stays as written.
QString marked(const QString& syllable, int tone)
{
    QString s = withUmlaut(syllable);
    if (tone < 1 || tone > 4)
        return s;
    const QString lower = s.toLower();
    qsizetype at = lower.indexOf(u'a');
    if (at < 0)
        at = lower.indexOf(u'e');
    if (at < 0 && lower.contains(QStringLiteral("ou")))
        at = lower.indexOf(QStringLiteral("ou"));
    if (at < 0) {
        for (qsizetype i = lower.size() - 1; i >= 0 && at < 0; --i) {
            if (QStringView(u"iouü").contains(lower[i]))
                at = i;
        }
    }
    if (at < 0)
        return s;
    const int vowel = int(QStringView(kPlain, 6).indexOf(lower[at]));
    s[at] = QChar(kMarked[vowel][s[at].isUpper() ? 1 : 0][tone - 1]);
    return s;
}

bool hasMark(const QString& run)
{
    for (QChar c : run) {
        if (markedVowel(c) >= 0)
            return true;
    }
    return false;
}

// Length of the syllable run starting at i ("u:" included).
qsizetype runLength(const QString& text, qsizetype i)
{
    qsizetype j = i;
    while (j < text.size() &&
           (isSyllableLetter(text[j]) ||
            (text[j] == u':' && j > i && (text[j - 1] == u'u' || text[j - 1] == u'U'))))
        ++j;
    return j - i;
}

bool hasToneNumbers(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = isSyllableLetter(text[i]) ? runLength(text, i) : 0;
        if (n == 0) {
            ++i;
            continue;
        }
        if (i + n < text.size() && isToneDigit(text[i + n]) && !hasMark(text.mid(i, n)))
            return true;
        i += n;
    }
    return false;
}

} // namespace

QString withToneMarks(const QString& keyword)
{
    if (!hasToneNumbers(keyword))
        return keyword;
    QString out;
    bool afterSyllable = false; // the last thing written is a syllable
    for (qsizetype i = 0; i < keyword.size();) {
        const qsizetype n = isSyllableLetter(keyword[i]) ? runLength(keyword, i) : 0;
        if (n == 0) {
            out += keyword[i++];
            afterSyllable = false;
            continue;
        }
        const QString run = keyword.mid(i, n);
        i += n;
        const bool numbered = i < keyword.size() && isToneDigit(keyword[i]) && !hasMark(run);
        // "dian3r": the r of erhua joins the syllable before it.
        if (afterSyllable && !numbered &&
            run.compare(QStringLiteral("r"), Qt::CaseInsensitive) == 0) {
            out += run;
            continue;
        }
        if (afterSyllable)
            out += u' ';
        if (numbered) {
            out += marked(run, keyword[i].digitValue());
            ++i;
        } else {
            out += hasMark(run) ? run : withUmlaut(run);
        }
        afterSyllable = true;
    }
    return out;
}

QString toneless(const QString& text)
{
    const QString folded = text.toCaseFolded();
    QString out;
    out.reserve(folded.size());
    for (QChar c : folded) {
        const int vowel = markedVowel(c);
        if (vowel >= 0)
            c = QChar(kPlain[vowel]);
        if (c == u'ü') {
            out += u'v';
        } else if (c == QChar(0x0308) && out.endsWith(u'u')) {
            out.back() = u'v'; // u followed by a combining diaeresis
        } else if (c == QChar(0x0300) || c == QChar(0x0301) || c == QChar(0x0304) ||
                   c == QChar(0x030C) || c.isDigit() || c == u'\'' || c == QChar(0x2019)) {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

QString anyToneKey(const QString& keyword)
{
    QString key = toneless(keyword);
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

bool anyToneMatches(const QString& spell, const QString& key)
{
    if (key.isEmpty())
        return false;
    QStringList syllables;
    for (const QString& token : spell.split(u' ', Qt::SkipEmptyParts)) {
        const QString t = toneless(token);
        if (!t.isEmpty())
            syllables.append(t);
    }
    for (qsizetype i = 0; i < syllables.size(); ++i) {
        QString spelt;
        for (qsizetype j = i; j < syllables.size(); ++j) {
            spelt += syllables[j];
            if (spelt.size() >= key.size() || !key.startsWith(spelt))
                break;
        }
        if (spelt == key)
            return true;
    }
    return false;
}

} // namespace PinyinKeyword

#include "audio/SyllableSound.h"

#include <array>

namespace {

struct ToneRow
{
    char16_t letter;
    std::array<char16_t, 4> marks; // tones 1 to 4
};

// ü with a mark is written v.
constexpr std::array<ToneRow, 6> ToneTable{{
    {u'a', {u'ā', u'á', u'ǎ', u'à'}},
    {u'e', {u'ē', u'é', u'ě', u'è'}},
    {u'o', {u'ō', u'ó', u'ǒ', u'ò'}},
    {u'i', {u'ī', u'í', u'ǐ', u'ì'}},
    {u'u', {u'ū', u'ú', u'ǔ', u'ù'}},
    {u'v', {u'ǖ', u'ǘ', u'ǚ', u'ǜ'}},
}};

} // namespace

QString ReplaceTone(const QString& Text, QChar Mark, QChar Letter, QChar Digit)
{
    if (!Text.contains(Mark))
        return Text;
    QString result = Text;
    result.replace(Mark, Letter);
    result += Digit;
    return result;
}

QString syllableSoundName(const QString& syllable)
{
    // Text arriving with combining marks compares as the composed letters.
    QString text = syllable.normalized(QString::NormalizationForm_C);
    // Digits appended by earlier passes are never table marks, so later passes leave them alone.
    for (const ToneRow& row : ToneTable) {
        for (std::size_t tone = 0; tone < row.marks.size(); ++tone)
            text = ReplaceTone(text, QChar(row.marks[tone]), QChar(row.letter),
                               QChar(char16_t(u'1' + tone)));
    }
    return text;
}

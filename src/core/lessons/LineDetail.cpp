/*
 * Walks the words and the Pinyin columns in step: column index k moves on per character (or once
 * per punctuation word), while a running count of heard syllables gives each new row its place
 * among the spoken syllables.
 */
#include "lessons/LineDetail.h"

#include "lessons/PinyinText.h"

namespace LineDetail {

QString punctuation()
{
    return PinyinText::fullWidthMarks();
}

QList<Row> rows(const QStringList& words, const std::function<QString(int)>& spellText)
{
    QList<Row> out;
    int k = 0;
    int spoken = 0; // syllables heard before column k
    // A column past the Pinyin (empty) or holding a mark is not heard.
    const auto heard = [&spellText](int column) {
        const QString text = spellText(column);
        return !text.isEmpty() && !PinyinText::isPunctuationMark(text);
    };
    for (const QString& word : words) {
        // A punctuation word takes one column; that column still adds to spoken when its Pinyin is
        // heard.
        if (punctuation().contains(word)) {
            spoken += heard(k) ? 1 : 0;
            ++k;
            continue;
        }
        const QStringList chars = PinyinText::characters(word);
        QString key;
        const int firstSyllable = spoken;
        for (qsizetype j = 0; j < chars.size(); ++j) {
            // For 点儿 the 儿 is skipped, so the word uses one column and its key holds one syllable.
            if (j == chars.size() - 1 && j > 0 && chars[j] == QStringLiteral("儿"))
                continue;
            key += u' ' + spellText(k);
            spoken += heard(k) ? 1 : 0;
            ++k;
        }
        const bool listed = std::any_of(out.cbegin(), out.cend(), [&](const Row& r) {
            return r.word.compare(word, Qt::CaseInsensitive) == 0;
        });
        // For example, a word reached after 3 heard syllables whose 2 columns are both heard gets
        // firstSyllable 3 and syllableCount 2; a repeated word still advanced k and spoken above.
        if (!listed)
            out.append({word, key.trimmed(), firstSyllable, spoken - firstSyllable});
    }
    return out;
}

} // namespace LineDetail

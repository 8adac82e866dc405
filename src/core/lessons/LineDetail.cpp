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
    for (const QString& word : words) {
        if (punctuation().contains(word)) {
            ++k;
            continue;
        }
        const QStringList chars = PinyinText::characters(word);
        QString key;
        for (qsizetype j = 0; j < chars.size(); ++j) {
            if (j == chars.size() - 1 && j > 0 && chars[j] == QStringLiteral("儿"))
                continue;
            key += u' ' + spellText(k);
            ++k;
        }
        const bool listed = std::any_of(out.cbegin(), out.cend(), [&](const Row& r) {
            return r.word.compare(word, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            out.append({word, key.trimmed()});
    }
    return out;
}

} // namespace LineDetail

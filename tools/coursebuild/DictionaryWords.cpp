/*
 * Reads a dictionary table into course words: blank and "#" lines are skipped, the first remaining
 * line is taken as the heading, and each later line needs at least three "|" fields.
 */
#include "DictionaryWords.h"

#include "app/AppError.h"
#include "search/PinyinKeyword.h"

#include <QFile>

namespace DictionaryWords {

QList<CourseWord> read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("Cannot read the dictionary ") + fileName);
    QList<CourseWord> words;
    bool heading = true;
    while (!file.atEnd()) {
        // Each line is trimmed before the tests, so an indented "#" line is a comment too.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (heading) {
            heading = false;
            continue;
        }
        const QStringList fields = line.split(u'|');
        if (fields.size() < 3)
            continue;
        CourseWord w;
        w.chinese = fields[0].trimmed();
        w.spell = PinyinKeyword::withToneMarks(fields[1].trimmed());
        // Fields after the second are joined with "/": "好 | hao3 | good | well" gives the English
        // "good/well".
        w.english = fields.mid(2).join(u'/').trimmed();
        words.append(w);
    }
    return words;
}

} // namespace DictionaryWords

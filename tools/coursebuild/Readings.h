#pragma once

#include "CourseSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The readings of single characters (tools/readings/readings.txt, made from
// CC-CEDICT) and the check of a course's Pinyin tokens built on them: each
// token is a well-formed syllable (SyllableCheck) and one of the readings of
// the character it stands over, on its own or inside one of its words. The
// course writes citation tones: the neutral tone counts only where the
// dictionary writes the character neutral, and 一 is always yī, 不 always bù.
class Readings
{
public:
    // The table compiled into the builder. Throws AppError when it is missing.
    static const Readings& dictionary();

    // Lines "字 zi4 zi5"; blank lines and lines starting with "#" are skipped.
    static Readings fromText(const QString& text);

    // Readings of a character in the table's form ("hao3", "nv3"); empty when
    // the table does not know the character.
    QStringList of(const QString& character) const { return m_readings.value(character); }
    qsizetype size() const { return m_readings.size(); }

    // A problem with one token, or an empty string.
    QString check(const LineToken& token) const;

    // check() as the source's token check; the table must outlive it.
    CourseSource::TokenCheck tokenCheck() const;

private:
    QHash<QString, QStringList> m_readings;
};

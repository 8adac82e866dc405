#pragma once

#include <QString>
#include <QStringList>

// Whether a Pinyin token of the course is a Mandarin syllable written the
// standard way: one of the syllables of the language (ü written as ü, also
// after j, q, x, y only as u), optionally with the erhua r, and at most one
// tone mark on the vowel that takes it: a or e when present, o in ou,
// otherwise the last vowel.
namespace SyllableCheck {

struct Syllable
{
    QString letters;    // lower case, without tone mark or erhua r; ü as "v"
    int tone = 5;       // 1 to 4, 5 for the neutral tone (no mark)
    bool erhua = false; // written with a final r (diǎnr)

    // "hao3", "er2", "nv3": the form of the readings table.
    QString numbered() const { return letters + QString::number(tone); }
};

// Reads a token's syllable (count digit already removed). Returns a problem
// text, or an empty string and fills *out.
QString parse(const QString& syllable, Syllable* out);

// Whether letters (lower case, ü as "v", no tone) is a Mandarin syllable.
bool isSyllable(const QString& letters);

// Every syllable of the table, in that form, by initial.
QStringList syllables();

} // namespace SyllableCheck

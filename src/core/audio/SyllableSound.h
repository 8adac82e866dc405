#pragma once

#include <QString>

// Sound file names of Pinyin syllables: tone marks become plain letters and
// the tone number goes to the end ("hǎo" is hao3). Only the 24 lower-case
// marked vowels are changed; ü without a mark, capitals and anything else
// stay as written.

// Text with every Mark replaced by Letter and Digit appended once, when Mark
// occurs in Text; otherwise Text unchanged.
QString ReplaceTone(const QString& Text, QChar Mark, QChar Letter, QChar Digit);

// The syllable's file name without folder or extension. The marks are tried
// in the order a e o i u v, tones 1 to 4 within each, so a syllable with two
// marks gets its digits in that order: "nǐhǎo" is nihao33, "lùmǎ" luma34.
QString syllableSoundName(const QString& syllable);

#pragma once

#include "Course.h"

#include <QString>
#include <QStringList>

// The syllables whose sounds the course folder "Sound\" holds, named as the
// program looks them up (syllableSoundName): the syllable in plain letters,
// a marked ü written v, and the tone number 1 to 4 at the end or no number for
// the neutral tone (hao3, lv4, ma).
namespace Syllables {

// The standard syllables of Mandarin in plain letters with ü as v (lv, nve),
// as the source check knows them (SyllableCheck): about four hundred,
// without erhua forms other than er and without interjections such as hm.
QStringList standard();

// Each syllable with tones 1 to 4 and the neutral tone: ma1 ... ma4, ma.
QStringList withTones(const QStringList& plain);

// The sound names of the Pinyin tokens of a text over its Chinese text, in
// lower case (the program finds files whatever their case); erhua syllables
// such as dianr3 included; tokens that are no syllable (marks) have no sound.
QStringList ofText(const QString& chinese, const QString& spell);

// The sound names of every token of the course's lesson lines, phrases and
// words, each once, sorted.
QStringList ofCourse(const Course& course);

// What the synthesiser reads for a list of sound names: numbered Pinyin
// separated by blanks, ü as v and 5 for the neutral tone (ma gives ma5).
QString speechText(const QStringList& soundNames);

} // namespace Syllables

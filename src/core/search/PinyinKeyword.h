#pragma once

#include <QString>

// Pinyin as a learner types it without tone marks.
namespace PinyinKeyword {

// Writes syllables given with tone numbers in tone marks: "ni3 hao3" is
// "nǐ hǎo", "lv4" and "lu:4" are "lǜ", "nü3" is "nǚ", "dian3r" and "dianr3"
// are "diǎnr", 5 or no digit is the neutral tone ("ma5" is "ma"). A syllable
// that already carries a mark keeps its digit, so a count digit ("diǎnr2")
// stays. Syllables written together ("ni3hao3") are parted by a space, as the
// course writes Pinyin. Text without tone numbers comes back unchanged.
QString withToneMarks(const QString& keyword);

// The letters of Pinyin without tones: letter case folded, tone marks
// dropped, "ü" written "v", digits and apostrophes removed ("Xī'ān2" is
// "xian"). Blanks are kept.
QString toneless(const QString& text);

// The key of an "any tone" search: the keyword toneless and without blanks.
QString anyToneKey(const QString& keyword);

// Whether key (an anyToneKey) is spelt by one or more consecutive syllables
// of spell, each taken whole and toneless: "nihao" is in "nǐ hǎo ma" and
// "hao" too, "ao" is not.
bool anyToneMatches(const QString& spell, const QString& key);

} // namespace PinyinKeyword

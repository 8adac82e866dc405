/*
 * Reads the lesson page's layout, separators, fonts and exercise limits from the "Tolvane" section
 * of an ini file into LessonSettings. Two local helpers fix the section and turn the key names
 * into QStrings. readSlideSpeed reads one more value from the same section.
 */
#include "lessons/LessonSettings.h"

#include "app/IniFile.h"

#include <climits>

namespace {
const QString kSection = QStringLiteral("Tolvane");
}

void LessonSettings::LoadSettings(const IniFile& ini)
{
    // Every number is held to a range in which a page still lays out; a value
    // outside it (a typing slip, or 2147483647) gives the default.
    const auto integer = [&](const char* key, int def, int lowest, int highest) {
        return ini.readInteger(kSection, QString::fromLatin1(key), def, lowest, highest);
    };
    // The colour range is every 24-bit RGB value.
    constexpr int kColour = 0xFFFFFF;
    const auto text = [&](const char* key, const char* def) {
        return ini.readString(kSection, QString::fromLatin1(key), QString::fromLatin1(def));
    };

    StartLeft = integer("StartLeft", 20, 0, 2000);
    StartTop = integer("StartTop", 45, 0, 2000);
    LineSpace = integer("LineSpace", 10, 0, 200);
    WordSpace = integer("WordSpace", 5, 0, 200);
    ParaSpace = integer("ParaSpace", 15, 0, 500);
    SplitChar1 = text("SplitChar1", "_");
    // LineStyle is read over the whole int range and checked afterwards, so a value such as 9
    // leaves LineStyle as it was before the call instead of resetting it to a default.
    const int style = integer("LineStyle", 0, INT_MIN, INT_MAX);
    if (style >= 0 && style <= 6)
        LineStyle = style;
    SplitChar2 = text("SplitChar2", "blank");
    // The word "blank", in any case (for example "BLANK"), stands for a single space.
    if (SplitChar2.compare(QLatin1String("blank"), Qt::CaseInsensitive) == 0)
        SplitChar2 = QStringLiteral(" ");
    Ajuest = text("Ajuest", "Spell");
    FontName = text("FontName", "SimSun");
    FontSize = integer("FontSize", 12, 4, 96);
    FontColor = integer("FontColor", 0, 0, kColour);
    SpellFontName = text("SpellFontName", "SimSun");
    SpellFontSize = integer("SpellFontSize", 12, 4, 96);
    SpellFontColor = integer("SpellFontColor", 0, 0, kColour);
    EnglishFontName = text("EnglishFontName", "SimSun");
    EnglishFontSize = integer("EnglishFontSize", 12, 4, 96);
    EnglishFontColor = integer("EnglishFontColor", 0, 0, kColour);
    ExerciseTimes = integer("ExerciseTimes", 3, 1, 100);
    ExerciseWordsMin = integer("ExerciseWordsMin", 5, 1, 100);
    ExerciseWordsMax = integer("ExerciseWordsMax", 12, 1, 100);
    // Each bound is checked alone, then the pair together: a minimum of 20 with a maximum of 10
    // puts both back to 5 and 12.
    if (ExerciseWordsMin > ExerciseWordsMax) {
        ExerciseWordsMin = 5;
        ExerciseWordsMax = 12;
    }
}

bool LessonSettings::chineseDriven() const
{
    return Ajuest.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0;
}

int readSlideSpeed(const IniFile& ini)
{
    // Defaults to 1 and accepts values from -1 to 60000; anything outside that range gives the
    // default.
    return ini.readInteger(kSection, QStringLiteral("SlideSpeed"), 1, -1, 60000);
}

#include "lessons/LessonSettings.h"

#include "app/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Tolvane");
}

void LessonSettings::LoadSettings(const IniFile& ini)
{
    const auto integer = [&](const char* key, int def) {
        return ini.readInteger(kSection, QString::fromLatin1(key), def);
    };
    const auto text = [&](const char* key, const char* def) {
        return ini.readString(kSection, QString::fromLatin1(key), QString::fromLatin1(def));
    };

    StartLeft = integer("StartLeft", 20);
    StartTop = integer("StartTop", 45);
    LineSpace = integer("LineSpace", 10);
    WordSpace = integer("WordSpace", 5);
    ParaSpace = integer("ParaSpace", 15);
    SplitChar1 = text("SplitChar1", "_");
    const int style = integer("LineStyle", 0);
    if (style >= 0 && style <= 6)
        LineStyle = style;
    SplitChar2 = text("SplitChar2", "blank");
    if (SplitChar2.compare(QLatin1String("blank"), Qt::CaseInsensitive) == 0)
        SplitChar2 = QStringLiteral(" ");
    Ajuest = text("Ajuest", "Spell");
    FontName = text("FontName", "SimSun");
    FontSize = integer("FontSize", 12);
    FontColor = integer("FontColor", 0);
    SpellFontName = text("SpellFontName", "SimSun");
    SpellFontSize = integer("SpellFontSize", 12);
    SpellFontColor = integer("SpellFontColor", 0);
    EnglishFontName = text("EnglishFontName", "SimSun");
    EnglishFontSize = integer("EnglishFontSize", 12);
    EnglishFontColor = integer("EnglishFontColor", 0);
    ExerciseTimes = integer("ExerciseTimes", 3);
    ExerciseWordsMin = integer("ExerciseWordsMin", 5);
    ExerciseWordsMax = integer("ExerciseWordsMax", 12);
}

bool LessonSettings::chineseDriven() const
{
    return Ajuest.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0;
}

int readSlideSpeed(const IniFile& ini)
{
    return ini.readInteger(kSection, QStringLiteral("SlideSpeed"), 1);
}

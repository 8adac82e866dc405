#pragma once

#include <QString>

class IniFile;

// The layout, font and exercise settings of the lesson model. The members keep
// the names of the settings keys; the initial values are the model's own,
// which LoadSettings then overwrites from the settings file.
struct LessonSettings
{
    int StartTop = 0;
    int StartLeft = 0;
    int LineSpace = 10;
    int WordSpace = 10;
    QString SplitChar1 = QStringLiteral("_");
    QString SplitChar2 = QStringLiteral(" ");
    int ParaSpace = 20;
    int LineStyle = 2; // pen style of the rules, 0 to 6
    QString Ajuest = QStringLiteral("Spell");
    int FontSize = 0;
    QString FontName;
    int EnglishFontColor = 0; // colours are 0x00BBGGRR
    int FontColor = 0;
    int SpellFontColor = 0;
    int EnglishFontSize = 0;
    int SpellFontSize = 0;
    QString SpellFontName;
    QString EnglishFontName;
    int ExerciseTimes = 0;
    int ExerciseWordsMin = 0;
    int ExerciseWordsMax = 0;

    // Reads section [Tolvane]: every key is stored as read, except that a
    // LineStyle outside 0 to 6 keeps the current style and a SplitChar2 of
    // "blank" (any case) becomes one space.
    void LoadSettings(const IniFile& ini);

    // True when the Chinese row drives the arrangement of a line.
    bool chineseDriven() const;
};

// Minimum milliseconds between two steps of the splash picture strip.
int readSlideSpeed(const IniFile& ini);

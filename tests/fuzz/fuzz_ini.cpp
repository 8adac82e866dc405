// A settings file as a learner edits it: the reader, every setting the program
// takes from it, and a lesson page split and laid out with those settings.

#include "FuzzInput.h"

#include "app/IniFile.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"
#include "lessons/LineLayout.h"

namespace {

// Sizes as a font of pixelSize would give them, so that the font settings
// reach the layout as they do in the program.
QSize textSize(const QString& text, int pixelSize)
{
    return {int(text.size()) * pixelSize, pixelSize * 4 / 3};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const IniFile ini = IniFile::fromBytes(FuzzInput::bytes(data, size));
    LessonSettings settings;
    settings.LoadSettings(ini);
    (void)readSlideSpeed(ini);
    (void)ini.readInteger(QStringLiteral("SplashForm"), QStringLiteral("Width"), 640, 100, 4000);
    (void)ini.readString(QStringLiteral("Tolvane"), QStringLiteral("FontName"), QString());

    const LessonLine line =
        makeLessonLine(QStringLiteral("你好_老师_。"), QStringLiteral("nǐ hǎo lǎo shī 。"),
                       QStringLiteral("Hello, teacher."), settings);
    LineLayout::LineSizes sizes;
    for (const PinyinText::Token& token : line.tokens) {
        sizes.spell.append(textSize(token.caption, settings.SpellFontSize));
        sizes.chinese.append(textSize(token.chinese, settings.FontSize));
    }
    sizes.english = textSize(line.English, settings.EnglishFontSize);
    const LineLayout::Params params{settings.StartLeft, settings.LineSpace, settings.WordSpace,
                                    settings.ParaSpace, settings.chineseDriven()};
    (void)LineLayout::layoutLesson(params, settings.StartTop, {sizes, sizes, LineLayout::LineSizes()},
                                   640, 480);
    return 0;
}

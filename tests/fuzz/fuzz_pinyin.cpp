// A lesson line as the content database or a course author gives it: the word
// split, the Pinyin columns, the word detail, the builder's alignment check and
// the line's layout. The input is the Chinese, Pinyin and English texts and the
// two separators, one per line.

#include "FuzzInput.h"

#include "LineAlignment.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"
#include "lessons/LineDetail.h"
#include "lessons/LineLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList f = FuzzInput::fields(data, size, u'\n', 5);
    LessonSettings settings;
    if (!f[3].isNull())
        settings.SplitChar1 = f[3];
    if (!f[4].isNull())
        settings.SplitChar2 = f[4];
    const LessonLine line = makeLessonLine(f[0], f[1], f[2], settings);

    const auto spellText = [&line](int k) {
        return k >= 0 && k < line.tokens.size() ? line.tokens[k].caption : QString();
    };
    for (const LineDetail::Row& row : LineDetail::rows(line.Words, spellText))
        (void)row.key.size();
    for (const PinyinText::Token& token : line.tokens)
        (void)PinyinText::isAsciiMark(token.text);

    for (const auto erhua : {Alignment::Erhua::Joined, Alignment::Erhua::MayBeBare}) {
        const LineAlignment a = Alignment::align(f[0], f[1], erhua);
        for (int w = 0; w < a.words.size(); ++w)
            (void)Alignment::wordSpell(a, w);
        for (const LineToken& t : a.tokens)
            (void)t.name();
    }

    LineLayout::LineSizes sizes;
    for (const PinyinText::Token& token : line.tokens) {
        sizes.spell.append(QSize(int(token.caption.size()) * 8, 16));
        sizes.chinese.append(QSize(int(token.chinese.size()) * 16, 16));
    }
    sizes.english = QSize(int(line.English.size()) * 8, 16);
    (void)LineLayout::layoutLesson(LineLayout::Params(), 45, {sizes}, 640, 480);
    return 0;
}

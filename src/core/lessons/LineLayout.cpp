#include "lessons/LineLayout.h"

#include <algorithm>

namespace LineLayout {

int placeTools(QPoint origin, int wordSpace, QPoint (&tools)[ToolCount])
{
    int x = origin.x();
    for (int i = 0; i < ToolCount; ++i) {
        if (i == RecordTool)
            ++x; // one pixel between Replay and Record
        tools[i] = QPoint(x, origin.y());
        x += ButtonWidth;
    }
    return x + wordSpace;
}

LineGeometry arrangeLine(const Params& params, int top, const LineSizes& sizes, int& panelWidth)
{
    LineGeometry g;
    g.top = top;
    const qsizetype count = sizes.spell.size();
    int x = params.startLeft;
    int toolsEnd = 0;
    int spellEnd = 0;
    g.spell.resize(count);
    g.chinese.resize(sizes.chinese.size());

    for (qsizetype k = 0; k < count; ++k) {
        const QSize s = sizes.spell[k];
        const bool hasChinese = k < sizes.chinese.size();
        const QSize c = hasChinese ? sizes.chinese[k] : QSize();
        const int w = std::max(s.width(), c.width());
        g.spell[k] = QPoint(x + (w - s.width()) / 2, top);
        // The driving row's own height sets the Chinese row's top and the row height.
        const int drivingHeight = params.chineseDriven ? c.height() : s.height();
        if (hasChinese)
            g.chinese[k] = QPoint(x + (w - c.width()) / 2, top + drivingHeight + params.lineSpace);
        x += w + params.wordSpace;
        g.rowHeight = drivingHeight;

        if (k == count - 1 && hasChinese) {
            const QPoint cPos = g.chinese[k];
            const int drop = params.chineseDriven ? 0 : 3;
            toolsEnd = placeTools({cPos.x() + c.width() + params.wordSpace,
                                   cPos.y() + c.height() - ButtonHeight + drop},
                                  params.wordSpace, g.tools);
            spellEnd = g.spell[k].x() + s.width() + params.wordSpace;
        }
    }

    if (count == 0) {
        // No word columns (blank Pinyin): the tools stand where an empty
        // column would end its Chinese row, so they keep their place in the
        // page's rhythm.
        const int chineseTop = top + AssumedRowHeight + params.lineSpace;
        toolsEnd = placeTools({params.startLeft, chineseTop + AssumedRowHeight - ButtonHeight},
                              params.wordSpace, g.tools);
    }
    g.toolsEnd = toolsEnd;

    // The rules follow the row heights of the tokens before the last; a line
    // with a single token (or none) takes them from its one label, or the
    // assumed height, since all labels of a row share one font.
    if (count > 1) {
        g.spellHeight = sizes.spell[count - 2].height();
        g.chineseHeight = count - 2 < sizes.chinese.size() ? sizes.chinese[count - 2].height() : 0;
    } else if (count == 1) {
        g.spellHeight = sizes.spell[0].height();
        g.chineseHeight = sizes.chinese.isEmpty() ? 0 : sizes.chinese[0].height();
    } else {
        g.spellHeight = AssumedRowHeight;
        g.chineseHeight = AssumedRowHeight;
    }
    // The rows stack as the driving row places them: the Chinese row starts
    // one driving height and a line space below the top, the English row one
    // Chinese height and a line space below that. With Pinyin and Chinese of
    // one height this is twice the row height and a line space; with a larger
    // Chinese font it keeps the English and the rules clear of the characters.
    g.firstRowHeight = params.chineseDriven ? g.chineseHeight : g.spellHeight;
    if (count == 0)
        g.firstRowHeight = g.rowHeight;
    const int chineseTop = top + g.firstRowHeight + params.lineSpace;
    g.english = QPoint(params.startLeft, chineseTop + g.chineseHeight + params.lineSpace);

    g.neededWidth =
        std::max({toolsEnd, spellEnd, params.startLeft + sizes.english.width() + params.wordSpace});
    // The panel only ever widens, so that it holds the widest line.
    if (panelWidth < g.neededWidth)
        panelWidth = g.neededWidth + params.startLeft;

    g.rules = placeRules(params, top, g.firstRowHeight, g.chineseHeight, sizes.english.height(),
                         panelWidth);
    return g;
}

RuleGeometry placeRules(const Params& params, int top, int firstRowHeight, int chineseHeight,
                        int englishHeight, int panelWidth)
{
    RuleGeometry r;
    r.top[0] = top + firstRowHeight + 1;
    r.top[1] = r.top[0] + chineseHeight + params.lineSpace + 1;
    r.top[2] = r.top[1] + englishHeight + params.lineSpace + 2;
    r.left = params.startLeft;
    r.width = panelWidth - 2 * params.startLeft;
    r.bottom = r.top[2] + 2;
    return r;
}

LessonGeometry layoutLesson(const Params& params, int startTop, const QList<LineSizes>& lines,
                            int panelWidth, int panelHeight)
{
    LessonGeometry lesson;
    lesson.panelWidth = panelWidth;
    lesson.panelHeight = panelHeight;
    int top = startTop;
    for (const LineSizes& sizes : lines) {
        LineGeometry g = arrangeLine(params, top, sizes, lesson.panelWidth);
        lesson.panelHeight = g.rules.top[2] + PanelBottomMargin;
        top = g.rules.bottom + params.paraSpace;
        lesson.lines.append(std::move(g));
    }
    // Later lines may have widened the panel: stretch every line's rules to it.
    for (LineGeometry& g : lesson.lines)
        g.rules.width = lesson.panelWidth - 2 * params.startLeft;
    return lesson;
}

} // namespace LineLayout

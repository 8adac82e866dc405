#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

// Where the labels, tool buttons and rules of lesson lines go, computed from
// the measured sizes of their labels. The widgets measure, this decides, the
// widgets are placed.
namespace LineLayout {

constexpr int ButtonWidth = 18;
constexpr int ButtonHeight = 19;
constexpr int AssumedRowHeight = 24; // row height of a line without word columns
constexpr int ToolCount = 6;         // Listen, Add, Detail, Replay, Record, Compare
constexpr int PanelBottomMargin = 50;
// The tools' places in LineGeometry::tools, left to right.
enum ToolIndex { ListenTool, AddTool, DetailTool, ReplayTool, RecordTool, CompareTool };

struct Params
{
    int startLeft = 20;
    int lineSpace = 10;
    int wordSpace = 5;
    int paraSpace = 15;
    bool chineseDriven = false;
};

// The measured sizes of one line's labels.
struct LineSizes
{
    QList<QSize> spell;   // one Pinyin label per token
    QList<QSize> chinese; // one Chinese label per token
    QSize english;
};

struct RuleGeometry
{
    int top[3] = {0, 0, 0}; // under the Pinyin, Chinese and English rows
    int left = 0;
    int width = 0;
    int bottom = 0; // top of the third rule + 2
};

struct LineGeometry
{
    int top = 0;
    QList<QPoint> spell;
    QList<QPoint> chinese;
    QPoint tools[ToolCount];
    int toolsEnd = 0; // right edge of Compare + word space
    QPoint english;
    int rowHeight = AssumedRowHeight;
    int neededWidth = 0;
    int spellHeight = 0; // heights of the rows' labels
    int chineseHeight = 0;
    int firstRowHeight =
        0; // the Pinyin row's place: its own height, or the Chinese row's when that drives

    RuleGeometry rules;
};

// The tool buttons from left: Listen, Add, Detail and Replay side by side,
// Record one pixel further, Compare right after Record. Compare's place is
// kept whether or not it shows (it shows once the learner has recorded the
// line), so that recording moves nothing and the line's width stays.
// Returns Compare's right edge + wordSpace.
int placeTools(QPoint origin, int wordSpace, QPoint (&tools)[ToolCount]);

// Arranges one line at top on a panel of panelWidth; returns the geometry and
// widens panelWidth when the line needs more room.
LineGeometry arrangeLine(const Params& params, int top, const LineSizes& sizes, int& panelWidth);

// The three rules of a line under its rows, stretched to the panel. The first
// row takes firstRowHeight, the Chinese row chineseHeight.
RuleGeometry placeRules(const Params& params, int top, int firstRowHeight, int chineseHeight,
                        int englishHeight, int panelWidth);

struct LessonGeometry
{
    QList<LineGeometry> lines;
    int panelWidth = 0;
    int panelHeight = 0;
};

// Stacks the lines from startTop, each the previous line's bottom + paraSpace
// below it; the panel grows to the widest line and is 50 pixels taller than
// the last rule. Every line's rules span the final panel width.
LessonGeometry layoutLesson(const Params& params, int startTop, const QList<LineSizes>& lines,
                            int panelWidth, int panelHeight);

} // namespace LineLayout

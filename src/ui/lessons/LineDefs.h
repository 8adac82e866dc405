#pragma once

#include "lessons/LineLayout.h"

#include <functional>
#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class Lesson;
class MediaPlayer;
class QTimer;
class TLessons;
class TLine;
struct LessonLine;
struct LessonSettings;

// One of a line's tools. The line draws it and hit-tests the pointer for it;
// callers reach it by name, like a button: its hint, its tag (the state of
// Replay and Record), whether it is enabled, and a click.
class LineTool final
{
public:
    LineTool(TLine* line, const char* name, QString hint, int tag, int glyph);

    QString objectName() const { return m_name; }
    QString toolTip() const { return m_hint; }
    int tag() const { return m_tag; }
    bool isEnabled() const { return m_enabled; }
    // The two toggles are never shown; Compare only once the line is recorded.
    bool isVisible() const { return m_visible; }
    // Where it lies on the Text page (empty for the toggles); Compare's place
    // is kept while it is hidden.
    QRect geometry() const { return m_rect; }
    // The learner's click: nothing when disabled.
    void click();

    void setEnabled(bool enabled);

private:
    void setVisible(bool visible);

    friend class TLine;

    TLine* m_line;
    QString m_name;
    QString m_hint;
    int m_tag;
    int m_glyph;
    bool m_enabled = true;
    bool m_visible = true;
    QRect m_rect;
};

// One displayed line of a lesson: a row of word columns (Pinyin over the
// Chinese characters it covers), the English translation below, three rules
// under the rows and the line's tools after the last word. The line is one
// widget that paints all of it where the lesson layout placed it, and answers
// the pointer itself: a Pinyin syllable turns red under it and sounds when
// clicked (except the line's last), a tool shows its hint and acts.
class TLine final : public QWidget
{
    Q_OBJECT

public:
    TLine(TLessons* owner, int index, const LineLayout::LineGeometry& geometry,
          LineLayout::LineSizes sizes, int panelWidth, QWidget* panel);
    ~TLine() override;

    // The line's data (core) and its place in the lesson.
    const LessonLine& data() const;
    int index() const { return m_index; }
    const QString& Chinese() const;
    const QString& PlainChinese() const;
    const QString& Spell() const;
    const QString& English() const;
    const QStringList& Words() const;
    int StartPos() const;
    int EndPos() const;
    int Order() const;

    // Where the layout put the line's parts, in Text page coordinates.
    const LineLayout::LineGeometry& layout() const { return m_layout; }
    int Top() const { return m_layout.top; }
    int Bottom() const { return m_layout.rules.bottom; }
    int RowHeight() const { return m_layout.rowHeight; }
    int SpellCount() const;
    QRect spellRect(int k) const;
    QRect chineseRect(int k) const;
    QRect englishRect() const;
    QRect ruleRect(int i) const;
    int LineStyle() const;

    // The displayed Pinyin of word column index; empty outside the columns.
    QString SpellText(int index) const;
    // "Pinyin" for a punctuation column, whose Pinyin is never shown.
    QString spellHint(int index) const;
    bool isSpellShown(int index) const;
    bool isEnglishShown() const { return m_englishShown; }
    // The colours the parts are painted in now.
    QColor spellColor(int index) const;
    QColor chineseColor() const { return m_chineseColor; }
    QColor englishColor() const { return m_englishColor; }

    // Paints the Chinese, Pinyin and English red (true) or in their colours.
    void Highlight(bool chinese, bool spell, bool english);

    // The line the shadowing keys act on carries a marker in the left margin.
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    // The marker's place on the Text page.
    QRect markerRect() const;

    QTimer* ReplayTimer = nullptr;
    LineTool* const btnListen;
    LineTool* const btnSpellToggle;
    LineTool* const btnEnglishToggle;
    LineTool* const btnAddToMySentence;
    LineTool* const btnDetail;
    LineTool* const btnReplay;
    LineTool* const btnRecord;
    LineTool* const btnCompare;

    void ListenClick();
    void AddToMySentenceClick();
    void DetailClick();
    void ReplayClick();
    void RecordClick();
    void CompareClick();
    // Whether the learner's recording of this line is on disk (makes no folder).
    bool hasRecording() const;
    // Shows Compare when the line has a recording.
    void updateCompare();
    // The learner's recording of this line; its folders are made first.
    QString RecordFileName() const;

    // The line's recording ended without its Stop (another sound saved it, or
    // the device could not start): the tools return to idle.
    void recordingEnded();

    // The pointer over a Pinyin column (as the learner moving the mouse).
    void hoverSpell(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class LineTool;

    void toolClicked(LineTool* tool);
    void toggleClick(LineTool* tool);
    void setGlyph(LineTool* tool, int glyph);
    void repaintTool(const LineTool* tool);
    LineTool* toolAt(QPoint pagePos);
    int spellAt(QPoint pagePos) const;
    QPoint toPage(QPoint local) const { return local + QPoint(0, m_layout.top); }
    QRect toLocal(const QRect& page) const { return page.translated(0, -m_layout.top); }

    TLessons* m_owner;
    int m_index;
    LineLayout::LineGeometry m_layout;
    LineLayout::LineSizes m_sizes;
    LineTool m_tools[8];
    QList<QColor> m_spellColors;
    QColor m_chineseColor;
    QColor m_englishColor;
    bool m_spellShown = true;
    bool m_englishShown = true;
    bool m_current = false;
    int m_hoverSpell = -1;
    LineTool* m_hoverTool = nullptr;
    LineTool* m_pressedTool = nullptr;
};

// The open lesson as shown: the line widgets of the session's lesson, the
// settings they are drawn with, and the notifications through which lines ask
// for a range to be played, a line's detail to be shown, the progress window
// to advance and a line to be saved.
class TLessons final : public QObject
{
    Q_OBJECT

public:
    using PlayEvent = std::function<void(LineTool* sender, int startPos, int endPos, int order)>;
    using DetailEvent = std::function<void(LineTool* sender, TLine* line, const QString& chinese)>;
    using ProgressEvent = std::function<void(QObject* sender, int step)>;
    using AddEvent = std::function<void(TLine* line)>;
    using LineEvent = std::function<void(TLine* line)>;

    TLessons(Lesson& lesson, const LessonSettings& settings, MediaPlayer* player,
             QObject* parent = nullptr);
    ~TLessons() override;

    PlayEvent OnPlay;
    DetailEvent OnDetail;
    ProgressEvent OnProgress;
    AddEvent OnAddToMySentence;
    // Compare: the line's recording against its range of the lesson recording.
    LineEvent OnCompare;
    // The learner pressed the mouse on a line.
    LineEvent OnPress;

    Lesson& lesson() const { return m_lesson; }
    const LessonSettings& settings() const { return m_settings; }
    MediaPlayer* player() const { return m_player; }
    QString AudioFile() const;
    int LessonID() const;

    // Replaces the lines with the rows of a Contents query.
    void LoadLines(class DataSet& query);
    // Lays out every loaded line on the panel.
    void BuildLines(QWidget* panel);
    void Clear();
    // Shows Compare on the lines whose take is on disk: once the lesson's
    // folder number is known, which is read after the lines are built.
    void UpdateCompareTools();
    int LineCount() const { return int(m_lines.size()); }
    TLine* Lines(int index) const;
    void ToggleSpell();
    void ToggleEnglish();
    // Sets every line's Listen tool, and the Replay, Record and Compare tools
    // of every line but activeLine (all lines when it is null).
    void EnableTools(TLine* activeLine, bool enabled);

    // The line the shadowing keys act on (-1 without lines); a new page
    // starts at its first line.
    int currentLine() const { return m_current; }
    void setCurrentLine(int index);

    // The fonts and colours the lines are painted with.
    QFont spellFont() const { return m_spellFont; }
    QFont chineseFont() const { return m_chineseFont; }
    QFont englishFont() const { return m_englishFont; }

private:
    Lesson& m_lesson;
    const LessonSettings& m_settings;
    MediaPlayer* m_player;
    QList<TLine*> m_lines;
    int m_current = -1;
    QPointer<QWidget> m_panel;
    QFont m_spellFont;
    QFont m_chineseFont;
    QFont m_englishFont;
};

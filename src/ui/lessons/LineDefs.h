#pragma once

#include "lessons/LessonSettings.h"

#include <functional>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class DataSet;
class MediaPlayer;
class RuleShape;
class QTimer;
class QToolButton;
class QWidget;
class SpellLabel;
class TLessons;

// One displayed line of a lesson: a row of word columns (Pinyin over the
// Chinese characters it covers), the English translation below, three rules
// under the rows and the line's tools after the last word.
class TLine final : public QObject
{
    Q_OBJECT

public:
    explicit TLine(TLessons* owner);
    ~TLine() override;

    QTimer* ReplayTimer = nullptr;
    QString Chinese;
    QString Spell;
    QString English;
    QList<QLabel*> ChineseLabels;
    QList<SpellLabel*> SpellLabels;
    QPointer<QWidget> TextPanel;
    int StartLeft = 0;
    int Top = 0;
    RuleShape* Rules[3] = {nullptr, nullptr, nullptr};
    QLabel* EnglishLabel = nullptr;
    int LineStyle = 2;
    QString SplitChar1 = QStringLiteral("_");
    QString SplitChar2 = QStringLiteral(" ");
    int WordSpace = 10;
    int LineSpace = 10;
    int RowHeight = 0;
    QString Ajuest = QStringLiteral("Spell");
    int Bottom = 0;
    int Order = 0;
    int FontSize = 12;
    QString FontName = QStringLiteral("SimSun");
    QStringList Words;
    QString PlainChinese;
    int EndPos = 0;
    int StartPos = 0;
    TLessons* owner = nullptr;
    int SpellFontColor = 0;
    int SpellFontSize = 0;
    int FontColor = 0;
    int EnglishFontSize = 0;
    int EnglishFontColor = 0;
    QString SpellFontName;
    QString EnglishFontName;
    int SpellHeight = 0;
    int ChineseHeight = 0;
    int EnglishHeight = 0;
    QToolButton* btnListen = nullptr;
    QToolButton* btnSpellToggle = nullptr;
    QToolButton* btnEnglishToggle = nullptr;
    QToolButton* btnAddToMySentence = nullptr;
    QToolButton* btnDetail = nullptr;
    QToolButton* btnReplay = nullptr;
    QToolButton* btnRecord = nullptr;

    void SetPanel(QWidget* panel);
    void SetStartLeft(int left);
    void SetTop(int top);
    void SetLineStyle(int style);
    // Stores the text, PlainChinese and the Words split at SplitChar1.
    void SetChinese(const QString& text);
    void BuildLabels();
    // Places columns, tools and English label, widens the panel, places the rules.
    void Arrange();
    void PlaceRules();

    // The displayed Pinyin of word column index; empty outside the columns.
    QString SpellText(int index) const;
    // Paints the Chinese, Pinyin and English labels red (true) or black.
    void Highlight(bool chinese, bool spell, bool english);

    void ListenClick();
    void AddToMySentenceClick();
    void DetailClick();
    void ReplayClick();
    void RecordClick();
    // The learner's recording of this line; its folders are made first.
    QString RecordFileName() const;

private:
    QToolButton* makeButton(const char* name, const QString& hint, int tag);
    void toggleClick(QToolButton* button);
    void setToolGlyph(QToolButton* button, int which);
    void applyLineStyle();
};

// The open lesson: its lines, the settings they are drawn with, its recording
// and folder number, and the notifications through which lines ask the main
// window to play a range, show a line's detail and advance the progress window.
class TLessons final : public QObject, public LessonSettings
{
    Q_OBJECT

public:
    using PlayEvent = std::function<void(QObject* sender, int startPos, int endPos, int order)>;
    using DetailEvent = std::function<void(QObject* sender, TLine* line, const QString& chinese)>;
    using ProgressEvent = std::function<void(QObject* sender, int step)>;
    using AddEvent = std::function<void(TLine* line)>;

    explicit TLessons(QObject* parent = nullptr);
    ~TLessons() override;

    QStringList ChineseTexts;
    QList<TLine*> ChineseLines; // the line object of each ChineseTexts entry
    QStringList SpellTexts;
    QStringList EnglishTexts;
    QList<TLine*> LineList;
    QPointer<QWidget> TextPanel;
    PlayEvent OnPlay;
    QString AudioFile;
    DetailEvent OnDetail;
    ProgressEvent OnProgress;
    int LessonID = 0;
    // The player the Pinyin labels sound their syllables on.
    MediaPlayer* player = nullptr;
    // Opens the Add to My Sentences dialog for a line.
    AddEvent OnAddToMySentence;

    // Replaces the lines with the rows of a Contents query.
    void LoadLines(DataSet& query);
    // Lays out every loaded line on the panel.
    void BuildLines(QWidget* panel);
    void Clear();
    int LineCount() const { return int(LineList.size()); }
    TLine* Lines(int index) const;
    void ToggleSpell();
    void ToggleEnglish();
    // Sets every line's Listen tool, and the Replay and Record tools of every
    // line but activeLine (all lines when it is null).
    void EnableTools(TLine* activeLine, bool enabled);
};

// A Pinyin label: sounds its syllable when clicked and turns red under the
// pointer, except the line's last one, which only shows its text.
class SpellLabel final : public QLabel
{
    Q_OBJECT

public:
    SpellLabel(const QString& text, bool active, QWidget* parent);

    bool isActive() const { return m_active; }

signals:
    void clicked(const QString& syllable);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setTextColor(const QColor& color);

    bool m_active;
};

/*
 * TLessons turns the current Lesson into one TLine widget per line on a panel and keeps track of
 * which line is current. LoadLines drops the old widgets and reloads the lesson. BuildLines then
 * measures every token and English text with the configured fonts, passes the sizes to
 * LineLayout::layoutLesson, resizes the panel to the result and creates the lines in order.
 * BuildLines does nothing while lines exist, so a rebuild needs Clear or LoadLines first. The
 * remaining methods pass toggles, tool enabling and compare updates to every line.
 */
#include "app/Fonts.h"
#include "audio/MediaPlayer.h"
#include "content/DataSet.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"
#include "lessons/LineDefs.h"

#include <QFontMetrics>

namespace {

QSize textSize(const QFontMetrics& fm, const QString& text)
{
    // Width is the text's advance, while height is the font's full line height whatever the text,
    // so an empty caption still measures 0 by fm.height().
    return {fm.horizontalAdvance(text), fm.height()};
}

} // namespace

// ---- TLessons ---------------------------------------------------------------

TLessons::TLessons(Lesson& lesson, const LessonSettings& settings, MediaPlayer* player,
                   QObject* parent)
    : QObject(parent), m_lesson(lesson), m_settings(settings), m_player(player)
{
    // Another sound saved a line's take: that line's tools return to idle.
    if (player)
        connect(player, &MediaPlayer::recordingSaved, this, [this] {
            // Every line is told, but recordingEnded returns at once unless that line's Record
            // tool is in its recording state (tag 1).
            for (TLine* line : std::as_const(m_lines))
                line->recordingEnded();
        });
}

TLessons::~TLessons() = default;

QString TLessons::AudioFile() const
{
    return m_lesson.AudioFile;
}

int TLessons::LessonID() const
{
    return m_lesson.LessonID;
}

void TLessons::Clear()
{
    // A line may be the one handling the event that led here: it goes once
    // control is back in the event loop.
    for (TLine* line : std::as_const(m_lines)) {
        line->hide();
        // Hiding takes the line off screen now; deleteLater frees it only on return to the event
        // loop.
        line->deleteLater();
    }
    m_lines.clear();
    // -1 means no line is current; Lines(-1) returns null, so the next setCurrentLine has no line
    // to unmark.
    m_current = -1;
}

void TLessons::UpdateCompareTools()
{
    for (TLine* line : std::as_const(m_lines))
        line->updateCompare();
}

void TLessons::LoadLines(DataSet& query)
{
    // Old lines read their texts from m_lesson by index, so they are cleared before the lesson's
    // data changes.
    Clear();
    m_lesson.load(query, m_settings);
}

void TLessons::BuildLines(QWidget* panel)
{
    // The lines are built once per load.
    if (!m_lines.isEmpty())
        return;
    m_panel = panel;
    m_spellFont = pointFont(m_settings.SpellFontName, m_settings.SpellFontSize);
    m_chineseFont = pointFont(m_settings.FontName, m_settings.FontSize);
    m_englishFont = pointFont(m_settings.EnglishFontName, m_settings.EnglishFontSize);
    // These metrics come from the same fonts the lines later paint with, so measured boxes match
    // the drawn text.
    const QFontMetrics spell(m_spellFont);
    const QFontMetrics chinese(m_chineseFont);
    const QFontMetrics english(m_englishFont);

    QList<LineLayout::LineSizes> sizes;
    sizes.reserve(m_lesson.lineCount());
    for (const LessonLine& line : m_lesson.lines()) {
        LineLayout::LineSizes s;
        // Spell and Chinese sizes get one entry per token, in token order, so index k here is
        // index k in the layout and in TLine's rect lookups.
        for (const PinyinText::Token& token : line.tokens) {
            s.spell.append(textSize(spell, token.caption));
            s.chinese.append(textSize(chinese, token.chinese));
        }
        s.english = textSize(english, line.English);
        sizes.append(std::move(s));
    }
    const LineLayout::Params params{m_settings.StartLeft, m_settings.LineSpace,
                                    m_settings.WordSpace, m_settings.ParaSpace,
                                    m_settings.chineseDriven()};
    // The layout starts from the panel's present size and returns the size the panel must take to
    // hold every line.
    const LineLayout::LessonGeometry geometry = LineLayout::layoutLesson(
        params, m_settings.StartTop, sizes, panel->width(), panel->height());
    panel->resize(geometry.panelWidth, geometry.panelHeight);

    m_lines.reserve(geometry.lines.size());
    for (int i = 0; i < geometry.lines.size(); ++i) {
        // geometry.lines and sizes share the index i, so the layout must give one geometry for
        // each measured line.
        auto* line = new TLine(this, i, geometry.lines[i], sizes[i], geometry.panelWidth, panel);
        line->show();
        m_lines.append(line);
        // The callback is invoked once for each line built, always with the value 3.
        if (OnProgress)
            OnProgress(this, 3);
    }
    // With lines built, the first becomes current; with none, setCurrentLine leaves m_current at
    // -1.
    setCurrentLine(0);
}

void TLessons::setCurrentLine(int index)
{
    if (m_lines.isEmpty()) {
        m_current = -1;
        return;
    }
    // Out-of-range requests snap to an end: with 10 lines, 12 becomes 9 and -3 becomes 0.
    index = qBound(0, index, int(m_lines.size()) - 1);
    if (TLine* before = Lines(m_current))
        before->setCurrent(false);
    m_current = index;
    m_lines[index]->setCurrent(true);
}

TLine* TLessons::Lines(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines[index] : nullptr;
}

void TLessons::ToggleSpell()
{
    // Each line flips its own state through click(), so lines that differ before still differ
    // after, and a disabled toggle does not flip.
    for (TLine* line : std::as_const(m_lines))
        line->btnSpellToggle->click();
}

void TLessons::ToggleEnglish()
{
    for (TLine* line : std::as_const(m_lines))
        line->btnEnglishToggle->click();
}

void TLessons::EnableTools(TLine* activeLine, bool enabled)
{
    for (TLine* line : std::as_const(m_lines)) {
        // Listen follows enabled on every line, the active one included; the active line manages
        // its own Replay, Record and Compare.
        line->btnListen->setEnabled(enabled);
        if (line != activeLine) {
            line->btnReplay->setEnabled(enabled);
            line->btnRecord->setEnabled(enabled);
            line->btnCompare->setEnabled(enabled);
        }
    }
}

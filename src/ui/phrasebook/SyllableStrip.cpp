/*
 * Builds the clickable syllable strip. show frees the previous labels and makes one SyllableLabel
 * per pair that StripLayout::pair gives for the Pinyin and the characters. It sizes each label to
 * its text, then asks StripLayout::place for positions in rows within the panel's width, and shows
 * the labels there. Each label keeps the session's player and its hint, so a click plays that
 * syllable without going back through the strip.
 */
#include "phrasebook/SyllableStrip.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/Fonts.h"
#include "audio/Recorder.h"
#include "phrasebook/StripLayout.h"

#include <QMouseEvent>

SyllableLabel::SyllableLabel(const StripLayout::Syllable& syllable, MediaPlayer& player,
                             QWidget* panel)
    : QLabel(panel), m_player(player), m_hint(syllable.hint), m_caption(syllable.caption())
{
    // Two lines, the syllable over its characters. The accessible name puts them on one line and
    // is trimmed, so an empty half leaves no stray space.
    setText(syllable.spell + u'\n' + syllable.chinese);
    setAccessibleName((syllable.spell + u' ' + syllable.chinese).trimmed());
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void SyllableLabel::enterEvent(QEnterEvent* event)
{
    setTextColor(this, Qt::red);
    QLabel::enterEvent(event);
}

void SyllableLabel::leaveEvent(QEvent* event)
{
    setTextColor(this, Qt::black);
    QLabel::leaveEvent(event);
}

void SyllableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts only on a left-button release inside the label, so pressing and then dragging off it
    // plays nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        PlaySpell(m_player, m_hint);
}

namespace SyllableStrip {

void show(QList<QObject*>& labels, CourseSession& session, QWidget* panel, const QString& pinyin,
          int size, bool transparent, int top, int left, const QString& chinese)
{
    AppFrame::FreeObjects(labels);
    const LessonSettings& settings = session.settings();
    // A size of 0 falls back to the lesson's font size.
    const QFont font = pointFont(settings.FontName, size != 0 ? size : settings.FontSize);
    const QColor color = panel->palette().color(QPalette::WindowText);
    // Given, not inherited: under the program's style sheet a child's palette
    // is the application's, whatever its panel's.
    const QColor background = panel->palette().color(QPalette::Window);

    QList<SyllableLabel*> made;
    QList<QSize> sizes;
    for (const StripLayout::Syllable& syllable : StripLayout::pair(pinyin, chinese)) {
        auto* label = new SyllableLabel(syllable, session.MP(), panel);
        label->setObjectName(QStringLiteral("lblSyllable%1").arg(made.size()));
        label->setFont(font);
        setTextColor(label, color);
        label->setAutoFillBackground(!transparent);
        if (!transparent) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, background);
            label->setPalette(pal);
        }
        // Each label is sized to its text before placing, so the layout works from real sizes.
        label->adjustSize();
        made.append(label);
        sizes.append(label->size());
    }
    const QList<QPoint> positions = StripLayout::place(sizes, left, top, panel->width());
    for (qsizetype i = 0; i < made.size(); ++i) {
        made[i]->move(positions[i]);
        // Raised so the strip sits above the panel's other children.
        made[i]->raise();
        made[i]->show();
        labels.append(made[i]);
    }
}

} // namespace SyllableStrip

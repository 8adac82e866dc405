/*
 * Two clickable header labels that each emit clicked with themselves when a left-button release
 * ends inside them, or when click() is called directly. The page label also switches between an
 * active and an inactive look: one stored flag, read back by isActiveLook, decides its caption,
 * cursor and colours.
 */
#include "lessons/LessonLabels.h"

#include "app/Fonts.h"

#include <QMouseEvent>

LessonNumberLabel::LessonNumberLabel(int position, const QString& title, qint64 key) : m_key(key)
{
    // The tooltip holds the full hint, so hint() can return it later without parsing the caption,
    // which shows only the number.
    setToolTip(QStringLiteral("Lesson %1  ").arg(position) + title);
    setAccessibleDescription(QStringLiteral("Opens lesson %1").arg(position));
}

void LessonNumberLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release that ends inside the label counts, so pressing and then dragging off the
    // label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

PageLabel::PageLabel(const QString& hint, int tag, int left, QWidget* parent)
    : QLabel(parent), m_tag(tag)
{
    setToolTip(hint);
    setAccessibleDescription(QStringLiteral("Shows the %1 page").arg(hint));
    setGeometry(left, 88, 160, 25);
    setAlignment(Qt::AlignCenter);
    setFont(pixelFont(QStringLiteral("Verdana"), 13, true));
    // Every page label starts inactive; ShowLessonPage later makes exactly one of the three
    // active.
    setActiveLook(false);
}

void PageLabel::setActiveLook(bool active)
{
    // hint() reads the tooltip, not the caption, so calling either look again never stacks a
    // second ">>" onto the text.
    m_active = active;
    // Inactive: light grey, maroon, ">>" before the hint, hand cursor.
    // Active: grey, red, the hint alone, default cursor.
    setText(active ? hint() : QStringLiteral(">>") + hint());
    setCursor(active ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setStyleSheet(active ? QStringLiteral("QLabel { background: #c8c8c8; color: #ff0000;"
                                          " border: 1px solid #808080; border-radius: 5px; }")
                         : QStringLiteral("QLabel { background: #d9d9d9; color: #800000;"
                                          " border: 1px solid #808080; border-radius: 5px; }"));
}

void PageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

#include "lessons/ShadowingKeys.h"

#include "lessons/LineDefs.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Room kept between the current line and the scroll box's edges.
constexpr int kMargin = 10;

} // namespace

ShadowingKeys::ShadowingKeys(TLessons* lessons, QScrollArea* scrollBox, QWidget* textPage)
    : QObject(textPage), m_lessons(lessons), m_scrollBox(scrollBox), m_page(textPage)
{
    // A click on the page (a line, a margin) gives it the keys; Tab reaches it too.
    m_page->setFocusPolicy(Qt::StrongFocus);
    m_page->installEventFilter(this);
    m_scrollBox->installEventFilter(this);
}

bool ShadowingKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_page || watched == m_scrollBox)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key(), key->modifiers())) {
            key->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ShadowingKeys::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (!m_page->isVisible())
        return false;
    TLine* line = m_lessons->Lines(m_lessons->currentLine());
    if (!line)
        return false;
    switch (key) {
    case Qt::Key_Up:
        moveTo(line->index() - 1);
        return true;
    case Qt::Key_Down:
        moveTo(line->index() + 1);
        return true;
    case Qt::Key_Space:
        line->btnListen->click();
        return true;
    case Qt::Key_R:
        line->btnRecord->click();
        return true;
    case Qt::Key_P:
        line->btnReplay->click();
        return true;
    case Qt::Key_C:
        line->btnCompare->click();
        return true;
    default:
        return false;
    }
}

void ShadowingKeys::moveTo(int index)
{
    m_lessons->setCurrentLine(index);
    if (const TLine* line = m_lessons->Lines(m_lessons->currentLine()))
        showLine(line);
}

void ShadowingKeys::showLine(const TLine* line)
{
    // Only the vertical position moves: a wide page keeps its horizontal scroll.
    QScrollBar* bar = m_scrollBox->verticalScrollBar();
    const QPoint inContent = line->mapTo(m_scrollBox->widget(), QPoint(0, 0));
    // The first line brings the page's top row (Pinyin, English, Play All) back too.
    const int top = line->index() == 0 ? 0 : inContent.y() - kMargin;
    const int bottom = inContent.y() + line->height() + kMargin;
    const int view = m_scrollBox->viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + view)
        bar->setValue(qMin(top, bottom - view));
}

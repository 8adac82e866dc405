#include "app/ClickAccessible.h"

#include <QWidget>

ClickAccessible::ClickAccessible(QWidget* widget, QAccessible::Role role,
                                 std::function<void()> press, StateFn state)
    : QAccessibleWidget(widget, role), m_press(std::move(press)), m_state(std::move(state))
{
}

QString ClickAccessible::text(QAccessible::Text t) const
{
    QString s = QAccessibleWidget::text(t);
    // A label that only shows a number is known by its hint.
    if (s.isEmpty() && t == QAccessible::Name)
        s = widget()->toolTip();
    return s;
}

QAccessible::State ClickAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (m_state)
        m_state(s);
    return s;
}

QStringList ClickAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << pressAction();
}

void ClickAccessible::doAction(const QString& actionName)
{
    // The click may remove the widget (a navigation item rebuilt by its own
    // click): nothing of this interface is touched after it.
    if (actionName == pressAction() && widget()->isEnabled())
        m_press();
    else
        QAccessibleWidget::doAction(actionName);
}

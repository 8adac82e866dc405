#pragma once

#include <functional>
#include <QAccessibleWidget>

// What a screen reader or automation sees of a painted widget that acts on a
// click but is no Qt button (navigation items, caption bars, clickable
// labels): a role that says what it is, its name and description from the
// widget's accessible texts (or its tooltip), a press action that clicks it,
// and the extra states the owner adds (selected, expanded).
class ClickAccessible final : public QAccessibleWidget
{
public:
    using StateFn = std::function<void(QAccessible::State&)>;

    ClickAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> press,
                    StateFn state = {});

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    std::function<void()> m_press;
    StateFn m_state;
};

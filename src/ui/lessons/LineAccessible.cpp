#include "lessons/LineAccessible.h"

#include "lessons/LineDefs.h"

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QWindow>

namespace {

// One line tool. The tool is no QObject: the line it lives in guards it, and
// once the line is gone the interface is invalid and does nothing.
class ToolAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ToolAccessible(TLine* line, LineTool* tool) : m_line(line), m_tool(tool) {}

    bool isValid() const override { return !m_line.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_line ? m_line->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return m_line ? QAccessible::queryAccessibleInterface(m_line.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_line)
            return {};
        // Every line has the same tools: the description says whose they are.
        if (t == QAccessible::Name)
            return m_tool->toolTip();
        if (t == QAccessible::Description)
            return m_line->PlainChinese();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!m_line)
            return {};
        const QRect local = m_tool->geometry().translated(0, -m_line->Top());
        return {m_line->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_line) {
            s.invalid = true;
            return s;
        }
        s.disabled = !m_tool->isEnabled();
        // Compare is there for every line but hidden until it has a take.
        s.invisible = !m_line->isVisible() || !m_tool->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (m_line && actionName == pressAction())
            m_tool->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TLine> m_line;
    LineTool* m_tool;
};

class LineAccessible final : public QAccessibleWidget
{
public:
    explicit LineAccessible(TLine* line) : QAccessibleWidget(line, QAccessible::ListItem)
    {
        // The toggles behind the Pinyin and English check boxes are never
        // shown, so they are no controls of their own.
        for (LineTool* tool : {line->btnListen, line->btnAddToMySentence, line->btnDetail,
                               line->btnReplay, line->btnRecord, line->btnCompare}) {
            auto* child = new ToolAccessible(line, tool);
            QAccessible::registerAccessibleInterface(child);
            m_tools.append(child);
        }
    }

    // The cache deletes this interface with its line; the tools' interfaces go
    // with it.
    ~LineAccessible() override
    {
        for (QAccessibleInterface* child : std::as_const(m_tools))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(child));
    }

    TLine* line() const { return static_cast<TLine*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return line()->PlainChinese();
        if (t == QAccessible::Description) {
            // What the learner has chosen to see: a hidden Pinyin or English
            // is not read out either.
            QStringList parts;
            const QString pinyin = shownPinyin(*line());
            if (!pinyin.isEmpty())
                parts << pinyin;
            if (line()->isEnglishShown())
                parts << line()->English();
            return parts.join(u'\n');
        }
        return QAccessibleWidget::text(t);
    }

    // The line the shadowing keys act on is the selected item.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = line()->isCurrent();
        return s;
    }

    int childCount() const override { return int(m_tools.size()); }
    QAccessibleInterface* child(int index) const override { return m_tools.value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(m_tools.indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QAccessibleInterface* child : m_tools) {
            if (!child->state().invisible && child->rect().contains(x, y))
                return child;
        }
        return nullptr;
    }

private:
    QList<QAccessibleInterface*> m_tools;
};

QAccessibleInterface* lineAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TLine"))
        return new LineAccessible(static_cast<TLine*>(object));
    return nullptr;
}

} // namespace

void installLineAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(lineAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QString shownPinyin(const TLine& line)
{
    QStringList syllables;
    for (int k = 0; k < line.SpellCount(); ++k) {
        if (line.isSpellShown(k))
            syllables << line.SpellText(k);
    }
    return syllables.join(u' ');
}

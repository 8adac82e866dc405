/*
 * Builds the left navigation bar from three widget classes whose clicks travel upward as signals.
 * GroupBar stacks NavGroups in a vertical layout, and each NavGroup holds a caption bar above a
 * scroll area of NavItems that is hidden while closed. A release on a caption bar reaches
 * NavGroup::clickCaption, which emits captionReleased; GroupBar then closes the other groups and
 * toggles the clicked one, and each openChanged resets the layout stretches. A NavItem click
 * reaches NavGroup::select, which keeps at most one item of that group selected. A shared
 * accessibility factory presents both kinds of click target to screen readers.
 */
#include "app/GroupBar.h"

#include "app/ClickAccessible.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Heights in pixels: the caption bar is fixed at 24, and each item's size hint asks for 20.
constexpr int kCaptionHeight = 24;
constexpr int kItemHeight = 20;
// The bullet starts at x 12 and is 6 wide, leaving a gap of 6 before the text at x 24.
constexpr int kBulletLeft = 12;
constexpr int kTextLeft = 24;

QFont captionFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

// The 6 × 6 bullet of the items.
void drawBullet(QPainter& p, int x, int cy, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // cy is the vertical centre, so the square spans cy - 3 to cy + 3.
    p.drawRect(x, cy - 3, 6, 6);
}

// A screen reader's view of the navigation: each group's caption bar a
// button that opens and closes the group (named by its caption), each item a
// list item that is pressed as it is clicked.
QAccessibleInterface* navigationAccessible(const QString& className, QObject* object)
{
    // Qt asks the factory for every object by class name. Each static_cast holds only because the
    // name is matched first, and because a NavCaptionBar is always created with its NavGroup as
    // parent. Returning nullptr leaves every other class to Qt's own interfaces.
    if (className == QLatin1String("NavItem")) {
        auto* item = static_cast<NavItem*>(object);
        return new ClickAccessible(item, QAccessible::ListItem, [item] { item->click(); },
                                   [item](QAccessible::State& s) {
                                       s.selectable = true;
                                       s.selected = item->isSelected();
                                   });
    }
    if (className == QLatin1String("NavCaptionBar")) {
        auto* group = static_cast<NavGroup*>(object->parent());
        return new ClickAccessible(static_cast<QWidget*>(object), QAccessible::Button,
                                   [group] { group->clickCaption(); },
                                   [group](QAccessible::State& s) {
                                       s.expandable = true;
                                       s.expanded = group->isOpen();
                                       s.collapsed = !group->isOpen();
                                   });
    }
    return nullptr;
}

void installNavigationAccessible()
{
    // The static's initialiser runs the lambda once per process, so the factory is installed a
    // single time however many items and groups are built.
    static const bool installed = [] {
        QAccessible::installFactory(navigationAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// ---- NavItem ----------------------------------------------------------------

NavItem::NavItem(const QString& caption, const QString& key, int tag, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_key(key), m_tag(tag)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    installNavigationAccessible();
    setAccessibleName(caption);
    setAccessibleDescription(QStringLiteral("Opens ") + caption);
}

QSize NavItem::sizeHint() const
{
    // The width is the text start, plus the caption's width in the item's font, plus 6 spare
    // pixels on the right.
    return {kTextLeft + fontMetrics().horizontalAdvance(m_caption) + 6, kItemHeight};
}

void NavItem::setSelected(bool selected)
{
    // The item repaints only on a real change, because select() sets every item of the group and
    // would otherwise repaint them all.
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

void NavItem::click()
{
    emit clicked(this);
}

void NavItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_selected) {
        // Pale blue framed in the captions' navy: plain to see on the grey bar.
        const QRect r = rect().adjusted(4, 1, -5, -2);
        p.fillRect(r, selectedFill());
        p.setPen(QColor(0x0a, 0x24, 0x6a));
        p.drawRect(r);
    }
    drawBullet(p, kBulletLeft, height() / 2, QColor(0, 64, 160));
    // A hovered caption is drawn red and underlined, like a link.
    p.setPen(m_hover ? QColor(Qt::red) : QColor(Qt::black));
    QFont f = font();
    f.setUnderline(m_hover);
    p.setFont(f);
    // This is the same width that isElided measures against (width minus 24 minus 2), so the
    // full-caption hint appears exactly when elidedText shortens the caption.
    const QRect textRect(kTextLeft, 0, width() - kTextLeft - 2, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QFontMetrics(f).elidedText(m_caption, Qt::ElideRight, textRect.width()));
}

QColor NavItem::selectedFill()
{
    return {200, 218, 244};
}

bool NavItem::isElided() const
{
    return fontMetrics().horizontalAdvance(m_caption) > width() - kTextLeft - 2;
}

bool NavItem::event(QEvent* event)
{
    // A caption cut short by the bar's width is read in full as a hint.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), m_caption, this);
        else
            QToolTip::hideText();
        // Returning true for every tooltip event, including those that only hide, keeps QWidget
        // from showing any toolTip property instead.
        return true;
    }
    return QWidget::event(event);
}

void NavItem::mouseReleaseEvent(QMouseEvent* event)
{
    // The click fires only if the release lands inside the item, so a press dragged off the item
    // does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void NavItem::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void NavItem::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

// ---- NavGroup ---------------------------------------------------------------

// The caption bar of a group (its own class, so that a screen reader's view
// of it can be told from a plain widget's).
class NavCaptionBar final : public QWidget
{
    Q_OBJECT

public:
    // The group is both the bar's parent and the target of its clicks and of its accessible
    // action.
    NavCaptionBar(NavGroup* group, const QString& caption)
        : QWidget(group), m_group(group), m_caption(caption)
    {
        setFixedHeight(kCaptionHeight);
        setCursor(Qt::PointingHandCursor);
        setFont(captionFont());
        setAccessibleName(caption);
        setAccessibleDescription(QStringLiteral("Opens or closes ") + caption);
        // The classic highlight navy: the captions stay readable on the light bar.
        m_color = QColor(0x0a, 0x24, 0x6a);
    }

    NavGroup* m_group;
    QString m_caption;
    QColor m_color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A light caption (the lessons group's white) sits on a deep blue bar,
        // the others on a light one, so every caption reads clearly.
        const bool light = m_color.lightness() > 200;
        // The gradient runs from the bottom (stop 0) up to the top (stop 1).
        QLinearGradient g(0, height(), 0, 0);
        g.setColorAt(0, light ? QColor(0x1f, 0x4e, 0x9c) : QColor(0x9d, 0xbd, 0xe8));
        g.setColorAt(1, light ? QColor(0x5a, 0x8c, 0xdc) : QColor(0xf4, 0xf8, 0xfd));
        p.setBrush(g);
        p.setPen(QColor(0, 255, 255));
        // The half-pixel inset keeps the antialiased one-pixel cyan outline inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setFont(font());
        p.setPen(m_color);
        // The right margin of 20 leaves room for the marker, whose centre sits 12 pixels from the
        // right edge.
        p.drawText(rect().adjusted(8, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
        const QColor marker = light ? QColor(Qt::white) : QColor(0x0a, 0x24, 0x6a);
        // After a caption click, only the clicked group keeps its marker, because
        // GroupBar::captionReleased turns it off on all the others.
        if (m_group->hasCaptionImage()) {
            // Open marker: a chevron pointing down when open, right when closed.
            const QPointF c(width() - 12, height() / 2.0);
            QPolygonF tri =
                m_group->isOpen()
                    ? QPolygonF({c + QPointF(-4, -2), c + QPointF(4, -2), c + QPointF(0, 3)})
                    : QPolygonF({c + QPointF(-2, -4), c + QPointF(-2, 4), c + QPointF(3, 0)});
            p.setPen(Qt::NoPen);
            p.setBrush(marker);
            p.drawPolygon(tri);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_group->clickCaption();
    }
};

NavGroup::NavGroup(const QString& objectName, const QString& caption, QWidget* parent)
    : QFrame(parent)
{
    installNavigationAccessible();
    setObjectName(objectName);
    setAccessibleName(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4); // group border 8
    layout->setSpacing(2);
    m_captionBar = new NavCaptionBar(this, caption);
    layout->addWidget(m_captionBar);

    m_itemArea = new QScrollArea(this);
    m_itemArea->setFrameShape(QFrame::NoFrame);
    m_itemArea->setWidgetResizable(true);
    m_itemArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The transparent viewport and inner widget let the bar's gradient show through behind the
    // items.
    m_itemArea->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    m_itemLayout = new QVBoxLayout(inner);
    m_itemLayout->setContentsMargins(0, 2, 0, 2);
    m_itemLayout->setSpacing(0);
    // The trailing stretch keeps the items packed at the top, and addItem always inserts in front
    // of it.
    m_itemLayout->addStretch(1);
    m_itemArea->setWidget(inner);
    // Groups start closed with their items hidden, in step with m_open being false.
    m_itemArea->setVisible(false);
    layout->addWidget(m_itemArea, 1);
}

QString NavGroup::caption() const
{
    return m_captionBar->m_caption;
}

void NavGroup::clickCaption()
{
    emit captionReleased(this);
}

QWidget* NavGroup::captionBar() const
{
    return m_captionBar;
}

void NavGroup::setCaptionColor(const QColor& color)
{
    m_captionBar->m_color = color;
    m_captionBar->update();
}

void NavGroup::setOpen(bool open)
{
    // The early return keeps a repeated call from emitting openChanged, or opened, a second time.
    if (m_open == open)
        return;
    m_open = open;
    m_itemArea->setVisible(open);
    // The caption bar is repainted so its chevron turns to match the new state.
    m_captionBar->update();
    emit openChanged(open);
    if (open)
        emit opened(this);
}

void NavGroup::setCaptionImage(bool shown)
{
    m_captionImage = shown;
    m_captionBar->update();
}

NavItem* NavGroup::addItem(const QString& caption, const QString& key, int tag)
{
    auto* item = new NavItem(caption, key, tag, this);
    item->setFont(font());
    // count() - 1 is the stretch's index, so each item goes just before it. Example: with two
    // items and the stretch, count is 3 and the new item is inserted at index 2.
    m_itemLayout->insertWidget(m_itemLayout->count() - 1, item);
    m_items.append(item);
    // Through this connection every click on an item also makes it the group's single selected
    // item.
    connect(item, &NavItem::clicked, this, &NavGroup::select);
    return item;
}

void NavGroup::clearItems()
{
    // One of the items may be the one whose click led here: each goes once
    // control is back in the event loop.
    for (NavItem* item : std::as_const(m_items)) {
        m_itemLayout->removeWidget(item);
        item->hide();
        // Each item leaves the layout and is hidden at once, so the group shows the change before
        // the deferred deletion happens.
        item->deleteLater();
    }
    m_items.clear();
}

void NavGroup::removeItem(NavItem* item)
{
    // An item that is not in this group is left untouched.
    if (!m_items.removeOne(item))
        return;
    m_itemLayout->removeWidget(item);
    item->hide();
    item->deleteLater();
}

NavItem* NavGroup::selectedItem() const
{
    for (NavItem* item : m_items) {
        if (item->isSelected())
            return item;
    }
    return nullptr;
}

// Passing nullptr, or an item from another group, leaves no item of this group selected.
void NavGroup::select(NavItem* item)
{
    for (NavItem* i : std::as_const(m_items))
        i->setSelected(i == item);
}

// ---- GroupBar ---------------------------------------------------------------

GroupBar::GroupBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rgbLeft"));
    setAccessibleName(QStringLiteral("Navigation"));
    // The ID selector limits the border and gradient to the bar itself, so its child widgets do
    // not inherit them.
    setStyleSheet(QStringLiteral(
        "#rgbLeft { border: 1px solid #00ffff;"
        " background: qlineargradient(x1:0, y1:1, x2:0, y2:0, stop:0 #a6caf0, stop:1 #f4f9ff); }"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    // This stretch stays the last item of the layout; updateStretch relies on that.
    m_layout->addStretch(1);
}

NavGroup* GroupBar::addGroup(const QString& objectName, const QString& caption)
{
    auto* group = new NavGroup(objectName, caption, this);
    // Groups are inserted before the trailing stretch, so layout index i is group i.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    connect(group, &NavGroup::captionReleased, this, &GroupBar::captionReleased);
    connect(group, &NavGroup::openChanged, this, &GroupBar::updateStretch);
    connect(group, &NavGroup::opened, this, &GroupBar::groupOpened);
    return group;
}

NavGroup* GroupBar::openGroup() const
{
    for (NavGroup* g : m_groups) {
        if (g->isOpen())
            return g;
    }
    return nullptr;
}

void GroupBar::openGroupAt(int index)
{
    // value() returns nullptr for an index out of range, so a bad index does nothing.
    NavGroup* target = group(index);
    if (!target)
        return;
    // The other groups are closed first, so when the target opens and opened fires, it is the only
    // open group.
    for (NavGroup* g : std::as_const(m_groups)) {
        if (g != target)
            g->setOpen(false);
    }
    target->setOpen(true);
}

void GroupBar::captionReleased(NavGroup* clicked)
{
    // The other groups lose their marker and close. Toggling the clicked group means a second
    // click on an open group closes it, leaving no group open.
    for (NavGroup* g : std::as_const(m_groups)) {
        if (g != clicked) {
            g->setCaptionImage(false);
            g->setOpen(false);
        }
    }
    // The clicked group keeps its marker even when this click closes it.
    clicked->setCaptionImage(true);
    clicked->setOpen(!clicked->isOpen());
}

void GroupBar::updateStretch()
{
    // The open group takes the free height; with none open the trailing
    // stretch keeps the captions at the top.
    bool anyOpen = false;
    for (int i = 0; i < m_groups.size(); ++i) {
        // Example: with three groups and the second open, the stretches are 0, 1 and 0, and the
        // trailing stretch gets 0.
        m_layout->setStretch(i, m_groups[i]->isOpen() ? 1 : 0);
        anyOpen = anyOpen || m_groups[i]->isOpen();
    }
    m_layout->setStretch(m_layout->count() - 1, anyOpen ? 0 : 1);
}

#include "GroupBar.moc"

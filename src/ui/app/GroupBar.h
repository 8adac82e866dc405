#pragma once

#include <QFrame>
#include <QList>

class QScrollArea;
class QVBoxLayout;
class NavCaptionBar;
class NavGroup;

// One entry of a navigation group. Items built from data carry a caption (shown),
// a key (the catalog name, page address or category they stand for) and a tag
// that selects the reaction of the shared click handler.
class NavItem final : public QWidget
{
    Q_OBJECT

public:
    NavItem(const QString& caption, const QString& key, int tag, QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }
    const QString& key() const { return m_key; }
    int tag() const { return m_tag; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Runs the item's click handler, as a mouse click does.
    void click();
    // Whether the caption is cut short at the item's width (then its hint is
    // the whole caption).
    bool isElided() const;
    static QColor selectedFill();

    QSize sizeHint() const override;

signals:
    void clicked(NavItem* item);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_caption;
    QString m_key;
    int m_tag = 0;
    bool m_selected = false;
    bool m_hover = false;
};

// A collapsible group of the navigation bar: a caption bar that opens and
// closes it, and its items below.
class NavGroup final : public QFrame
{
    Q_OBJECT

public:
    NavGroup(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaptionColor(const QColor& color);

    bool isOpen() const { return m_open; }
    // Opening a closed group emits opened(); closing emits nothing.
    void setOpen(bool open);

    NavItem* addItem(const QString& caption, const QString& key = QString(), int tag = 0);
    void clearItems();
    // Removes one item; it goes once control is back in the event loop.
    void removeItem(NavItem* item);
    const QList<NavItem*>& items() const { return m_items; }
    NavItem* selectedItem() const;
    void select(NavItem* item);

    // Whether the caption shows the group's image (the open marker).
    bool hasCaptionImage() const { return m_captionImage; }
    void setCaptionImage(bool shown);

    QWidget* captionBar() const;
    // Acts as a click on the caption bar (the bar opens or closes the group).
    void clickCaption();

signals:
    void opened(NavGroup* group);
    void openChanged(bool open);
    // The mouse was released on the caption bar.
    void captionReleased(NavGroup* group);

private:
    NavCaptionBar* m_captionBar = nullptr;
    QScrollArea* m_itemArea = nullptr;
    QVBoxLayout* m_itemLayout = nullptr;
    QList<NavItem*> m_items;
    bool m_open = false;
    bool m_captionImage = true;
};

// The navigation bar: groups stacked top to bottom, one of them open at a time.
class GroupBar final : public QFrame
{
    Q_OBJECT

public:
    explicit GroupBar(QWidget* parent = nullptr);

    NavGroup* addGroup(const QString& objectName, const QString& caption);
    NavGroup* group(int index) const { return m_groups.value(index); }
    const QList<NavGroup*>& groups() const { return m_groups; }
    NavGroup* openGroup() const;

    // Opens the group (closing the others); its open event runs.
    void openGroupAt(int index);

signals:
    void groupOpened(NavGroup* group);

private:
    void captionReleased(NavGroup* group);
    void updateStretch();

    QVBoxLayout* m_layout = nullptr;
    QList<NavGroup*> m_groups;
};

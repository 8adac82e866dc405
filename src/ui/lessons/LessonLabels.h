#pragma once

#include <QLabel>

// A numbered lesson label of the open catalog: caption its position, hint
// "Lesson " + position + two spaces + title, tag the lesson key.
class LessonNumberLabel final : public QLabel
{
    Q_OBJECT

public:
    LessonNumberLabel(int position, const QString& title, qint64 key);

    qint64 tag() const { return m_key; }
    QString hint() const { return toolTip(); }
    void click() { emit clicked(this); }

signals:
    void clicked(LessonNumberLabel* label);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qint64 m_key;
};

// A page label of the lesson header (Text, Language Points, Exercise).
class PageLabel final : public QLabel
{
    Q_OBJECT

public:
    PageLabel(const QString& hint, int tag, int left, QWidget* parent);

    int tag() const { return m_tag; }
    QString hint() const { return toolTip(); }
    void setActiveLook(bool active);
    bool isActiveLook() const { return m_active; }
    void click() { emit clicked(this); }

signals:
    void clicked(PageLabel* label);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag;
    bool m_active = false;
};

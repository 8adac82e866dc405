#pragma once

#include <QTabBar>

// The row of letter tabs over the phrase and vocabulary lists: 18 pixels
// high, the current tab's caption bold and red beside the 6 × 6 marker, the
// others blue. The marker moves when the tab is left (moveMarker), before the
// list of the new letter loads.
class LetterTabs final : public QTabBar
{
    Q_OBJECT

public:
    LetterTabs(const QStringList& letters, QWidget* parent);

    static constexpr int TabHeight = 18;
    static constexpr int MarkerSize = 6;

    // The tab that carries the marker.
    int markedTab() const { return m_marked; }
    void moveMarker(int index);
    // The colour a tab's caption is painted in.
    QColor captionColor(int index) const;
    bool isCaptionBold(int index) const { return index == currentIndex(); }

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;

private:
    int m_marked = 0;
};

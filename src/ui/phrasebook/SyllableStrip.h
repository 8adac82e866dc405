#pragma once

#include <QLabel>
#include <QList>

class CourseSession;
class MediaPlayer;
namespace StripLayout {
struct Syllable;
}

// One label of a syllable strip: a syllable over its characters. It turns red
// under the pointer and plays its syllable when clicked.
class SyllableLabel final : public QLabel
{
    Q_OBJECT

public:
    SyllableLabel(const StripLayout::Syllable& syllable, MediaPlayer& player, QWidget* panel);

    // The syllable it plays, as stored.
    QString hint() const { return m_hint; }
    // Its two lines joined by a line feed and a carriage return.
    QString caption() const { return m_caption; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MediaPlayer& m_player;
    QString m_hint;
    QString m_caption;
};

namespace SyllableStrip {

// Builds the window's one strip on panel: frees every label in labels (the
// strip before, on whatever panel), then makes a label per syllable of pinyin
// over the characters of chinese, in rows from (left, top), and keeps them in
// labels in that order. Font: the lesson font at size points (0: the lesson
// size); transparent labels show the panel through.
void show(QList<QObject*>& labels, CourseSession& session, QWidget* panel, const QString& pinyin,
          int size, bool transparent, int top, int left, const QString& chinese);

} // namespace SyllableStrip

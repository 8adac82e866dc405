#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The small borderless box with a progress bar shown over the main window
// while a lesson is opened. One instance lives for the whole run; it is shown,
// advanced and hidden inside one handler and repaints itself at once, since no
// events are processed while the lesson loads.
class TfrmProcess final : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmProcess(QWidget* mainWindow);

    // Shows the window centred on the main window; the bar starts at 0 when the
    // window was hidden and keeps its value when it is already visible.
    void showProgress();
    void hideProgress();
    // Adds step to the bar (at most 100) and repaints at once.
    void AdvanceProgress(int step);

    int value() const;

private:
    QWidget* m_mainWindow;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
};

#include "app/Progress.h"

#include <QLabel>
#include <QProgressBar>

TfrmProcess::TfrmProcess(QWidget* mainWindow)
    : QWidget(mainWindow, mainWindow ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint)
    , m_mainWindow(mainWindow)
{
    // Over the main window, it is drawn with the main window's pixels: a
    // window of its own would be mapped by the display only after the handler
    // that shows it returns, so the learner would see an empty frame.
    hide();
    setObjectName(QStringLiteral("frmProcess"));
    setWindowTitle(QStringLiteral("Wait please!"));
    setFixedSize(385, 74);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("#frmProcess { background: #f0f0f0; border: 1px solid #808080; }"));

    m_label = new QLabel(QStringLiteral("Processing... "), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(8, 16, 369, 14);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("RzProgressBar1"));
    m_bar->setGeometry(8, 32, 369, 25);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setAlignment(Qt::AlignCenter);
    m_bar->setFormat(QStringLiteral("%p%"));
    m_bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #7f9db9; border-radius: 4px; background: white;"
        " color: blue; text-align: center; }"
        "QProgressBar::chunk { background: #3c78dc; border-radius: 3px; }"));
}

void TfrmProcess::showProgress()
{
    if (isVisible())
        return;
    m_bar->setValue(0);
    if (m_mainWindow)
        move(m_mainWindow->rect().center() - QPoint(width() / 2, height() / 2));
    raise();
    show();
    repaint();
}

void TfrmProcess::hideProgress()
{
    hide();
}

void TfrmProcess::AdvanceProgress(int step)
{
    m_bar->setValue(qMin(100, m_bar->value() + step));
    if (isVisible())
        repaint();
}

int TfrmProcess::value() const
{
    return m_bar->value();
}

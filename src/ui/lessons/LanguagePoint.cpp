#include "lessons/LanguagePoint.h"

#include "app/Fonts.h"

#include <QLabel>
#include <QPlainTextEdit>

TfrmLP::TfrmLP(QWidget* parent) : QFrame(parent)
{
    setFixedHeight(FrameHeight);
    resize(443, FrameHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    RzPanel2 = new QWidget(this);
    RzPanel2->setObjectName(QStringLiteral("RzPanel2"));
    RzPanel2->setStyleSheet(
        QStringLiteral("#RzPanel2 { background: #d4d0c8; border-radius: 6px; }"));
    RzPanel1 = new QWidget(this);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setStyleSheet(QStringLiteral(
        "#RzPanel1 { background: white; border: 1px solid #0000ff; border-radius: 6px; }"));

    const QFont font = pixelFont(QStringLiteral("SimSun"), 13);
    Label1 = new QLabel(RzPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 21, 13);
    Label1->setFont(pixelFont(QStringLiteral("Tahoma"), 11, true));
    Label2 = new QLabel(RzPanel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(font);
    Label2->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    Memo1 = new QPlainTextEdit(RzPanel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(font);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(QStringLiteral("background: white;"));
}

void TfrmLP::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The card and its contents stretch with the frame's width.
    const int grow = width() - 443;
    RzPanel2->setGeometry(8, 7, 427 + grow, 97);
    RzPanel1->setGeometry(4, 4, 428 + grow, 97);
    Label2->setGeometry(32, 8, 385 + grow, 17);
    Memo1->setGeometry(32, 24, 385 + grow, 65);
}

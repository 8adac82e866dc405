/*
 * Builds a language-point card: a grey shadow panel behind a blue-bordered white panel holding a
 * small label, a bold title and a read-only explanation box. layoutFor computes every rectangle
 * from the frame's width and the explanation's wrapped text; resizeEvent applies them and fitTo
 * sets the frame height they need, so the card grows downward with its text instead of scrolling.
 */
#include "lessons/LanguagePoint.h"

#include "app/Fonts.h"

#include <QLabel>
#include <QPlainTextEdit>

TfrmLP::TfrmLP(QWidget* parent) : QFrame(parent)
{
    // The frame starts at FrameHeight until fitTo measures its text.
    setFixedHeight(FrameHeight);
    resize(443, FrameHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Created before RzPanel1, so the shadow lies beneath the card, offset 4 right and 3 down by
    // layoutFor.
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
    // The card grows to its text (fitTo), so the box never scrolls.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(QStringLiteral("background: white;"));
}

TfrmLP::Geometry TfrmLP::layoutFor(int width) const
{
    Geometry g;
    // grow is how much wider than the 443-pixel design the frame is, and every width below adds
    // it. Example: width 543 gives a text width of 485, a shadow of 527 and a card of 528.
    const int grow = width - 443;
    // The title's line holds its descenders; the explanation is as tall as
    // its wrapped text.
    const int titleHeight = qMax(17, Label2->fontMetrics().height() + 2);
    const int memoWidth = 385 + grow;
    const int margin = int(Memo1->document()->documentMargin());
    // The 1 << 20 height leaves the wrap unbounded downward; subtracting both document margins and
    // 4 pixels gives the width the text actually wraps in.
    const QRect text = Memo1->fontMetrics().boundingRect(
        QRect(0, 0, qMax(1, memoWidth - 2 * margin - 4), 1 << 20),
        Qt::TextWordWrap | Qt::TextWrapAnywhere, Memo1->toPlainText());
    const int memoHeight = qMax(65, text.height() + 2 * margin + 4);
    g.title = QRect(32, 6, memoWidth, titleHeight);
    g.memo = QRect(32, g.title.bottom() + 2, memoWidth, memoHeight);
    // With the smallest title (17) and memo (65), the title ends at 22 and the memo runs from 24
    // to 88, so the card is exactly 97 and the frame keeps FrameHeight; taller text adds its
    // excess to the frame.
    const int cardHeight = qMax(97, g.memo.bottom() + 1 + 8);
    g.shadow = QRect(8, 7, 427 + grow, cardHeight);
    g.card = QRect(4, 4, 428 + grow, cardHeight);
    g.frameHeight = cardHeight + FrameHeight - 97;
    return g;
}

int TfrmLP::fitTo(int width)
{
    const Geometry g = layoutFor(width);
    // The fixed height changes before resize, or the resize would stay held at the old fixed
    // height; resizeEvent then places the contents for the new size.
    setFixedHeight(g.frameHeight);
    resize(width, g.frameHeight);
    return g.frameHeight;
}

void TfrmLP::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The card and its contents stretch with the frame's width.
    const Geometry g = layoutFor(width());
    RzPanel2->setGeometry(g.shadow);
    RzPanel1->setGeometry(g.card);
    Label2->setGeometry(g.title);
    Memo1->setGeometry(g.memo);
}

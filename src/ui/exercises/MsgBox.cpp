/*
 * Builds the exercise feedback dialog at fixed positions; the two thumb pictures and the button
 * glyphs are painted in code. ShowExerciseResult shows one picture, sets the message and runs the
 * box modally. Each time the box is shown, FormShow reads Image1 to choose the title, the buttons,
 * the default button and the sound. Every button closes the box with its ExerciseReply value, and
 * the result is mapped back to a reply, with any other result becoming None. wantsAnotherExercise
 * wraps that cycle with a fixed message for each outcome.
 */
#include "exercises/MsgBox.h"

#include "app/DialogService.h"
#include "app/Fonts.h"
#include "audio/FeedbackSound.h"
#include "content/CoursePaths.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

using Reply = AppFrame::ExerciseReply;

// A 16 × 16 glyph on a transparent background: a green tick for yes, and a red circle crossed by a
// diagonal for no.
QIcon buttonGlyph(bool yes)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (yes) {
        p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(4.6, 11.4), QPointF(11.4, 4.6));
    }
    return QIcon(pm);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left,
                    const QIcon& glyph, Reply reply, QDialog* box)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString(caption).remove(u'&'));
    // All buttons share top 64 and size 75 × 22 and differ only in left. Yes (107) and No (211)
    // sit side by side; OK at 160 spans 160 to 235, near the middle of the 393-wide box.
    b->setGeometry(left, 64, 75, 22);
    b->setIcon(glyph);
    // With auto-default off, focus does not move the default; only the default that FormShow sets
    // answers Enter.
    b->setAutoDefault(false);
    // The reply's integer value becomes the dialog's result; ShowExerciseResult converts it back.
    QObject::connect(b, &QPushButton::clicked, box, [box, reply] { box->done(int(reply)); });
    return b;
}

QLabel* picture(QWidget* parent, const char* name, bool up)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setAccessibleName(up ? QStringLiteral("Right") : QStringLiteral("Wrong"));
    image->setGeometry(8, 16, 32, 32);
    image->setPixmap(thumbPicture(up));
    // Both pictures start hidden; ShowExerciseResult shows exactly one of them.
    image->hide();
    return image;
}

} // namespace

QPixmap thumbPicture(bool up)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn as a thumb up; the thumb down is its mirror image, cuff still left.
    if (!up) {
        // Translating by 32 and scaling y by -1 maps y to 32 − y, so the thumb tip at 2.5 lands at
        // 29.5. x is untouched, so the cuff stays on the left.
        p.translate(0, 32);
        p.scale(1, -1);
    }
    const QColor skin(0xf6, 0xc8, 0x8e);
    const QPen outline(QColor(0x80, 0x50, 0x20), 1.2);

    p.setPen(outline);
    p.setBrush(skin);
    QPainterPath thumb;
    thumb.moveTo(10.5, 17);
    thumb.lineTo(11.5, 6.5);
    thumb.quadTo(12, 2.5, 15, 2.5);
    thumb.quadTo(18, 2.5, 18, 6.5);
    thumb.lineTo(18, 16);
    p.drawPath(thumb);
    // The rounded rectangle is the fist; the three lines drawn on it at 17.5, 21.5 and 25.5 are
    // finger creases.
    p.drawRoundedRect(QRectF(9.5, 13.5, 17, 16), 4, 4);
    p.setPen(QPen(QColor(0xb8, 0x80, 0x48), 1));
    for (double y : {17.5, 21.5, 25.5})
        p.drawLine(QPointF(17, y), QPointF(25.5, y));

    p.setPen(outline);
    // Only the cuff colour differs between the two pictures: green for up, red for down.
    p.setBrush(up ? QColor(0x2a, 0x8a, 0x3a) : QColor(0xc0, 0x38, 0x2b));
    p.drawRoundedRect(QRectF(2.5, 14.5, 7, 15), 1.5, 1.5);
    return pm;
}

TfrmMsgBox::TfrmMsgBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(QStringLiteral("Congratulations"));
    setFixedSize(393, 96);
    setFont(pointFont(QStringLiteral("MS Sans Serif"), 8));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(48, 16, 337, 33);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = picture(this, "Image1", true);
    Image2 = picture(this, "Image2", false);

    btnYes =
        button(this, "btnYes", QStringLiteral("&Yes"), 107, buttonGlyph(true), Reply::Yes, this);
    btnNo = button(this, "btnNo", QStringLiteral("&No"), 211, buttonGlyph(false), Reply::No, this);
    btnOK = button(this, "btnOK", QStringLiteral("OK"), 160, buttonGlyph(true), Reply::OK, this);
    move(361, 286);
}

void TfrmMsgBox::FormShow()
{
    // Image1 is hidden-or-not while the box itself is still hidden.
    const bool right = !Image1->isHidden();
    // The accessible name follows the title, so a screen reader announces the outcome.
    setWindowTitle(right ? QStringLiteral("Congratulations") : QStringLiteral("Sorry"));
    setAccessibleName(windowTitle());
    btnYes->setVisible(right);
    btnNo->setVisible(right);
    // Exactly one set of buttons shows: Yes and No after a right answer, OK alone after a wrong
    // one.
    btnOK->setVisible(!right);
    (right ? btnYes : btnOK)->setDefault(true);
    (right ? btnYes : btnOK)->setFocus();
    // The sound plays on every showing, after the buttons have been arranged.
    FeedbackSound::play(
        CoursePaths::join(right ? QStringLiteral("Right.wav") : QStringLiteral("Wrong.wav")));
}

void TfrmMsgBox::showEvent(QShowEvent* event)
{
    // FormShow runs before the base show handling, so buttons and title are in place before the
    // first paint.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmMsgBox::reject()
{
    // A hidden OK means Yes and No are showing, so Escape counts as No; otherwise it counts as OK.
    done(int(btnOK->isHidden() ? Reply::No : Reply::OK));
}

AppFrame::ExerciseReply ShowExerciseResult(TfrmMsgBox& box, bool isRight, const QString& message)
{
    box.Image1->setVisible(isRight);
    box.Image2->setVisible(!isRight);
    box.Label1->setText(message);
    const int result = dialogs().runDialog(box);
    switch (Reply(result)) {
    case Reply::Yes:
    case Reply::No:
    case Reply::OK:
        return Reply(result);
    // Any result other than the three button values, such as a plain rejection code, becomes None.
    default:
        return Reply::None;
    }
}

bool wantsAnotherExercise(AppFrame& frame, bool isRight)
{
    // After a wrong answer, the reply to the OK box is ignored and no new exercise is made.
    if (!isRight) {
        frame.ShowExerciseResult(false, QStringLiteral("Sorry, please check it again."));
        return false;
    }
    // Only Yes returns true; No or None returns false.
    return frame.ShowExerciseResult(
               true, QStringLiteral("Congratulations, do you want another exercise?")) ==
           Reply::Yes;
}

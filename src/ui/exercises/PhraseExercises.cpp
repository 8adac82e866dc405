/*
 * Lays out two phrase exercises at fixed pixel positions inside a scroll area: fill in the blank,
 * and play a sound and find the word. Each has four choice buttons and a Next Exercise button. A
 * Make method draws a question from the session's tblSLang through PhraseChoice::makeQuestion. It
 * stores the right button's index in the label's "tag" property and the audio number in the play
 * button's "tag". A choice click compares the button's tag with the stored index and passes the
 * result to wantsAnotherExercise, which draws a new question after Yes. An event filter turns a
 * choice red while the pointer is over it.
 */
#include "exercises/PhraseExercises.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "audio/Recorder.h"
#include "content/CoursePaths.h"
#include "exercises/Choices.h"
#include "exercises/MsgBox.h"
#include "exercises/PhraseChoice.h"
#include "exercises/WordExercise.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The cream fill both exercise panels share.
const QColor kCream(255, 251, 240);

QPushButton* pushButton(const char* name, const QString& text, int top, QWidget* panel)
{
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(text);
    // Push buttons sit in the right column at x 704, 91 wide; only top differs from one to
    // another.
    b->setGeometry(704, top, 91, 25);
    b->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    return b;
}

// Shows an exercise's question: the right answer on button c, the
// distractors on the others in their fixed order.
void showChoices(std::array<ChoiceButton*, 4>& buttons, const PhraseChoice::Question& q)
{
    // The right answer's button gets q.answer as its tag, the same index that the Make methods
    // store on the label, so the click comparison matches for that button.
    buttons[size_t(q.answer)]->setChoice(q.target, QString(), q.answer);
    // distractorButtons gives the three remaining button indexes, and distractor i goes to button
    // others[i].
    const std::array<int, 3> others = Choices::distractorButtons(q.answer);
    for (size_t i = 0; i < others.size(); ++i)
        buttons[size_t(others[i])]->setChoice(q.distractors[i], QString(), Choices::DistractorTag);
}

void blankChoices(std::array<ChoiceButton*, 4>& buttons)
{
    // Empty text with the distractor tag, which is the state used when no question could be drawn.
    for (ChoiceButton* b : buttons)
        b->setChoice(QString(), QString(), Choices::DistractorTag);
}

} // namespace

PhraseExercises::PhraseExercises(CourseSession& session, AppFrame& frame, QWidget* parent)
    : QScrollArea(parent), m_session(session), m_frame(frame)
{
    setObjectName(QStringLiteral("ScrollBox2"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // White window colour for the scroll area, and below for its content, so the space around the
    // cream panels is white.
    setBackgroundRole(QPalette::Window);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ScrollBox2Content"));
    content->setAutoFillBackground(true);
    content->setPalette(pal);
    // 16 margin + 801 panel + 16 gives 833 wide; the second panel's top 262 + its height 219 + 16
    // gives 497 tall. The content is not resizable, so scroll bars appear when the view is
    // smaller.
    content->resize(16 + 801 + 16, 262 + 219 + 16);

    rzpnlSlangExercise1 = exercisePanel("rzpnlSlangExercise1", 16, 233, content);
    lblExercise1Title =
        titleLabel("lblExercise1Title", QStringLiteral("Fill in the blank with the proper word:"),
                   rzpnlSlangExercise1);
    lblExercise1 = new QLabel(rzpnlSlangExercise1);
    lblExercise1->setObjectName(QStringLiteral("lblExercise1"));
    lblExercise1->setAccessibleName(QStringLiteral("Sentence with a blank"));
    lblExercise1->setGeometry(72, 56, 625, 57);
    lblExercise1->setFont(pixelFont(QStringLiteral("SimSun"), 16));
    lblExercise1->setWordWrap(true);
    lblExercise1->setTextFormat(Qt::PlainText);
    // The tag is 0 until the first question sets the answer index.
    lblExercise1->setProperty("tag", 0);
    setTextColor(lblExercise1, Qt::black);
    sbExercixe1Play = playButton("sbExercixe1Play", rzpnlSlangExercise1);
    connect(sbExercixe1Play, &QToolButton::clicked, this,
            [this] { guarded([this] { sbExercixe1PlayClick(); }); });
    // These buttons are named rbExercise31 to rbExercise34 by choiceButtons.
    rbExercise3 = choiceButtons(3, 152, rzpnlSlangExercise1);
    for (ChoiceButton* b : rbExercise3)
        connect(b, &ChoiceButton::clicked, this,
                [this, b] { guarded([this, b] { rbExercise31Click(b); }); });
    btnNextExercise1 =
        pushButton("btnNextExercise1", QStringLiteral("Next Exercise"), 56, rzpnlSlangExercise1);
    connect(btnNextExercise1, &QPushButton::clicked, this,
            [this] { guarded([this] { MakePhraseExercise1(); }); });

    rzpnlSlangExercise2 = exercisePanel("rzpnlSlangExercise2", 262, 219, content);
    lblExercise2Title = titleLabel("lblExercise2Title",
                                   QStringLiteral("Play the sound and find the matching word:"),
                                   rzpnlSlangExercise2);
    sbExercise2Play = playButton("sbExercise2Play", rzpnlSlangExercise2);
    connect(sbExercise2Play, &QToolButton::clicked, this,
            [this] { guarded([this] { sbExercise2PlayClick(); }); });
    lblExercise2T = new QLabel(rzpnlSlangExercise2);
    lblExercise2T->setObjectName(QStringLiteral("lblExercise2T"));
    lblExercise2T->setAccessibleName(QStringLiteral("Pinyin of the phrase"));
    lblExercise2T->setGeometry(72, 56, 625, 57);
    lblExercise2T->setTextFormat(Qt::PlainText);
    lblExercise2T->setProperty("tag", 0);
    setTextColor(lblExercise2T, Qt::black);
    lblExercise2T->hide();
    // These are named rbExercise41 to rbExercise44.
    rbExercise4 = choiceButtons(4, 144, rzpnlSlangExercise2);
    for (ChoiceButton* b : rbExercise4)
        connect(b, &ChoiceButton::clicked, this,
                [this, b] { guarded([this, b] { rbExercise44Click(b); }); });
    btnNextExercise2 =
        pushButton("btnNextExercise2", QStringLiteral("Next Exercise"), 56, rzpnlSlangExercise2);
    connect(btnNextExercise2, &QPushButton::clicked, this,
            [this] { guarded([this] { MakePhraseExercise2(); }); });
    Button1 = pushButton("Button1", QStringLiteral("Help"), 88, rzpnlSlangExercise2);
    // Help only reveals the Pinyin label that MakePhraseExercise2 hides.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The content is set only after all its children exist; it keeps the size given above.
    setWidget(content);
}

QFrame* PhraseExercises::exercisePanel(const char* name, int top, int height, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(16, top, 801, height);
    // The selector is scoped to the frame's own object name. QLabel derives from QFrame, so an
    // unscoped QFrame rule would also give the labels a border and background.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid #b0b0b0; "
                                    "border-radius: 8px; }")
                         .arg(QString::fromLatin1(name), kCream.name()));
    return f;
}

QLabel* PhraseExercises::titleLabel(const char* name, const QString& text, QWidget* panel)
{
    auto* l = new QLabel(text, panel);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(text);
    l->setGeometry(8, 8, 785, 41);
    l->setFont(pixelFont(QStringLiteral("Arial"), 21));
    // A translucent background lets the cream panel show behind the title.
    l->setAttribute(Qt::WA_TranslucentBackground);
    setTextColor(l, Qt::black);
    return l;
}

QToolButton* PhraseExercises::playButton(const char* name, QWidget* panel)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QStringLiteral("Listen."));
    b->setAccessibleName(QStringLiteral("Listen."));
    b->setGeometry(8, 56, 57, 57);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QIcon icon;
    // The listen glyph's state 0, scaled to 32 × 32, is used for the Normal mode only.
    icon.addPixmap(Glyphs::state(glyphs().GlyphListen, 0).scaled(32, 32), QIcon::Normal);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    // The tag is empty until a question stores its audio number.
    b->setProperty("tag", QString());
    return b;
}

std::array<ChoiceButton*, 4> PhraseExercises::choiceButtons(int exercise, int top, QWidget* panel)
{
    // Left edges of the four choices; the first is 177 wide and the others 185.
    static constexpr int lefts[] = {24, 208, 400, 592};
    std::array<ChoiceButton*, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        auto* b = new ChoiceButton(i + 1, panel);
        b->setObjectName(QStringLiteral("rbExercise%1%2").arg(exercise).arg(i + 1));
        b->setGeometry(lefts[i], top, i == 0 ? 177 : 185, 49);
        b->setFont(pixelFont(QStringLiteral("SimSun"), 16));
        setTextColor(b, Qt::black);
        // The filter is what drives the hover colour in eventFilter.
        b->installEventFilter(this);
        b->setChoice(QString(), QString(), Choices::DistractorTag);
        buttons[size_t(i)] = b;
    }
    return buttons;
}

bool PhraseExercises::eventFilter(QObject* watched, QEvent* event)
{
    // A choice turns red under the pointer and black again after it.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // Only choice buttons are recoloured; other watched objects pass through unchanged.
        if (auto* b = qobject_cast<ChoiceButton*>(watched))
            setTextColor(b, event->type() == QEvent::Enter ? QColor(Qt::red) : QColor(Qt::black));
    }
    // The base result is returned, so enter and leave still reach the button.
    return QScrollArea::eventFilter(watched, event);
}

void PhraseExercises::MakePhraseExercise1()
{
    const auto q =
        PhraseChoice::makeQuestion(m_session.Conn(), m_session.tblSLang(), m_session.random());
    // With no question, the sentence, sound and choices are blanked and the method returns early.
    if (!q) {
        lblExercise1->clear();
        sbExercixe1Play->setEnabled(false);
        blankChoices(rbExercise3);
        return;
    }
    lblExercise1->setText(q->sentence);
    lblExercise1->setProperty("tag", q->answer);
    sbExercixe1Play->setProperty("tag", q->number);
    // Play is enabled only when the example's audio file exists.
    sbExercixe1Play->setEnabled(CoursePaths::exists(CoursePaths::phraseExampleAudio(q->number)));
    showChoices(rbExercise3, *q);
}

void PhraseExercises::MakePhraseExercise2()
{
    // The title is reset on every question.
    lblExercise2Title->setText(QStringLiteral("Play the sound and find the matching word:"));
    const auto q =
        PhraseChoice::makeQuestion(m_session.Conn(), m_session.tblSLang(), m_session.random());
    // The Pinyin is hidden again for each new question until Help is pressed.
    lblExercise2T->hide();
    if (!q) {
        lblExercise2T->clear();
        sbExercise2Play->setEnabled(false);
        blankChoices(rbExercise4);
        return;
    }
    lblExercise2T->setText(q->pinyin);
    // The tooltip on the hidden label holds the target phrase.
    lblExercise2T->setToolTip(q->target);
    lblExercise2T->setProperty("tag", q->answer);
    // The Pinyin font is read from the settings for each question, so a changed font applies from
    // the next question on.
    lblExercise2T->setFont(pixelFont(m_session.settings().SpellFontName, 24));
    sbExercise2Play->setProperty("tag", q->number);
    sbExercise2Play->setEnabled(CoursePaths::exists(CoursePaths::phraseAudio(q->number)));
    showChoices(rbExercise4, *q);
}

void PhraseExercises::rbExercise31Click(ChoiceButton* button)
{
    // If the question's answer was 2, button index 2 was given tag 2 in showChoices, so clicking
    // it counts as right.
    const bool right = button->tag() == lblExercise1->property("tag").toInt();
    if (wantsAnotherExercise(m_frame, right))
        MakePhraseExercise1();
}

void PhraseExercises::rbExercise44Click(ChoiceButton* button)
{
    const bool right = button->tag() == lblExercise2T->property("tag").toInt();
    if (wantsAnotherExercise(m_frame, right))
        MakePhraseExercise2();
}

void PhraseExercises::sbExercixe1PlayClick()
{
    // The audio number stored by MakePhraseExercise1 is read back as a string to build the
    // example's file path.
    const QString number = sbExercixe1Play->property("tag").toString();
    PlayFile(m_session.MP(), CoursePaths::join(CoursePaths::phraseExampleAudio(number)));
}

void PhraseExercises::sbExercise2PlayClick()
{
    const QString number = sbExercise2Play->property("tag").toString();
    // Same as above, but using the phrase's own audio rather than its example's.
    PlayFile(m_session.MP(), CoursePaths::join(CoursePaths::phraseAudio(number)));
}

void PhraseExercises::Button1Click()
{
    // The label keeps the current question's Pinyin until the next question hides it again.
    lblExercise2T->show();
}

/*
 * Builds the lesson panel's widgets and runs the lesson flow. ShowCatalog reads a catalog's
 * lessons, makes one number label per row and selects the first. SelectLesson stops Play All,
 * restyles the labels, loads the lesson and asks for its exercises. LoadLesson builds the Text
 * page's lines, then LoadLessonDef sets the lesson's recording, picture and language points. The
 * three pages share one origin inside the scroll box's content widget, and FitScrollBox sizes that
 * content to whichever page is showing. Every signal handler runs inside guarded, and the TLessons
 * callbacks are routed to the frame, the detail panel and the dialogs.
 */
#include "lessons/LessonPanel.h"

#include "app/AppFrame.h"
#include "app/ClickAccessible.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "app/Memory.h"
#include "app/Progress.h"
#include "audio/MediaPlayer.h"
#include "content/CoursePaths.h"
#include "content/Picture.h"
#include "content/Statements.h"
#include "exercises/SentenceExercise.h"
#include "exercises/WordExercise.h"
#include "lessons/LanguagePoint.h"
#include "lessons/LineCompare.h"
#include "lessons/LineDefs.h"
#include "lessons/LineDetailPanel.h"
#include "lessons/ShadowingKeys.h"
#include "mysentences/AddToMySentence.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Number labels lie in one row at y 64 from x 20, each 15 pixels wide with 5 between, so label n
// (counted from 1) sits at x = 20 + (n - 1) * 20; for example, the third label sits at x 60.
constexpr int kNumberTop = 64;
constexpr int kNumberWidth = 15;
constexpr int kNumberGap = 5;
constexpr int kFirstNumberLeft = 20;
// Width of the Text and Language Points pages; the Exercise page is one pixel wider, at 821.
constexpr int kTextPageWidth = 820;
// The top-left corner shared by all three pages inside the scroll box's content.
const QPoint kPageOrigin(10, 10);

// Makes a hidden, scaled picture label that covers the panel's current rect and is lowered beneath
// its siblings; LoadLessonDef later sizes it to its parent again and shows it only when the lesson
// has a picture.
QLabel* backgroundPicture(QWidget* panel, const char* name)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setScaledContents(true);
    label->setGeometry(panel->rect());
    label->lower();
    label->hide();
    return label;
}

// Makes a flat 23x22 button in the Text page's top row at y 8. Its "tag" property starts at 0; for
// sbPlayAll, playAllStarted reads that property as the Play All state.
QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& hint, int left, const QIcon& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAccessibleName(caption);
    b->setAccessibleDescription(hint);
    b->setAutoRaise(true);
    b->setGeometry(left, 8, 23, 22);
    b->setIcon(icon);
    b->setProperty("tag", 0);
    return b;
}

// Draws, on a transparent 16-pixel pixmap, a green play triangle, or two pause bars when pause is
// true.
QIcon playIcon(bool pause)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x80, 0x30));
    if (pause) {
        p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
        p.drawRect(QRectF(9, 2.5, 3.5, 11));
    } else {
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(4, 14), QPointF(14, 8)}));
    }
    return QIcon(pm);
}

// The header's clickable labels as a screen reader sees them: a lesson number
// a button named by its hint ("Lesson 2  Numbers"), a page label a page tab,
// selected while its page shows.
QAccessibleInterface* labelAccessible(const QString& className, QObject* object)
{
    // The factory is asked by class name; the static_cast relies on that name matching. Any other
    // class gets null, so Qt falls back to its other interfaces for it.
    if (className == QLatin1String("LessonNumberLabel")) {
        auto* label = static_cast<LessonNumberLabel*>(object);
        return new ClickAccessible(label, QAccessible::Button, [label] { label->click(); });
    }
    if (className == QLatin1String("PageLabel")) {
        auto* label = static_cast<PageLabel*>(object);
        return new ClickAccessible(label, QAccessible::PageTab, [label] { label->click(); },
                                   [label](QAccessible::State& s) {
                                       s.selectable = true;
                                       s.selected = label->isActiveLook();
                                   });
    }
    return nullptr;
}

} // namespace

// ---- panel ------------------------------------------------------------------

LessonPanel::LessonPanel(CourseSession& session, AppFrame& frame, QWidget* parent)
    : QWidget(parent), m_session(session), m_frame(frame)
{
    setObjectName(QStringLiteral("pnlLesson"));
    // The static initialiser installs the factory only once per process, however many panels are
    // built.
    static const bool labelsAccessible = [] {
        QAccessible::installFactory(labelAccessible);
        return true;
    }();
    Q_UNUSED(labelsAccessible);
    m_lessons = new TLessons(session.lesson(), session.settings(), &session.MP(), this);

    Panel3 = filledPanel(this, "Panel3", Qt::white);
    lblCatalog = new QLabel(Panel3);
    lblCatalog->setObjectName(QStringLiteral("lblCatalog"));
    lblCatalog->setFont(pixelFont(QStringLiteral("Times New Roman"), 29, true));
    setTextColor(lblCatalog, QColor(128, 0, 0));
    lblCatalog->setGeometry(20, 6, 780, 36);
    lblLessonTitle = new QLabel(Panel3);
    lblLessonTitle->setObjectName(QStringLiteral("lblLessonTitle"));
    lblLessonTitle->setFont(pixelFont(QStringLiteral("SimSun"), 16, true));
    lblLessonTitle->setGeometry(20, 42, 780, 20);

    // The tags 0, 2 and 3 are the cases ShowLessonPage switches on. The left edges 20, 188 and 356
    // step by 168: each 160-pixel label plus an 8-pixel gap.
    rzlblText = new PageLabel(QStringLiteral("Text"), 0, 20, Panel3);
    rzlblText->setObjectName(QStringLiteral("rzlblText"));
    rzlblLanguagePoints = new PageLabel(QStringLiteral("Language Points"), 2, 188, Panel3);
    rzlblLanguagePoints->setObjectName(QStringLiteral("rzlblLanguagePoints"));
    rzlblExercise = new PageLabel(QStringLiteral("Exercise"), 3, 356, Panel3);
    rzlblExercise->setObjectName(QStringLiteral("rzlblExercise"));
    for (PageLabel* label : {rzlblText, rzlblLanguagePoints, rzlblExercise})
        connect(label, &PageLabel::clicked, this,
                [this](PageLabel* l) { guarded([&] { ShowLessonPage(l); }); });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Not widget-resizable: FitScrollBox sets the content's size itself for each page.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    pageArea = new QWidget;
    pageArea->setObjectName(QStringLiteral("ScrollBox1Content"));
    ScrollBox1->setWidget(pageArea);
    // The pages lie on the window's sky blue.
    QPalette sky = ScrollBox1->viewport()->palette();
    sky.setColor(QPalette::Window, QColor(166, 202, 240));
    ScrollBox1->viewport()->setPalette(sky);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    pageArea->setPalette(sky);
    pageArea->setAutoFillBackground(true);

    // Black frame placed 3 pixels down and right of the visible page, so its edge shows as a drop
    // shadow. It is shown only for the Text page.
    shpBG = new QFrame(pageArea);
    shpBG->setObjectName(QStringLiteral("shpBG"));
    shpBG->setAutoFillBackground(true);
    QPalette black = shpBG->palette();
    black.setColor(QPalette::Window, Qt::black);
    shpBG->setPalette(black);

    pnlLessons = filledPanel(pageArea, "pnlLessons", Qt::white);
    pnlLessons->setGeometry(QRect(kPageOrigin, QSize(kTextPageWidth, 460)));
    pnlLanguagePoints = filledPanel(pageArea, "pnlLanguagePoints", Qt::white);
    pnlLanguagePoints->setGeometry(QRect(kPageOrigin, QSize(kTextPageWidth, 400)));
    pnlLanguagePoints->hide();
    pnlExercise = filledPanel(pageArea, "pnlExercise", Qt::white);
    // Inside it, pnlExercise2 spans y 0 to 313 and pnlExercise1 spans y 336 to 711, leaving a
    // 23-pixel gap between the two halves.
    pnlExercise->setGeometry(QRect(kPageOrigin, QSize(821, 711)));
    pnlExercise->hide();
    pnlExercise2 = filledPanel(pnlExercise, "pnlExercise2", Qt::white);
    pnlExercise2->setGeometry(0, 0, 821, 313);
    pnlExercise1 = filledPanel(pnlExercise, "pnlExercise1", Qt::white);
    pnlExercise1->setGeometry(0, 336, 821, 375);
    imgExerciseBG = backgroundPicture(pnlExercise1, "imgExerciseBG");
    Image2 = backgroundPicture(pnlExercise2, "Image2");
    m_sentenceExercise =
        new SentenceExercise(session, frame, pnlExercise, pnlExercise1, imgExerciseBG);
    m_wordExercise = new WordExercise(session, frame, pnlExercise2);
    // Tiles dropped on the upper half come back to the lower one.
    m_sentenceExercise->acceptTileDrops(m_wordExercise->Shape3);
    m_sentenceExercise->acceptTileDrops(Image2);
    // Each exercise is made in its own guarded call, so a failure in the sentence exercise still
    // lets the word exercise be made.
    connect(this, &LessonPanel::exercisesRequested, this, [this] {
        guarded([this] { m_sentenceExercise->MakeSentenceExercise(); });
        guarded([this] { m_wordExercise->MakeLessonExercise(); });
    });

    chbPinyin = new QCheckBox(QStringLiteral("Pinyin"), pnlLessons);
    chbPinyin->setObjectName(QStringLiteral("chbPinyin"));
    chbPinyin->setProperty("tag", 0);
    chbPinyin->move(40, 8);
    chbEnglish = new QCheckBox(QStringLiteral("English"), pnlLessons);
    chbEnglish->setObjectName(QStringLiteral("chbEnglish"));
    chbEnglish->setProperty("tag", 1);
    chbEnglish->move(128, 8);
    chbPinyin->setAccessibleDescription(QStringLiteral("Shows the Pinyin of every line"));
    chbEnglish->setAccessibleDescription(QStringLiteral("Shows the English of every line"));
    // Both boxes start checked; chbEnglishClick uses each box's tag to pick which toggle to call.
    for (QCheckBox* box : {chbPinyin, chbEnglish}) {
        box->setChecked(true);
        box->adjustSize();
        connect(box, &QCheckBox::clicked, this, [this, box] { chbEnglishClick(box); });
    }
    // Play All and Pause share x 224; the Play All handlers swap which of the two is visible.
    sbPlayAll = speedButton(pnlLessons, "sbPlayAll", QStringLiteral("Play All"),
                            QStringLiteral("Listen to the conversation."), 224, playIcon(false));
    sbPause = speedButton(pnlLessons, "sbPause", QStringLiteral("Pause"), QStringLiteral("Pause."),
                          224, playIcon(true));
    sbPause->hide();
    sbStopAll = speedButton(pnlLessons, "sbStopAll", QStringLiteral("Stop"), QStringLiteral("Stop."),
                            248, QIcon(Glyphs::state(glyphs().GlyphStop, 0)));
    Shape2 = new QFrame(pnlLessons);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::HLine);
    Shape2->setGeometry(40, 34, kTextPageWidth - 80, 1);

    TimerPlayAll = new QTimer(this);
    TimerPlayAll->setObjectName(QStringLiteral("TimerPlayAll"));
    // A 20 ms interval gives about 50 highlight updates a second while Play All runs.
    TimerPlayAll->setInterval(20);
    connect(TimerPlayAll, &QTimer::timeout, this,
            [this] { guarded([this] { TimerPlayAllTimer(); }); });
    connect(sbPlayAll, &QToolButton::clicked, this,
            [this] { guarded([this] { sbPlayAllClick(); }); });
    connect(sbPause, &QToolButton::clicked, this, [this] { guarded([this] { sbPauseClick(); }); });
    connect(sbStopAll, &QToolButton::clicked, this,
            [this] { guarded([this] { sbStopAllClick(); }); });

    rzpnlDetail =
        new LineDetailPanel(pnlLessons, ScrollBox1, m_lessons, &m_session.tblWordsForQuery());

    m_lessons->OnPlay = [this](LineTool*, int from, int to, int) {
        m_frame.PlayLessonSegment(from, to);
    };
    m_lessons->OnDetail = [this](LineTool* sender, TLine* line, const QString& chinese) {
        rzpnlDetail->ShowLineDetail(sender->geometry(), line, chinese);
    };
    m_lessons->OnProgress = [this](QObject*, int step) {
        m_frame.progress().AdvanceProgress(step);
    };
    m_lessons->OnAddToMySentence = [this](TLine* line) {
        AddLineToMySentences(line);
    };
    m_lessons->OnCompare = [this](TLine* line) {
        CompareLine(line);
    };
    m_keys = new ShadowingKeys(m_lessons, ScrollBox1, pnlLessons);
    connect(rzpnlDetail, &LineDetailPanel::compareRequested, this,
            [this](TLine* line, int first, int count) {
                guarded([&] {
                    LineCompare::compareSyllables(m_session, m_frame, *line, first, count, this);
                });
            });
    // Pressing a line makes it the current line, which the shadowing keys then act on.
    m_lessons->OnPress = [this](TLine* line) {
        m_lessons->setCurrentLine(line->index());
    };

    // Sizes the scroll content for the empty Text page before any lesson is loaded.
    FitScrollBox(pnlLessons);
}

void LessonPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The header keeps a fixed height of 120 pixels and the scroll box takes the rest; qMax keeps
    // that height at 0 when the panel is shorter than the header.
    Panel3->setGeometry(0, 0, width(), 120);
    ScrollBox1->setGeometry(0, 120, width(), qMax(0, height() - 120));
    alignPages();
}

void LessonPanel::alignPages()
{
    // The three pages always lie at one place; only their visibility differs.
    pnlExercise->move(pnlLessons->pos());
    pnlLanguagePoints->move(pnlLessons->pos());
}

QList<LessonNumberLabel*> LessonPanel::numberLabels() const
{
    QList<LessonNumberLabel*> out;
    // The frame owns this list; the cast assumes the list holds only lesson number labels, which
    // ShowCatalog appends.
    for (QObject* o : m_frame.objects(AppFrame::ObjectList::LessonNumbers))
        out.append(static_cast<LessonNumberLabel*>(o));
    return out;
}

void LessonPanel::applyPlainLook(LessonNumberLabel* label)
{
    QFont f = pointFont(QStringLiteral("SimSun"), 12);
    f.setUnderline(true);
    label->setFont(f);
    setTextColor(label, Qt::black);
    label->setCursor(Qt::PointingHandCursor);
}

void LessonPanel::applyCurrentLook(LessonNumberLabel* label)
{
    QFont f = pointFont(QStringLiteral("SimHei"), 12);
    f.setUnderline(false);
    label->setFont(f);
    setTextColor(label, Qt::red);
    label->setCursor(Qt::ArrowCursor);
}

void LessonPanel::layoutNumberLabels()
{
    int x = kFirstNumberLeft;
    // Relays the row after font changes. Each label advances the progress by 3.
    for (LessonNumberLabel* label : numberLabels()) {
        label->move(x, kNumberTop);
        m_frame.progress().AdvanceProgress(3);
        x += label->width() + kNumberGap;
    }
}

void LessonPanel::ShowCatalog(const QString& name)
{
    // Play All is stopped first because the lines it highlights are cleared on the next line.
    sbStopAllClick();
    m_lessons->Clear();
    AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::LanguagePoints));
    TfrmProcess* progress = &m_frame.progress();
    progress->showProgress();
    // The scope guard hides the progress on every way out of the method, including an exception.
    const auto hide = qScopeGuard([progress] { progress->hideProgress(); });

    m_frame.showPanel(this);
    pnlLessons->show();
    pnlExercise->hide();
    lblCatalog->setText(name);
    m_session.CurrentCatalog = name;
    // The old labels are freed before the new ones are made. m_current is reset so SelectLesson
    // does not restyle a freed label.
    AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::LessonNumbers));
    m_current = nullptr;

    DataSet rows;
    rows.open(m_session.Conn(), Sql::lessonsOfCatalog(name));
    rows.first();
    // Shows the first lesson's title, or nothing when the catalog has no lessons.
    lblLessonTitle->setText(rows.isEmpty() ? QString() : rows.text(QStringLiteral("Lesson")));

    int x = kFirstNumberLeft;
    int i = 0;
    // i counts rows from 1; for example, the third row gets caption "3", hint "Lesson 3  " plus
    // its title, and its ID as tag.
    for (rows.first(); !rows.eof(); rows.next()) {
        ++i;
        auto* label = new LessonNumberLabel(i, rows.text(QStringLiteral("Lesson")),
                                            rows.integer(QStringLiteral("ID")));
        label->setFixedWidth(kNumberWidth);
        QFont f = pointFont(QStringLiteral("SimSun"), 12);
        label->setFont(f);
        setTextColor(label, Qt::red);
        connect(label, &LessonNumberLabel::clicked, this,
                [this](LessonNumberLabel* l) { guarded([&] { SelectLesson(l); }); });
        // The first label is selected while it is not yet in the list, so this loads its lesson;
        // every later label only gets the plain look.
        if (i == 1)
            SelectLesson(label);
        else
            applyPlainLook(label);
        label->setText(QString::number(i));
        label->move(x, kNumberTop);
        // Reparenting happens after styling; a reparented widget is hidden, so show() must follow.
        label->setParent(Panel3);
        label->show();
        m_frame.objects(AppFrame::ObjectList::LessonNumbers).append(label);
        x += label->width() + kNumberGap;
    }
    // A final pass lays out the whole row once every label is styled and listed.
    layoutNumberLabels();
}

void LessonPanel::SelectLesson(LessonNumberLabel* label)
{
    TfrmProcess* progress = &m_frame.progress();
    progress->showProgress();
    const auto hide = qScopeGuard([progress] { progress->hideProgress(); });

    // The lesson being left may still be playing as a whole.
    sbStopAllClick();
    // Only a different previous label gets the plain look; selecting the current one again simply
    // reloads its lesson.
    if (m_current && m_current != label)
        applyPlainLook(m_current);
    m_current = label;
    lblLessonTitle->setText(label->hint());
    progress->AdvanceProgress(2);
    // The lesson is loaded before the red look is applied and before the row is laid out again.
    LoadLesson(label->tag());
    applyCurrentLook(label);
    layoutNumberLabels();
    // The vocabulary does not change while the program runs: the session's
    // Words data set stays open (and keeps its count) from lesson to lesson.
    emit exercisesRequested();
    // The lines of the lesson before go once control is back in the event
    // loop; a long page leaves much memory free then, which is handed back to
    // the system, so a short lesson after a long one costs what it costs alone.
    QTimer::singleShot(0, this, [this] {
        // Runs after the old lines are gone: the database connection and the allocator give their
        // freed memory back.
        m_session.Conn().releaseMemory();
        releaseFreedMemory();
    });
}

void LessonPanel::LoadLesson(qint64 key)
{
    // Each lesson starts with both boxes checked and with the no-recording notice not yet shown.
    chbPinyin->setChecked(true);
    chbEnglish->setChecked(true);
    m_toldNoRecording = false;
    DataSet lines;
    lines.open(m_session.Conn(), Sql::linesOfLesson(key));

    TLessons* lessons = m_lessons;
    // The page stays hidden while its lines are built. The guard below restores the shadow, scroll
    // size, rule width and visibility even if loading throws.
    pnlLessons->hide();
    // Resets the width to 820 and keeps the current height; the lines built next may change it.
    pnlLessons->resize(kTextPageWidth, pnlLessons->height());
    {
        const auto restore = qScopeGuard([this] {
            shpBG->setGeometry(pnlLessons->geometry().translated(3, 3));
            FitScrollBox(pnlLessons);
            Shape2->resize(pnlLessons->width() - 80, 1);
            pnlLessons->show();
        });
        lessons->LoadLines(lines);
        lessons->BuildLines(pnlLessons);
    }
    // The definition comes after the lines; then the compare tools are updated and the Text page
    // is shown whatever page was open before.
    LoadLessonDef(key);
    lessons->UpdateCompareTools();
    ShowLessonPage(rzlblText);
    // The keys act on the new page at once.
    if (isVisible())
        pnlLessons->setFocus(Qt::OtherFocusReason);
}

void LessonPanel::LoadLessonDef(qint64 key)
{
    Lesson& lesson = m_session.lesson();
    DataSet& def = m_session.TblLessonDef();
    QImage picture;
    if (def.locate(QStringLiteral("ID"), key)) {
        lesson.AudioFile = def.text(QStringLiteral("LessonFileNameC"));
        lesson.LessonID = int(def.integer(QStringLiteral("LessonID")));
        const QString background = def.text(QStringLiteral("LessonBG"));
        // The picture is loaded only when its file exists; otherwise the image stays null, which
        // hides both picture labels and turns on the border below.
        if (CoursePaths::exists(background))
            picture = loadPicture(CoursePaths::join(background));
    } else {
        // A lesson without its definition row has no recording and no picture;
        // its recordings go to a folder of its own key.
        lesson.AudioFile.clear();
        lesson.LessonID = int(key);
    }
    m_background = picture;
    const bool show = !picture.isNull();
    for (QLabel* image : {Image2, imgExerciseBG}) {
        if (show)
            image->setPixmap(QPixmap::fromImage(picture));
        // Both picture labels are fitted to their parents again for every lesson, shown or not.
        image->setGeometry(image->parentWidget()->rect());
        image->setVisible(show);
    }
    // A new style sheet polishes the exercise's controls again: only on a change.
    const QString border =
        show ? QString() : QStringLiteral("#pnlExercise1 { border: 1px solid black; }");
    if (pnlExercise1->styleSheet() != border)
        pnlExercise1->setStyleSheet(border);

    // The language points are read for the same key and rebuilt as frames at once.
    tblLessonKnowledge.open(m_session.Conn(), Sql::languagePoints(key));
    BuildLanguagePoints();
}

void LessonPanel::BuildLanguagePoints()
{
    QList<QObject*>& frames = m_frame.objects(AppFrame::ObjectList::LanguagePoints);
    AppFrame::FreeObjects(frames);
    int n = 0;
    TfrmLP* last = nullptr;
    for (tblLessonKnowledge.first(); !tblLessonKnowledge.eof(); tblLessonKnowledge.next()) {
        auto* frame = new TfrmLP(pnlLanguagePoints);
        frame->setObjectName(QStringLiteral("Frame%1").arg(n));
        ++n;
        frame->Label1->setText(QString::number(n));
        QString title = tblLessonKnowledge.text(QStringLiteral("LKTitle"));
        // Lowers ASCII A to Z only; for example, "Use Of Le" becomes "use of le", while other
        // characters, including Chinese, stay as they are.
        for (QChar& c : title) {
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        }
        frame->Label2->setText(title);
        frame->Memo1->setPlainText(tblLessonKnowledge.text(QStringLiteral("LKComment")));
        // Frames stack downwards, stretch to the page's width and are as
        // tall as their texts need.
        frame->move(0, last ? last->y() + last->height() : 0);
        frame->fitTo(pnlLanguagePoints->width());
        frame->show();
        frames.append(frame);
        last = frame;
    }
    // With no language points, the page keeps its previous height and is not refitted here.
    if (last) {
        // Leaves a 20-pixel margin below the last frame.
        pnlLanguagePoints->resize(pnlLanguagePoints->width(), last->y() + last->height() + 20);
        FitScrollBox(pnlLanguagePoints);
    }
}

void LessonPanel::ShowLessonPage(PageLabel* label)
{
    // The line detail panel closes on every page switch.
    rzpnlDetail->hide();
    for (PageLabel* l : {rzlblText, rzlblLanguagePoints, rzlblExercise})
        l->setActiveLook(false);
    label->setActiveLook(true);

    QWidget* page = nullptr;
    switch (label->tag()) {
    case 0:
        page = pnlLessons;
        pnlLessons->show();
        shpBG->show();
        break;
    case 2:
        page = pnlLanguagePoints;
        pnlLanguagePoints->show();
        shpBG->hide();
        break;
    case 3:
        page = pnlExercise;
        // A catalog without lessons has no exercise to show.
        pnlExercise->setVisible(!m_frame.objects(AppFrame::ObjectList::LessonNumbers).isEmpty());
        shpBG->hide();
        break;
    default:
        return;
    }
    for (QWidget* other : {pnlLessons, pnlLanguagePoints, pnlExercise}) {
        if (other != page)
            other->hide();
    }
    // The shadow follows the shown page even while it is hidden, so it is in place when the Text
    // page returns.
    shpBG->setGeometry(page->geometry().translated(3, 3));
    FitScrollBox(page);
}

void LessonPanel::FitScrollBox(QWidget* page)
{
    // Leaves 50 pixels of room below the page.
    const int height = page->height() + 50;
    // The page and its shadow always fit; the 6-pixel margin after them only
    // where the scroll box has room, so that it alone never calls for a
    // horizontal scroll bar.
    QSize room = ScrollBox1->maximumViewportSize();
    // A page taller than the viewport brings a vertical scroll bar, which takes its width from the
    // room.
    if (height > room.height())
        room.rwidth() -= ScrollBox1->verticalScrollBar()->sizeHint().width();
    const int right = page->x() + page->width();
    // Example: a page at x 10 with width 820 ends at 830, so the width is max(833, min(836,
    // room)). Room 900 gives 836, room 834 gives 834, and room 700 gives 833, so the page and
    // shadow still scroll.
    pageArea->resize(qMax(right + 3, qMin(right + 6, room.width())), height);
    // Every fitted page starts scrolled to its top-left corner.
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void LessonPanel::chbEnglishClick(QCheckBox* box)
{
    // Tag 0 toggles the Pinyin and tag 1 the English of every line; any other tag does nothing.
    switch (box->property("tag").toInt()) {
    case 0:
        m_lessons->ToggleSpell();
        break;
    case 1:
        m_lessons->ToggleEnglish();
        break;
    default:
        break;
    }
}

void LessonPanel::AddLineToMySentences(TLine* line)
{
    // The dialog is filled from the current catalog, the line's texts and its audio. Its callback
    // refreshes the frame's My Sentences catalogs.
    TfrmAddToMySentence dialog(
        m_session.Conn(), [this] { m_frame.RefreshMySentenceCatalogs(); }, this);
    dialog.cbbCatalog->setEditText(m_session.CurrentCatalog);
    dialog.edtSpell->setText(line->Spell());
    dialog.edtChinese->setText(line->PlainChinese());
    dialog.edtEnglish->setText(line->English());
    dialog.SetAudioFile(m_session.lesson().lineAudio(line->index()));
    dialogs().runDialog(dialog);
}

void LessonPanel::CompareLine(TLine* line)
{
    // Compares against the whole line; the detail panel's compareRequested handles a syllable
    // range instead.
    LineCompare::compareLine(m_session, m_frame, *line, this);
}

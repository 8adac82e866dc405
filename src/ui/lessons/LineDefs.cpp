#include "lessons/LineDefs.h"

#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "content/CoursePaths.h"
#include "content/DataSet.h"
#include "lessons/LineLayout.h"
#include "lessons/PinyinText.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

// ---- drawing pieces ---------------------------------------------------------

// A one-pixel ruling line drawn with one of the seven pen styles: 0 solid,
// 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside-frame solid.
class RuleShape final : public QWidget
{
public:
    explicit RuleShape(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(1, 1);
    }

    void setPenStyle(int style)
    {
        m_style = style;
        update();
    }
    int penStyle() const { return m_style; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                              Qt::SolidLine};
        const Qt::PenStyle style = styles[qBound(0, m_style, 6)];
        if (style == Qt::NoPen)
            return;
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1, style, Qt::FlatCap));
        p.drawLine(0, 0, width() - 1, 0);
    }

private:
    int m_style = 2;
};

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A label sized to its text in its font, on one line.
QSize textSize(const QLabel* label)
{
    const QFontMetrics fm(label->font());
    return {fm.horizontalAdvance(label->text()), fm.height()};
}

QLabel* makeLabel(QWidget* panel, const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, panel);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    ::setTextColor(label, color);
    label->resize(textSize(label));
    return label;
}

enum GlyphKind { Listen, Add, Detail, Replay, Record, Stop };

QIcon glyphIcon(int kind)
{
    const Glyphs& g = glyphs();
    const QPixmap* pm = nullptr;
    switch (kind) {
    case Listen:
        pm = &g.GlyphListen;
        break;
    case Add:
        pm = &g.GlyphAddToMySentence;
        break;
    case Detail:
        pm = &g.GlyphDetail;
        break;
    case Replay:
        pm = &g.GlyphReplay;
        break;
    case Record:
        pm = &g.GlyphRecord;
        break;
    default:
        pm = &g.GlyphStop;
        break;
    }
    QIcon icon;
    if (pm->isNull())
        return icon;
    icon.addPixmap(Glyphs::state(*pm, 0), QIcon::Normal);
    if (pm->width() >= 32)
        icon.addPixmap(Glyphs::state(*pm, 1), QIcon::Disabled);
    return icon;
}

int tagOf(const QToolButton* b)
{
    return b->property("tag").toInt();
}

} // namespace

// ---- SpellLabel -------------------------------------------------------------

SpellLabel::SpellLabel(const QString& text, bool active, QWidget* parent)
    : QLabel(text, parent), m_active(active)
{
    setTextFormat(Qt::PlainText);
    if (active)
        setCursor(Qt::PointingHandCursor);
}

void SpellLabel::setTextColor(const QColor& color)
{
    ::setTextColor(this, color);
}

void SpellLabel::enterEvent(QEnterEvent*)
{
    if (m_active)
        setTextColor(kRed);
}

void SpellLabel::leaveEvent(QEvent*)
{
    if (m_active)
        setTextColor(kBlack);
}

void SpellLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_active && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked(text());
}

// ---- TLine ------------------------------------------------------------------

TLine::TLine(TLessons* lesson) : QObject(lesson), owner(lesson)
{
    ReplayTimer = new QTimer(this);
    ReplayTimer->setInterval(50);
    connect(ReplayTimer, &QTimer::timeout, this, [this] {
        // A replay cut off by another sound may leave nothing open: that also
        // ends the replay, instead of an error on every tick.
        bool ended = true;
        if (owner->player && owner->player->isOpen())
            ended = IsPlayEnd(*owner->player);
        if (ended)
            guarded([this] { ReplayClick(); });
    });

    btnListen = makeButton("btnListen", QStringLiteral("Listen."), 0);
    btnSpellToggle = makeButton("btnSpellToggle", QString(), 0);
    btnEnglishToggle = makeButton("btnEnglishToggle", QString(), 1);
    btnAddToMySentence =
        makeButton("btnAddToMySentence", QStringLiteral("Add to my sentences."), 0);
    btnDetail = makeButton("btnDetail", QStringLiteral("Detail."), 0);
    btnReplay = makeButton("btnReplay", QStringLiteral("Replay my recording."), 0);
    btnRecord = makeButton("btnRecord", QStringLiteral("Record my voice."), 0);
    setToolGlyph(btnListen, Listen);
    setToolGlyph(btnAddToMySentence, Add);
    setToolGlyph(btnDetail, Detail);
    setToolGlyph(btnReplay, Replay);
    setToolGlyph(btnRecord, Record);

    connect(btnListen, &QToolButton::clicked, this, [this] { guarded([this] { ListenClick(); }); });
    connect(btnAddToMySentence, &QToolButton::clicked, this,
            [this] { guarded([this] { AddToMySentenceClick(); }); });
    connect(btnDetail, &QToolButton::clicked, this, [this] { guarded([this] { DetailClick(); }); });
    connect(btnReplay, &QToolButton::clicked, this, [this] { guarded([this] { ReplayClick(); }); });
    connect(btnRecord, &QToolButton::clicked, this, [this] { guarded([this] { RecordClick(); }); });
    for (QToolButton* toggle : {btnSpellToggle, btnEnglishToggle})
        connect(toggle, &QToolButton::clicked, this, [this, toggle] { toggleClick(toggle); });
}

TLine::~TLine()
{
    qDeleteAll(SpellLabels);
    qDeleteAll(ChineseLabels);
    delete EnglishLabel;
    for (RuleShape* rule : Rules)
        delete rule;
    for (QToolButton* b : {btnListen, btnSpellToggle, btnEnglishToggle, btnAddToMySentence,
                           btnDetail, btnReplay, btnRecord})
        delete b;
}

QToolButton* TLine::makeButton(const char* name, const QString& hint, int tag)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setProperty("tag", tag);
    b->setAutoRaise(true);
    b->setFixedSize(LineLayout::ButtonWidth, LineLayout::ButtonHeight);
    b->setIconSize(QSize(16, 16));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TLine::setToolGlyph(QToolButton* button, int which)
{
    button->setIcon(glyphIcon(which));
}

void TLine::SetPanel(QWidget* panel)
{
    TextPanel = panel;
    for (QToolButton* b : {btnListen, btnAddToMySentence, btnDetail, btnReplay, btnRecord}) {
        if (b->parentWidget() != panel) {
            b->setParent(panel);
            b->show();
        }
    }
    for (RuleShape*& rule : Rules) {
        if (!rule) {
            rule = new RuleShape(panel);
            rule->setPenStyle(LineStyle);
            rule->show();
        }
        rule->resize(panel->width() - 2 * StartLeft, 1);
    }
}

void TLine::SetStartLeft(int left)
{
    StartLeft = left;
    for (RuleShape* rule : Rules) {
        if (rule && TextPanel)
            rule->setGeometry(left, rule->y(), TextPanel->width() - 2 * left, 1);
    }
}

void TLine::SetTop(int top)
{
    Top = top;
    btnListen->move(btnListen->x(), top);
}

void TLine::SetLineStyle(int style)
{
    LineStyle = style;
    applyLineStyle();
}

void TLine::applyLineStyle()
{
    for (RuleShape* rule : Rules) {
        if (rule)
            rule->setPenStyle(LineStyle);
    }
}

void TLine::SetChinese(const QString& text)
{
    Words.clear();
    Chinese = text;
    PlainChinese = PinyinText::plainChinese(text);
    Words = PinyinText::splitWords(text, SplitChar1);
}

void TLine::BuildLabels()
{
    const QFont spellFont = pointFont(SpellFontName, SpellFontSize);
    const QFont chineseFont = pointFont(FontName, FontSize);
    const QColor spellColor = colorFromSetting(SpellFontColor);
    const QColor chineseColor = colorFromSetting(FontColor);

    for (const PinyinText::Token& token : PinyinText::tokens(Spell, SplitChar2, PlainChinese)) {
        auto* s = new SpellLabel(token.caption, !token.last, TextPanel);
        s->setFont(spellFont);
        ::setTextColor(s, spellColor);
        s->resize(textSize(s));
        if (token.punctuation) {
            // Punctuation has no Pinyin: its label keeps the column's width but stays hidden.
            s->setToolTip(QStringLiteral("Pinyin"));
            s->hide();
        } else {
            s->show();
        }
        if (!token.last) {
            connect(s, &SpellLabel::clicked, this, [this](const QString& syllable) {
                if (owner->player)
                    PlaySpell(*owner->player, syllable);
            });
        }
        SpellLabels.append(s);
        QLabel* c = makeLabel(TextPanel, token.chinese, chineseFont, chineseColor);
        c->show();
        ChineseLabels.append(c);
    }
}

void TLine::Arrange()
{
    if (!EnglishLabel) {
        EnglishLabel = makeLabel(TextPanel, English, pointFont(EnglishFontName, EnglishFontSize),
                                 colorFromSetting(EnglishFontColor));
        EnglishLabel->show();
    }
    LineLayout::LineSizes sizes;
    for (const SpellLabel* s : std::as_const(SpellLabels))
        sizes.spell.append(s->size());
    for (const QLabel* c : std::as_const(ChineseLabels))
        sizes.chinese.append(c->size());
    sizes.english = EnglishLabel->size();

    const LineLayout::Params params{StartLeft, LineSpace, WordSpace, 0,
                                    Ajuest.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) ==
                                        0};
    int panelWidth = TextPanel->width();
    const LineLayout::LineGeometry g = LineLayout::arrangeLine(params, Top, sizes, panelWidth);
    for (qsizetype k = 0; k < SpellLabels.size(); ++k)
        SpellLabels[k]->move(g.spell[k]);
    for (qsizetype k = 0; k < ChineseLabels.size(); ++k)
        ChineseLabels[k]->move(g.chinese[k]);
    QToolButton* tools[] = {btnListen, btnAddToMySentence, btnDetail, btnReplay, btnRecord};
    for (int i = 0; i < LineLayout::ToolCount; ++i)
        tools[i]->move(g.tools[i]);
    EnglishLabel->move(g.english);
    RowHeight = g.rowHeight;
    SpellHeight = g.spellHeight;
    ChineseHeight = g.chineseHeight;
    EnglishHeight = sizes.english.height();
    if (panelWidth != TextPanel->width())
        TextPanel->resize(panelWidth, TextPanel->height());
    PlaceRules();
}

void TLine::PlaceRules()
{
    const LineLayout::Params params{StartLeft, LineSpace, WordSpace, 0, false};
    const bool chineseDriven = Ajuest.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0;
    const LineLayout::RuleGeometry r =
        LineLayout::placeRules(params, Top, chineseDriven ? ChineseHeight : SpellHeight,
                               ChineseHeight, EnglishHeight, TextPanel->width());
    for (int i = 0; i < 3; ++i)
        Rules[i]->setGeometry(r.left, r.top[i], qMax(0, r.width), 1);
    TextPanel->resize(TextPanel->width(), r.top[2] + LineLayout::PanelBottomMargin);
    Bottom = r.bottom;
}

QString TLine::SpellText(int index) const
{
    if (index < 0 || index >= SpellLabels.size())
        return {};
    return SpellLabels[index]->text();
}

void TLine::Highlight(bool chinese, bool spell, bool english)
{
    for (QLabel* c : std::as_const(ChineseLabels))
        ::setTextColor(c, chinese ? kRed : kBlack);
    for (SpellLabel* s : std::as_const(SpellLabels))
        ::setTextColor(s, spell ? kRed : kBlack);
    if (EnglishLabel)
        ::setTextColor(EnglishLabel, english ? kRed : kBlack);
}

void TLine::toggleClick(QToolButton* button)
{
    switch (tagOf(button)) {
    case 0:
        for (SpellLabel* s : std::as_const(SpellLabels)) {
            if (s->toolTip().compare(QLatin1String("Pinyin"), Qt::CaseInsensitive) != 0)
                s->setVisible(s->isHidden());
        }
        break;
    case 1:
        if (EnglishLabel)
            EnglishLabel->setVisible(EnglishLabel->isHidden());
        break;
    default:
        break;
    }
}

void TLine::ListenClick()
{
    Highlight(true, false, false);
    if (owner->OnPlay)
        owner->OnPlay(btnListen, StartPos, EndPos, Order);
    Highlight(false, false, false);
}

void TLine::AddToMySentenceClick()
{
    if (owner->OnAddToMySentence)
        owner->OnAddToMySentence(this);
}

void TLine::DetailClick()
{
    if (owner->OnDetail)
        owner->OnDetail(btnDetail, this, Chinese);
}

QString TLine::RecordFileName() const
{
    return CoursePaths::lineRecording(owner->LessonID, Order);
}

void TLine::ReplayClick()
{
    const QString path = RecordFileName();
    if (!QFileInfo::exists(path))
        throw AppError(QStringLiteral("Please record your voice first!"));
    if (!owner->player)
        return;
    if (tagOf(btnReplay) == 1) {
        owner->EnableTools(this, true);
        ReplayTimer->stop();
        StopPlaying(*owner->player);
        setToolGlyph(btnReplay, Replay);
        btnReplay->setProperty("tag", 0);
        btnRecord->setEnabled(true);
    } else {
        PlayFile(*owner->player, path);
        owner->EnableTools(this, false);
        btnRecord->setEnabled(false);
        setToolGlyph(btnReplay, Stop);
        btnReplay->setProperty("tag", 1);
        ReplayTimer->start();
    }
}

void TLine::RecordClick()
{
    if (!owner->player)
        return;
    if (tagOf(btnRecord) == 1) {
        owner->EnableTools(this, true);
        setToolGlyph(btnRecord, Record);
        btnRecord->setProperty("tag", 0);
        btnRecord->setToolTip(QStringLiteral("Record my voice."));
        btnReplay->setEnabled(true);
        StopRecording(*owner->player);
    } else {
        setToolGlyph(btnRecord, Stop);
        btnRecord->setProperty("tag", 1);
        btnReplay->setEnabled(false);
        const QString path = RecordFileName();
        owner->EnableTools(this, false);
        btnRecord->setToolTip(QStringLiteral("Stop recording."));
        RecordToFile(*owner->player, path);
    }
}

// ---- TLessons ---------------------------------------------------------------

TLessons::TLessons(QObject* parent) : QObject(parent)
{
    StartTop = 0;
    StartLeft = 0;
    LineSpace = 10;
    WordSpace = 10;
    ParaSpace = 20;
    LineStyle = 2;
}

TLessons::~TLessons()
{
    Clear();
}

void TLessons::Clear()
{
    qDeleteAll(ChineseLines);
    ChineseLines.clear();
    LineList.clear();
    ChineseTexts.clear();
    SpellTexts.clear();
    EnglishTexts.clear();
}

void TLessons::LoadLines(DataSet& query)
{
    Clear();
    for (query.first(); !query.eof(); query.next()) {
        auto* line = new TLine(this);
        ChineseTexts.append(query.text(QStringLiteral("LChinese")));
        ChineseLines.append(line);
        SpellTexts.append(query.text(QStringLiteral("LSpell")));
        EnglishTexts.append(query.text(QStringLiteral("LEnglish")));
        line->StartPos = int(query.integer(QStringLiteral("LStartChinese")));
        line->EndPos = int(query.integer(QStringLiteral("LEndChinese")));
        line->Order = int(query.integer(QStringLiteral("LCOrder")));
    }
}

void TLessons::BuildLines(QWidget* panel)
{
    TextPanel = panel;
    // The lines are built once per load: they are the objects ChineseLines holds.
    if (!LineList.isEmpty())
        return;
    TLine* previous = nullptr;
    for (qsizetype i = 0; i < ChineseTexts.size(); ++i) {
        TLine* line = ChineseLines[i];
        line->SetLineStyle(LineStyle);
        line->SplitChar1 = SplitChar1;
        line->SplitChar2 = SplitChar2;
        line->WordSpace = WordSpace;
        line->LineSpace = LineSpace;
        line->Ajuest = Ajuest;
        line->SetPanel(panel);
        line->SetStartLeft(StartLeft);
        line->FontName = FontName;
        line->FontSize = FontSize;
        line->SetTop(previous ? previous->Bottom + ParaSpace : StartTop);
        line->FontColor = FontColor;
        line->SpellFontName = SpellFontName;
        line->SpellFontSize = SpellFontSize;
        line->SpellFontColor = SpellFontColor;
        line->EnglishFontName = EnglishFontName;
        line->EnglishFontSize = EnglishFontSize;
        line->EnglishFontColor = EnglishFontColor;
        line->SetChinese(ChineseTexts[i]);
        line->Spell = SpellTexts[i];
        line->English = EnglishTexts[i];
        line->BuildLabels();
        line->Arrange();
        LineList.append(line);
        if (OnProgress)
            OnProgress(this, 3);
        previous = line;
    }
    // Later lines may have widened the panel: stretch every line's rules to it.
    for (TLine* line : std::as_const(LineList))
        line->PlaceRules();
}

TLine* TLessons::Lines(int index) const
{
    return index >= 0 && index < LineList.size() ? LineList[index] : nullptr;
}

void TLessons::ToggleSpell()
{
    for (TLine* line : std::as_const(LineList))
        line->btnSpellToggle->click();
}

void TLessons::ToggleEnglish()
{
    for (TLine* line : std::as_const(LineList))
        line->btnEnglishToggle->click();
}

void TLessons::EnableTools(TLine* activeLine, bool enabled)
{
    for (TLine* line : std::as_const(LineList)) {
        line->btnListen->setEnabled(enabled);
        if (line != activeLine) {
            line->btnReplay->setEnabled(enabled);
            line->btnRecord->setEnabled(enabled);
        }
    }
}

/*
 * Holds two pages in a stack: the category list with rename, delete and export, and one category's
 * sentences with its English line, syllable strip, Listen and Delete. The category rows come from
 * qryMySentenceCatalog and the sentences from tblMySentence, which are the DataSets the two grids
 * are bound to. m_remembered is the name last taken from the category grid. Update, Delete and the
 * export's pre-tick all act on it. Every button and grid handler runs inside guarded. After a
 * rename or delete, the frame is asked to refresh its My Sentences items.
 */
#include "mysentences/MySentencePanel.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "app/ListGrid.h"
#include "content/CoursePaths.h"
#include "content/Statements.h"
#include "mysentences/AnkiPackage.h"
#include "mysentences/ExportMySentences.h"
#include "mysentences/MySentenceCategories.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fill of the top bar on both pages.
const QColor kSkyBlue(166, 202, 240);

// A SimSun label of size 13 at a fixed position, sized to fit its text.
QLabel* simSunLabel(const QString& text, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setFont(pixelFont(QStringLiteral("SimSun"), 13));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A red cross drawn on a transparent 16 × 16 pixmap, so the Delete button needs no image file.
QIcon deleteIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return QIcon(pm);
}

// A 25 × 25 auto-raise button at a fixed place. Its hint serves as both tooltip and accessible
// name.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint, int x, int y,
                        const QIcon& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    b->setGeometry(x, y, 25, 25);
    b->setIcon(icon);
    return b;
}

} // namespace

MySentencePanel::MySentencePanel(CourseSession& session, AppFrame& frame, QWidget* parent)
    : QWidget(parent), m_session(session), m_frame(frame)
{
    setObjectName(QStringLiteral("pnlMySentence"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);
    // The category page is added first, so it is the stack's current page until one of the
    // navigation entries switches pages.
    buildCatalogPage();
    buildSentencePage();
}

void MySentencePanel::buildCatalogPage()
{
    rzpnlMySentenceCatalog = filledPanel(m_pages, "rzpnlMySentenceCatalog", Qt::white);
    m_pages->addWidget(rzpnlMySentenceCatalog);
    auto* layout = new QVBoxLayout(rzpnlMySentenceCatalog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget* bar = filledPanel(rzpnlMySentenceCatalog, "rzpnlMySentenceCatalogBar", kSkyBlue);
    // The bar's children are placed by fixed geometry, so its height is fixed too.
    bar->setFixedHeight(58);
    simSunLabel(QStringLiteral("Category Name:"), bar, 16, 22);
    edtMySentenceCatalog = new QLineEdit(bar);
    edtMySentenceCatalog->setObjectName(QStringLiteral("edtMySentenceCatalog"));
    edtMySentenceCatalog->setAccessibleName(QStringLiteral("Category Name"));
    edtMySentenceCatalog->setGeometry(120, 20, 329, 21);
    rzbtnModifyMySentenceCatalog = new QPushButton(QStringLiteral("Update"), bar);
    rzbtnModifyMySentenceCatalog->setObjectName(QStringLiteral("rzbtnModifyMySentenceCatalog"));
    rzbtnModifyMySentenceCatalog->setGeometry(456, 16, 80, 28);
    rzbtnDeleteMySentenceCatalog = new QPushButton(QStringLiteral("Delete"), bar);
    rzbtnDeleteMySentenceCatalog->setObjectName(QStringLiteral("rzbtnDeleteMySentenceCatalog"));
    rzbtnDeleteMySentenceCatalog->setGeometry(544, 16, 80, 28);
    btnExportMySentences = new QPushButton(QStringLiteral("Export My Sentences..."), bar);
    btnExportMySentences->setObjectName(QStringLiteral("btnExportMySentences"));
    btnExportMySentences->setGeometry(640, 16, 170, 28);
    layout->addWidget(bar);

    RzDBGrid3 = new ListGrid(QStringLiteral("RzDBGrid3"), {QStringLiteral("LCatalog")},
                             rzpnlMySentenceCatalog);
    RzDBGrid3->setColumnWidth(1, 610);
    RzDBGrid3->setAccessibleName(QStringLiteral("My categories"));
    layout->addWidget(RzDBGrid3, 1);

    connect(RzDBGrid3, &ListGrid::cellClicked, this,
            [this] { guarded([this] { RzDBGrid3CellClick(); }); });
    connect(rzbtnModifyMySentenceCatalog, &QPushButton::clicked, this,
            [this] { guarded([this] { rzbtnModifyMySentenceCatalogClick(); }); });
    connect(rzbtnDeleteMySentenceCatalog, &QPushButton::clicked, this,
            [this] { guarded([this] { rzbtnDeleteMySentenceCatalogClick(); }); });
    connect(btnExportMySentences, &QPushButton::clicked, this, [this] {
        guarded([this] {
            // Only the remembered category starts ticked. When none is remembered, nothing is
            // ticked and the chooser's Export starts disabled.
            ExportMySentences(m_remembered.isEmpty() ? QStringList() : QStringList{m_remembered});
        });
    });
}

void MySentencePanel::buildSentencePage()
{
    rzpnlMySentence = filledPanel(m_pages, "rzpnlMySentence", Qt::white);
    m_pages->addWidget(rzpnlMySentence);
    auto* layout = new QVBoxLayout(rzpnlMySentence);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, rzpnlMySentence);
    splitter->setObjectName(QStringLiteral("splMySentence"));
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    rzpnlMySentence1 = filledPanel(splitter, "rzpnlMySentence1", kSkyBlue);
    rzpnlMySentence1->setMinimumHeight(143);
    simSunLabel(QStringLiteral("Category Name:"), rzpnlMySentence1, 40, 8);
    rzlblMySentenceCatalog = new QLabel(rzpnlMySentence1);
    rzlblMySentenceCatalog->setObjectName(QStringLiteral("rzlblMySentenceCatalog"));
    rzlblMySentenceCatalog->setFont(pixelFont(QStringLiteral("SimSun"), 13, true));
    rzlblMySentenceCatalog->setGeometry(144, 8, 745, 17);
    rzlblMySentenceCatalog->setTextFormat(Qt::PlainText);
    sbPlayMySentence = toolButton(rzpnlMySentence1, "sbPlayMySentence", QStringLiteral("Listen."),
                                  8, 32, QIcon(Glyphs::state(glyphs().GlyphListen, 0)));
    sbDeleteMySentence = toolButton(rzpnlMySentence1, "sbDeleteMySentence",
                                    QStringLiteral("Delete this sentence!"), 8, 96, deleteIcon());
    RzDBLabel1 = new QLabel(rzpnlMySentence1);
    RzDBLabel1->setObjectName(QStringLiteral("RzDBLabel1"));
    RzDBLabel1->setFont(pixelFont(QStringLiteral("SimSun"), 16));
    RzDBLabel1->setWordWrap(true);
    RzDBLabel1->setTextFormat(Qt::PlainText);
    RzDBLabel1->setGeometry(40, 96, 960, 41);
    splitter->addWidget(rzpnlMySentence1);

    rzdbgridMySentence =
        new ListGrid(QStringLiteral("rzdbgridMySentence"),
                     {QStringLiteral("LChinese"), QStringLiteral("LEnglish")}, splitter);
    rzdbgridMySentence->setAccessibleName(QStringLiteral("Sentences of the category"));
    splitter->addWidget(rzdbgridMySentence);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({143, 400});

    connect(rzdbgridMySentence, &ListGrid::cellClicked, this,
            [this](int column) { guarded([&] { rzdbgridMySentenceCellClick(column); }); });
    // The English and the strip follow the current sentence, by mouse or keys.
    connect(rzdbgridMySentence, &ListGrid::recordChanged, this, [this](int) {
        // Only while the sentence page is showing, so record moves caused by binding or filtering
        // while the category page is up do not redraw the strip on a hidden page.
        if (m_pages->currentWidget() == rzpnlMySentence)
            guarded([this] { rzdbgridMySentenceCellClick(0); });
    });
    connect(sbPlayMySentence, &QToolButton::clicked, this,
            [this] { guarded([this] { sbPlayMySentenceClick(); }); });
    connect(sbDeleteMySentence, &QToolButton::clicked, this,
            [this] { guarded([this] { sbDeleteMySentenceClick(); }); });
}

QWidget* MySentencePanel::currentPage() const
{
    return m_pages->currentWidget();
}

void MySentencePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The English stays at the bottom of the top area.
    RzDBLabel1->move(40, rzpnlMySentence1->height() - 47);
    // The grid is hidden after a category's last sentence is deleted. Its columns are sized again
    // when the category is next opened.
    if (rzdbgridMySentence->isVisible())
        sizeSentenceColumns();
}

// ---- category management ------------------------------------------------------

void MySentencePanel::rgMySentenceItems0Click()
{
    m_frame.showPanel(this);
    m_pages->setCurrentWidget(rzpnlMySentenceCatalog);
    // With an empty name, the first category row is taken as clicked.
    reloadCategories(QString());
    if (RzDBGrid3->isVisible())
        RzDBGrid3->setFocus();
}

void MySentencePanel::reloadCategories(const QString& name)
{
    // Closing and reopening picks up renames and deletions made since the last load.
    qryMySentenceCatalog.close();
    qryMySentenceCatalog.open(m_session.Conn(), Sql::mySentenceCategories());
    if (!name.isEmpty())
        qryMySentenceCatalog.locate(QStringLiteral("LCatalog"), name, Qt::CaseInsensitive);
    RzDBGrid3->setDataSet(&qryMySentenceCatalog);
    RzDBGrid3->setVisible(!qryMySentenceCatalog.isEmpty());
    // With no categories left, the edit and m_remembered are emptied, so Update and Delete have no
    // stale name to act on.
    if (qryMySentenceCatalog.isEmpty()) {
        // Nothing left to act on: Update and Delete find no remembered name.
        edtMySentenceCatalog->clear();
        m_remembered.clear();
        return;
    }
    // Takes the current row, which is the located one or the first, as clicked. This fills the
    // edit and m_remembered.
    RzDBGrid3CellClick();
}

void MySentencePanel::RzDBGrid3CellClick()
{
    if (qryMySentenceCatalog.isEmpty())
        return;
    m_remembered = qryMySentenceCatalog.text(QStringLiteral("LCatalog"));
    edtMySentenceCatalog->setText(m_remembered);
}

void MySentencePanel::rzbtnModifyMySentenceCatalogClick()
{
    const QString newName = edtMySentenceCatalog->text();
    // Only text made of whitespace alone is refused. Otherwise the text is passed on untrimmed, so
    // "  Travel " is saved with its spaces.
    if (newName.trimmed().isEmpty())
        throw AppError(QStringLiteral("Please input category name!"));
    if (dialogs().askYesNo(QStringLiteral("Confirm"),
                           QStringLiteral("Are you sure to update the category name?"))) {
        MySentenceCategories::rename(m_session.Conn(), m_remembered, newName);
        // The category now carries the new name: the row, the edit and what a
        // following Update or Delete acts on follow it there.
        reloadCategories(newName);
    }
    // Runs whether or not the user confirmed, so the navigation is rebuilt after every Update
    // click that passes the empty check.
    m_frame.RefreshMySentenceCatalogs();
}

void MySentencePanel::rzbtnDeleteMySentenceCatalogClick()
{
    if (dialogs().askYesNo(QStringLiteral("Confirm"),
                           QStringLiteral("Are you sure to delete the catagory?"))) {
        // Acts on m_remembered, the row clicked last, not on whatever is typed in the edit.
        MySentenceCategories::remove(m_session.Conn(), m_remembered);
        reloadCategories(QString());
    }
    m_frame.RefreshMySentenceCatalogs();
}

// ---- one category's sentences -------------------------------------------------

void MySentencePanel::OpenMySentenceCatalog(const QString& name)
{
    m_frame.showPanel(this);
    m_pages->setCurrentWidget(rzpnlMySentence);
    tblMySentence.close();
    // The table is reopened each time and then filtered to the exact category name, so switching
    // categories never shows rows from the previous filter.
    tblMySentence.openTable(m_session.Conn(), Sql::mySentenceTable());
    tblMySentence.setFilter(QStringLiteral("LCatalog"), name);
    rzlblMySentenceCatalog->setText(name);
    rzdbgridMySentence->setDataSet(&tblMySentence);
    rzdbgridMySentence->show();
    sizeSentenceColumns();
    // The column argument is ignored. This shows the English and strip of the first sentence, or
    // clears them when the category is empty.
    rzdbgridMySentenceCellClick(1);
    rzdbgridMySentence->setFocus();
}

void MySentencePanel::sizeSentenceColumns()
{
    const auto widths = MySentenceCategories::sentenceColumns(rzdbgridMySentence->width());
    rzdbgridMySentence->setColumnWidth(1, widths.chinese);
    // MySentenceCategories splits the grid's width between the two text columns. The English
    // column is never made narrower than 40 pixels.
    rzdbgridMySentence->setColumnWidth(2, std::max(widths.english, 40));
}

void MySentencePanel::rzdbgridMySentenceCellClick(int)
{
    // With no sentence, the English label is cleared and the frame's syllable objects are freed,
    // so no strip from an earlier sentence is left on screen.
    if (tblMySentence.isEmpty()) {
        RzDBLabel1->clear();
        AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::Syllables));
        return;
    }
    RzDBLabel1->setText(tblMySentence.text(QStringLiteral("LEnglish")));
    // The strip is drawn in the top panel from the sentence's LSpell and LChinese fields.
    m_frame.ShowSyllableStrip(rzpnlMySentence1, tblMySentence.text(QStringLiteral("LSpell")), 0,
                              false, 32, 40, tblMySentence.text(QStringLiteral("LChinese")));
}

void MySentencePanel::sbPlayMySentenceClick()
{
    if (tblMySentence.isEmpty())
        return;
    const QString audio = tblMySentence.text(QStringLiteral("LAudioFile"));
    // A sentence saved without an audio path plays nothing, and no message is shown.
    if (audio.isEmpty())
        return;
    // LAudioFile holds a relative path, which is joined onto the course location before playing.
    m_frame.PlayMediaFile(CoursePaths::join(audio));
}

void MySentencePanel::sbDeleteMySentenceClick()
{
    if (tblMySentence.isEmpty())
        return;
    if (!dialogs().askYesNo(QStringLiteral("Confirm delete"),
                            QStringLiteral("Are you sure to delete this sentence?")))
        return;
    tblMySentence.deleteCurrent();
    // Binding again makes the grid show the table without the deleted row.
    rzdbgridMySentence->setDataSet(&tblMySentence);
    if (!tblMySentence.isEmpty()) {
        rzdbgridMySentenceCellClick(0);
        return;
    }
    // The category has ceased to exist with its last sentence.
    AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::Syllables));
    RzDBLabel1->clear();
    m_frame.RemoveMySentenceCatalogItem(rzlblMySentenceCatalog->text());
    // The grid stays hidden until a category is opened again, so resizeEvent stops sizing its
    // columns.
    rzdbgridMySentence->hide();
}

// ---- export -------------------------------------------------------------------

void MySentencePanel::ExportMySentences(const QStringList& ticked)
{
    const QStringList categories = MySentenceCategories::names(m_session.Conn());
    // The names are read from the database, and an AppError is thrown before any dialog opens when
    // there are none.
    if (categories.isEmpty())
        throw AppError(QStringLiteral("There are no saved sentences to export."));
    TfrmExportMySentences chooser(categories, ticked, window());
    if (dialogs().runDialog(chooser) != QDialog::Accepted)
        return;
    const QStringList chosen = chooser.tickedCategories();
    // Export is disabled while nothing is ticked, but this still keeps an empty choice from
    // reaching the writer.
    if (chosen.isEmpty())
        return;

    DialogService::FileRequest request;
    request.title = QStringLiteral("Export My Sentences");
    // The filter is a description and a pattern, separated by a bar.
    request.filter = QStringLiteral("Anki package|*.apkg");
    request.defaultExtension = QStringLiteral(".apkg");
    request.folder = QDir::homePath();
    QString file = dialogs().saveFile(request);
    if (file.isEmpty())
        return;
    // The extension is added only when the name has no suffix at all: "cards" becomes
    // "cards.apkg", while "cards.zip" is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += request.defaultExtension;

    // The notes are gathered only for the chosen categories and then written to the package, with
    // the current time in milliseconds given to the writer.
    const QList<AnkiPackage::Note> notes = AnkiPackage::notesOf(m_session.Conn(), chosen);
    const AnkiPackage::Report report =
        AnkiPackage::write(notes, file, QDateTime::currentMSecsSinceEpoch());
    QString text = QStringLiteral("%1 sentences written to %2.")
                       .arg(report.notes)
                       .arg(QDir::toNativeSeparators(file));
    // The count of notes without a sound file is added to the message only when it is above zero.
    if (report.missingSounds > 0)
        text += QStringLiteral(" %1 of them have no sound file.").arg(report.missingSounds);
    dialogs().message(QStringLiteral("Export My Sentences"), text,
                      DialogService::Icon::Information);
}

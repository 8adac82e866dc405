/*
 * Shows a fixed-size dialog that saves one lesson line to the learner's sentence list under a
 * category. The Chinese, English and hidden Pinyin fields are read-only; this file's code only
 * reads them, together with the audio path stored by SetAudioFile. The category box starts at
 * "Default", followed by the names read from the database, and also takes a new name typed by the
 * learner. OK refuses a blank name and keeps the dialog open. It then refuses the same Chinese
 * already listed in that category, or else inserts the row and calls the refresh callback. In
 * every case after the blank-name check, the dialog closes.
 */
#include "mysentences/AddToMySentence.h"

#include "app/DialogService.h"
#include "app/Fonts.h"
#include "content/DataSet.h"
#include "content/Statements.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// refresh may be empty; it is called only after a successful insert.
TfrmAddToMySentence::TfrmAddToMySentence(Connection& conn, std::function<void()> refresh,
                                         QWidget* parent)
    : QDialog(parent), m_conn(conn), m_refresh(std::move(refresh))
{
    setObjectName(QStringLiteral("frmAddToMySentence"));
    setWindowTitle(QStringLiteral("Add to My Sentences"));
    setFixedSize(496, 145);

    Label1 = new QLabel(QStringLiteral("Category:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 16, 64, 21);
    cbbCatalog = new QComboBox(this);
    cbbCatalog->setObjectName(QStringLiteral("cbbCatalog"));
    cbbCatalog->setEditable(true);
    // NoInsert keeps a typed name out of the list; OK reads whatever text the box holds.
    cbbCatalog->setInsertPolicy(QComboBox::NoInsert);
    // The name is taken as typed: existing categories are offered in a list
    // below the box, never filled into it ("Travel" must not become
    // "Travel plans").
    cbbCatalog->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbbCatalog->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cbbCatalog->setGeometry(88, 14, 392, 24);
    cbbCatalog->addItem(QStringLiteral("Default"));
    cbbCatalog->setEditText(QStringLiteral("Default"));

    Label3 = new QLabel(QStringLiteral("Chinese:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(16, 48, 64, 21);
    edtChinese = new QLineEdit(this);
    edtChinese->setObjectName(QStringLiteral("edtChinese"));
    edtChinese->setReadOnly(true);
    edtChinese->setFrame(false);
    edtChinese->setFont(pixelFont(QStringLiteral("SimSun"), 13));
    edtChinese->setGeometry(88, 46, 392, 24);

    Label4 = new QLabel(QStringLiteral("English:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 80, 64, 21);
    edtEnglish = new QLineEdit(this);
    edtEnglish->setObjectName(QStringLiteral("edtEnglish"));
    edtEnglish->setReadOnly(true);
    edtEnglish->setFrame(false);
    edtEnglish->setGeometry(88, 78, 392, 24);

    edtSpell = new QLineEdit(this);
    edtSpell->setObjectName(QStringLiteral("edtSpell"));
    edtSpell->setReadOnly(true);
    // The hidden field holds the Pinyin that the insert stores with the sentence.
    edtSpell->hide();

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(312, 112, 75, 25);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(400, 112, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAddToMySentence::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Run inside guarded, so a failed query still leaves a usable dialog that offers only
    // "Default".
    guarded([this] { LoadCatalogs(); });
}

void TfrmAddToMySentence::LoadCatalogs()
{
    DataSet categories;
    categories.open(m_conn, Sql::mySentenceCategories());
    // Each category name is appended after "Default", in the order the query returns them.
    for (categories.first(); !categories.eof(); categories.next())
        cbbCatalog->addItem(categories.text(QStringLiteral("LCatalog")));
}

void TfrmAddToMySentence::SetAudioFile(const QString& relativePath)
{
    // Stored as given and written into the row at OK, so it must be set before OK is clicked.
    m_audioFile = relativePath;
}

void TfrmAddToMySentence::BitBtn1Click()
{
    const QString category = cbbCatalog->currentText();
    // A nameless category could never be listed or opened: ask for a name and
    // keep the dialog, with what the learner typed, open.
    if (category.trimmed().isEmpty()) {
        showError(QStringLiteral("Please type a category name."));
        cbbCatalog->setFocus();
        return;
    }
    // The dialog closes after OK in every other case: saved, refused or failed.
    guarded([&] {
        DataSet duplicate;
        // Duplicates are matched on category and Chinese only; a different English or Pinyin does
        // not make a new entry.
        duplicate.open(m_conn, Sql::mySentenceDuplicate(category, edtChinese->text()));
        if (duplicate.recordCount() > 0)
            throw AppError(QStringLiteral("This sentence is already on your list."));
        m_conn.exec(Sql::insertMySentence(category, edtSpell->text(), edtChinese->text(),
                                          edtEnglish->text(), m_audioFile));
        if (m_refresh)
            m_refresh();
    });
    accept();
}

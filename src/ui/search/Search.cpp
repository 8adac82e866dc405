/*
 * Builds a fixed-size keyword dialog with three mode buttons, a keyword field, an "Any tone" box
 * and OK and Cancel at absolute positions. request() turns the widgets' state into a
 * Search::Request. done() stands between OK and closing: it refuses a keyword that trims to
 * nothing.
 */
#include "search/Search.h"

#include "app/DialogService.h"
#include "app/Fonts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmSearch::TfrmSearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    // One row more than the three modes, the keyword and the buttons: "Any
    // tone" under the keyword.
    setFixedSize(365, 148);

    // All three mode buttons sit on one row at y 24; only the left edge differs.
    const auto radio = [this](const char* name, const QString& text, int left) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(left, 24, 100, 16);
        return r;
    };
    rzrbEnglish = radio("rzrbEnglish", QStringLiteral("English"), 22);
    rzrbChinese = radio("rzrbChinese", QStringLiteral("Chinese"), 121);
    rzrbPinYin = radio("rzrbPinYin", QStringLiteral("Pinyin"), 238);
    // English is checked when the dialog opens, which is why "Any tone" starts disabled.
    rzrbEnglish->setChecked(true);

    rzedtKeyWords = new QLineEdit(this);
    rzedtKeyWords->setObjectName(QStringLiteral("rzedtKeyWords"));
    rzedtKeyWords->setAccessibleName(QStringLiteral("Keyword"));
    rzedtKeyWords->setFont(pixelFont(QStringLiteral("SimSun"), 16));
    rzedtKeyWords->setGeometry(16, 56, 329, 24);

    chkAnyTone = new QCheckBox(QStringLiteral("Any tone"), this);
    chkAnyTone->setObjectName(QStringLiteral("chkAnyTone"));
    chkAnyTone->setToolTip(QStringLiteral("Find Pinyin whatever its tones and without blanks "
                                          "between syllables: nihao finds nǐ hǎo"));
    chkAnyTone->setGeometry(238, 88, 110, 16);
    chkAnyTone->setEnabled(false);
    // The box's enabled state follows the Pinyin button both ways; its checked state survives
    // while it is disabled.
    connect(rzrbPinYin, &QRadioButton::toggled, chkAnyTone, &QCheckBox::setEnabled);

    btnSearch = new QPushButton(QStringLiteral("OK"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // As the default button, OK is what Enter in the keyword field triggers.
    btnSearch->setDefault(true);
    btnSearch->setGeometry(68, 112, 75, 25);
    RzButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton1->setGeometry(212, 112, 75, 25);
    connect(btnSearch, &QPushButton::clicked, this, &QDialog::accept);
    connect(RzButton1, &QPushButton::clicked, this, &QDialog::reject);

    rzedtKeyWords->setFocus();
}

Search::Request TfrmSearch::request() const
{
    Search::Request r;
    // Pinyin wins over Chinese, and English is the fallback when neither is checked.
    r.mode = rzrbPinYin->isChecked()    ? Search::Mode::Pinyin
             : rzrbChinese->isChecked() ? Search::Mode::Chinese
                                        : Search::Mode::English;
    r.keyword = rzedtKeyWords->text();
    // A box left checked from an earlier Pinyin choice is ignored for the other modes.
    r.anyTone = r.mode == Search::Mode::Pinyin && chkAnyTone->isChecked();
    return r;
}

void TfrmSearch::done(int result)
{
    // Blank: nothing left once blanks and control characters are trimmed.
    const Search::Request trimmedOnly{Search::Mode::English, rzedtKeyWords->text(), false};
    // Only acceptance is checked; Cancel and closing the window always pass to QDialog::done.
    if (result == Accepted && Search::searchedKeyword(trimmedOnly).isEmpty()) {
        rzedtKeyWords->setFocus();
        showError(QStringLiteral("Please input a words!"));
        // Returning without QDialog::done keeps the dialog open with focus back on the keyword.
        return;
    }
    QDialog::done(result);
}

#pragma once

#include "search/SearchQuery.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The keyword dialog: the mode (English when it opens), the keyword and, for
// Pinyin, "Any tone". OK with a blank keyword says so and keeps it open.
class TfrmSearch final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSearch(QWidget* parent = nullptr);

    // What the learner asked for; the keyword as typed.
    Search::Request request() const;

    QRadioButton* rzrbEnglish = nullptr;
    QRadioButton* rzrbChinese = nullptr;
    QRadioButton* rzrbPinYin = nullptr;
    QCheckBox* chkAnyTone = nullptr;
    QLineEdit* rzedtKeyWords = nullptr;
    QPushButton* btnSearch = nullptr; // OK
    QPushButton* RzButton1 = nullptr; // Cancel

    // Closing with OK is refused while the keyword is blank.
    void done(int result) override;
};

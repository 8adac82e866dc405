#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// Asks which categories of My Sentences go into a flashcard package: one
// check box per category.
class TfrmExportMySentences final : public QDialog
{
    Q_OBJECT

public:
    // categories in list order; those in ticked start ticked.
    TfrmExportMySentences(const QStringList& categories, const QStringList& ticked,
                          QWidget* parent = nullptr);

    QListWidget* lstCategories = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void setTicked(const QString& category, bool ticked);
    // The ticked categories, in list order.
    QStringList tickedCategories() const;
};

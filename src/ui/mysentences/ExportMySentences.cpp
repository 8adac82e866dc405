/*
 * Builds the export chooser: one checkable row per category name, ticked at the start when the
 * name is in the given list, and an Export button that is disabled while no row is ticked. The
 * caller reads the choice through tickedCategories once the dialog is accepted. setTicked changes
 * a row's check state, which raises itemChanged, so the Export button follows that change too.
 */
#include "mysentences/ExportMySentences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExportMySentences::TfrmExportMySentences(const QStringList& categories,
                                             const QStringList& ticked, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportMySentences"));
    setWindowTitle(QStringLiteral("Export My Sentences"));
    resize(360, 320);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Categories to export as Anki flashcards:"), this);
    layout->addWidget(label);
    lstCategories = new QListWidget(this);
    lstCategories->setObjectName(QStringLiteral("lstCategories"));
    lstCategories->setAccessibleName(QStringLiteral("Categories to export"));
    for (const QString& name : categories) {
        auto* item = new QListWidgetItem(name, lstCategories);
        // Rows can be ticked but not selected. Any name in ticked that is not among the categories
        // simply has no row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(lstCategories, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("Export..."), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Enabled only when at least one row is checked. Calling it once after connecting gives the
    // right start: with an empty ticked list, Export starts disabled.
    const auto updateOK = [this] {
        btnOK->setEnabled(!tickedCategories().isEmpty());
    };
    connect(lstCategories, &QListWidget::itemChanged, this, updateOK);
    updateOK();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmExportMySentences::setTicked(const QString& category, bool ticked)
{
    for (int i = 0; i < lstCategories->count(); ++i) {
        QListWidgetItem* item = lstCategories->item(i);
        // An exact, case-sensitive text match. Every row with that text changes, and an unknown
        // name changes nothing.
        if (item->text() == category)
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TfrmExportMySentences::tickedCategories() const
{
    QStringList out;
    // Walks the rows in list order, so the result keeps the order in which the categories were
    // given.
    for (int i = 0; i < lstCategories->count(); ++i) {
        if (lstCategories->item(i)->checkState() == Qt::Checked)
            out.append(lstCategories->item(i)->text());
    }
    return out;
}

#pragma once

#include "content/DataSet.h"

#include <QWidget>

class AppFrame;
class CourseSession;
class ListGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The My Sentences panel (pnlMySentence): the category management page
// (rename, merge, delete, export) and the page of one category's sentences
// (strip, Listen, delete), on top of each other. Every category name is a
// bound value, so any text is matched exactly.
class MySentencePanel final : public QWidget
{
    Q_OBJECT

public:
    MySentencePanel(CourseSession& session, AppFrame& frame, QWidget* parent = nullptr);

    // ---- category management page ----
    QWidget* rzpnlMySentenceCatalog = nullptr;
    QLineEdit* edtMySentenceCatalog = nullptr;
    QPushButton* rzbtnModifyMySentenceCatalog = nullptr;
    QPushButton* rzbtnDeleteMySentenceCatalog = nullptr;
    QPushButton* btnExportMySentences = nullptr;
    ListGrid* RzDBGrid3 = nullptr;

    // ---- sentence page ----
    QWidget* rzpnlMySentence = nullptr;
    QWidget* rzpnlMySentence1 = nullptr;
    QLabel* rzlblMySentenceCatalog = nullptr;
    QToolButton* sbPlayMySentence = nullptr;
    QToolButton* sbDeleteMySentence = nullptr;
    QLabel* RzDBLabel1 = nullptr;
    ListGrid* rzdbgridMySentence = nullptr;

    // The navigation's "Manage My Categories": the management page with the
    // first category taken as clicked.
    void rgMySentenceItems0Click();
    // The page of one category's sentences, its first sentence shown.
    void OpenMySentenceCatalog(const QString& name);

    void RzDBGrid3CellClick();
    void rzbtnModifyMySentenceCatalogClick();
    void rzbtnDeleteMySentenceCatalogClick();
    void rzdbgridMySentenceCellClick(int column);
    void sbPlayMySentenceClick();
    void sbDeleteMySentenceClick();

    // Asks which categories to export (those given are ticked), where to, and
    // writes them as a flashcard package.
    void ExportMySentences(const QStringList& ticked);

    // The name Update and Delete act on: the category row clicked last.
    const QString& rememberedCategory() const { return m_remembered; }
    QWidget* currentPage() const;
    DataSet& sentences() { return tblMySentence; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCatalogPage();
    void buildSentencePage();
    // Reopens the category list and takes the row of name (or the first) as clicked.
    void reloadCategories(const QString& name);
    void sizeSentenceColumns();

    CourseSession& m_session;
    AppFrame& m_frame;
    QStackedWidget* m_pages = nullptr;
    DataSet qryMySentenceCatalog;
    DataSet tblMySentence;
    QString m_remembered;
};

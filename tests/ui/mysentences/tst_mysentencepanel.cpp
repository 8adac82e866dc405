/*
 * A fixture course with four MySentence rows inserted straight through the session's connection,
 * one category name carrying quote and SQL syntax, drives the My Sentences panel through the main
 * window. RefreshMySentenceCatalogs runs after the inserts so the navigation lists their three
 * categories before the window is shown. Tests answer Yes or No to confirmations through
 * RecordingDialogs' answerYes, then check the table in ID order through rows(), the navigation
 * captions, and the name the panel remembers for its next Update or Delete. The export test opens
 * the written package with libzip.
 */
#include "app/CourseSession.h"
#include "app/GroupBar.h"
#include "app/ListGrid.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "mysentences/ExportMySentences.h"
#include "mysentences/MySentencePanel.h"
#include "phrasebook/SyllableStrip.h"
#include "RecordingDialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <zip.h>

// The My Sentences panel driven through the window: categories renamed,
// merged and deleted from the management page, sentences shown and deleted
// from a category's page, and the export of chosen categories.
class TestMySentencePanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;
    // Owned by the window; taken once the categories are refreshed.
    MySentencePanel* m_panel = nullptr;

    // The My Sentences group of the group bar, whose first item is "Manage My Categories".
    NavGroup* group() const { return m_main->groupBar()->group(TfrmZoMain::rgMySentence); }

    QStringList navigation() const
    {
        QStringList out;
        for (const NavItem* item : group()->items())
            out.append(item->caption());
        return out;
    }

    // qFatal ends the run on an unknown caption, so callers never receive a null item.
    NavItem* item(const QString& caption) const
    {
        for (NavItem* i : group()->items()) {
            if (i->caption() == caption)
                return i;
        }
        qFatal("no navigation item %s", qPrintable(caption));
    }

    // Every row as "category|chinese", in saved order.
    QStringList rows() const
    {
        QStringList out;
        DataSet set;
        // Ordered by ID, which follows insertion, so a rename shows rows still in their saved
        // places.
        set.open(m_main->session().Conn(),
                 {QStringLiteral("Select * from MySentence order by ID"), {}});
        for (set.first(); !set.eof(); set.next())
            out.append(set.text(QStringLiteral("LCatalog")) + u'|' +
                       set.text(QStringLiteral("LChinese")));
        return out;
    }

    // recNo counts from 1: the grid sorts the three categories as Teacher's list, Travel, then the
    // quoted name, so 2 is Travel and 3 the quoted name.
    void clickCategoryRow(int recNo)
    {
        QTest::mouseClick(m_panel->RzDBGrid3->viewport(), Qt::LeftButton, {},
                          m_panel->RzDBGrid3->cellRect(recNo, 1).center());
    }

    // Clicks a navigation item the way the learner does and lets removed items go.
    void click(NavItem* navItem)
    {
        QTest::mouseClick(navItem, Qt::LeftButton);
        // Flushes pending deleteLater deletions so items the click removed are gone before the
        // group is read again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void manage() { click(group()->items().front()); }

    // Among every syllable object the window tracks, keeps only those on the sentence page's
    // strip; each is assumed to be a SyllableLabel.
    QStringList stripCaptions() const
    {
        QStringList out;
        for (QObject* o : m_main->objects(AppFrame::ObjectList::Syllables)) {
            auto* label = static_cast<SyllableLabel*>(o);
            if (label->parent() == m_panel->rzpnlMySentence1)
                out.append(label->hint());
        }
        return out;
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        m_course->write();
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        Connection& db = m_main->session().Conn();
        const auto save = [&](const char* category, const char* chinese, const char* spell,
                              const char* english) {
            db.exec(Sql::insertMySentence(QString::fromUtf8(category), QString::fromUtf8(spell),
                                          QString::fromUtf8(chinese), QString::fromUtf8(english),
                                          QStringLiteral("Lessons\\Lesson1\\1.mp3")));
        };
        // Travel gets two sentences, IDs 1 and 3, so renames and deletes must handle both rows of
        // a category.
        save("Travel", "你好！", "nǐ hǎo ！", "Hello!");
        save("Teacher's list", "谢谢", "xiè xie", "Thanks");
        save("Travel", "一路平安", "yī lù píng ān", "Have a good trip!");
        // Its name carries a quote and SQL text; tests check it is stored, listed and deleted as
        // plain data.
        save("x'); drop table MySentence;--", "马马虎虎", "mǎ mǎ hū hū", "so-so");
        m_main->RefreshMySentenceCatalogs();
        m_panel = m_main->mySentencePanel();
        m_main->resize(1014, 711);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // Four rows make three categories; sorted, Teacher's list comes first and is both shown in the
    // edit and remembered.
    void managementListsTheCategoriesAndTakesTheFirst()
    {
        manage();
        QCOMPARE(m_main->frontPanel(), static_cast<QWidget*>(m_panel));
        QCOMPARE(m_panel->currentPage(), m_panel->rzpnlMySentenceCatalog);
        QVERIFY(m_panel->RzDBGrid3->isVisible());
        QCOMPARE(m_panel->RzDBGrid3->model()->rowCount(), 3);
        QCOMPARE(m_panel->edtMySentenceCatalog->text(), QStringLiteral("Teacher's list"));
        QCOMPARE(m_panel->rememberedCategory(), QStringLiteral("Teacher's list"));

        // Typing changes the edit, not the name Update and Delete act on.
        clickCategoryRow(3);
        QCOMPARE(m_panel->rememberedCategory(), QStringLiteral("x'); drop table MySentence;--"));
        m_panel->edtMySentenceCatalog->setText(QStringLiteral("typed"));
        QCOMPARE(m_panel->rememberedCategory(), QStringLiteral("x'); drop table MySentence;--"));
    }

    // The leading space in " Mike's trip" is kept as typed; both Travel rows take the new name in
    // place.
    void renameToAnApostropheThenMerge()
    {
        manage();
        clickCategoryRow(2); // Travel
        m_dialogs->answerYes = true;
        m_panel->edtMySentenceCatalog->setText(QStringLiteral(" Mike's trip"));
        m_panel->rzbtnModifyMySentenceCatalog->click();
        QCOMPARE(m_dialogs->questions.size(), 1);
        QCOMPARE(m_dialogs->questions[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(m_dialogs->questions[0].text,
                 QStringLiteral("Are you sure to update the category name?"));
        QCOMPARE(rows(),
                 QStringList({" Mike's trip|你好！", "Teacher's list|谢谢", " Mike's trip|一路平安",
                              "x'); drop table MySentence;--|马马虎虎"}));
        QCOMPARE(navigation(), QStringList({"Manage My Categories", " Mike's trip",
                                            "Teacher's list", "x'); drop table MySentence;--"}));
        // What the next Update or Delete acts on is the category's new name.
        QCOMPARE(m_panel->rememberedCategory(), QStringLiteral(" Mike's trip"));

        // Giving it the name of another category merges the two.
        m_panel->edtMySentenceCatalog->setText(QStringLiteral("Teacher's list"));
        m_panel->rzbtnModifyMySentenceCatalog->click();
        // Renaming to an existing name merges: the table still has 4 rows, and Teacher's list then
        // shows 3 sentences.
        QCOMPARE(navigation(), QStringList({"Manage My Categories", "Teacher's list",
                                            "x'); drop table MySentence;--"}));
        QCOMPARE(rows().count(QStringLiteral("Teacher's list|一路平安")), 1);
        QCOMPARE(rows().size(), 4);

        // A category reached through the navigation opens with its sentences.
        click(item(QStringLiteral("Teacher's list")));
        QCOMPARE(m_panel->currentPage(), m_panel->rzpnlMySentence);
        QCOMPARE(m_panel->rzlblMySentenceCatalog->text(), QStringLiteral("Teacher's list"));
        QCOMPARE(m_panel->rzdbgridMySentence->model()->rowCount(), 3);
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // No to both questions leaves the table and the remembered name alone; a name of spaces shows
    // a message without asking, so the count stays 2.
    void noAndBlankChangeNothing()
    {
        manage();
        const QStringList before = rows();
        m_dialogs->answerYes = false;
        m_panel->edtMySentenceCatalog->setText(QStringLiteral("Renamed"));
        m_panel->rzbtnModifyMySentenceCatalog->click();
        m_panel->rzbtnDeleteMySentenceCatalog->click();
        QCOMPARE(m_dialogs->questions.size(), 2);
        QCOMPARE(m_dialogs->questions[1].text,
                 QStringLiteral("Are you sure to delete the catagory?"));
        QCOMPARE(rows(), before);
        QCOMPARE(m_panel->rememberedCategory(), QStringLiteral("Teacher's list"));

        m_dialogs->answerYes = true;
        m_panel->edtMySentenceCatalog->setText(QStringLiteral("   "));
        m_panel->rzbtnModifyMySentenceCatalog->click();
        QCOMPARE(m_dialogs->texts(), QStringList({"Please input category name!"}));
        QCOMPARE(m_dialogs->questions.size(), 2); // not asked
        QCOMPARE(rows(), before);
    }

    // Deleting the quoted category removes only its own row; its SQL text deletes nothing else.
    void deleteRemovesExactlyTheCategory()
    {
        manage();
        clickCategoryRow(3);
        m_dialogs->answerYes = true;
        m_panel->rzbtnDeleteMySentenceCatalog->click();
        QCOMPARE(rows(), QStringList({"Travel|你好！", "Teacher's list|谢谢", "Travel|一路平安"}));
        QCOMPARE(navigation(), QStringList({"Manage My Categories", "Teacher's list", "Travel"}));
        QCOMPARE(m_panel->RzDBGrid3->model()->rowCount(), 2);

        // With no click, the grid's first remaining row is the one deleted; two deletes empty the
        // table and hide the grid.
        m_panel->rzbtnDeleteMySentenceCatalog->click(); // the first row, taken as clicked
        m_panel->rzbtnDeleteMySentenceCatalog->click();
        QVERIFY(rows().isEmpty());
        QVERIFY(!m_panel->RzDBGrid3->isVisible());
        QCOMPARE(navigation(), QStringList({"Manage My Categories"}));
    }

    // The Travel page opens on its lowest ID, "Hello!", with one strip label per syllable and
    // punctuation mark; column 1 takes 40% of the grid width.
    void deletingTheLastSentenceRemovesTheCategory()
    {
        click(item(QStringLiteral("Travel")));
        QCOMPARE(m_panel->RzDBLabel1->text(), QStringLiteral("Hello!"));
        QCOMPARE(stripCaptions(), QStringList({"nǐ", "hǎo", "！"}));
        QCOMPARE(m_panel->sbPlayMySentence->toolTip(), QStringLiteral("Listen."));
        const auto widths = m_panel->rzdbgridMySentence->width();
        QCOMPARE(m_panel->rzdbgridMySentence->columnWidth(1), qRound(widths * 0.4));

        m_dialogs->answerYes = false;
        m_panel->sbDeleteMySentence->click();
        QCOMPARE(m_dialogs->questions[0].caption, QStringLiteral("Confirm delete"));
        QCOMPARE(m_dialogs->questions[0].text,
                 QStringLiteral("Are you sure to delete this sentence?"));
        QCOMPARE(rows().size(), 4);

        m_dialogs->answerYes = true;
        // After a Yes the page moves to the category's next sentence.
        m_panel->sbDeleteMySentence->click();
        QCOMPARE(m_panel->RzDBLabel1->text(), QStringLiteral("Have a good trip!"));
        QCOMPARE(stripCaptions(), QStringList({"yī", "lù", "píng", "ān"}));
        QVERIFY(navigation().contains(QStringLiteral("Travel")));

        m_panel->sbDeleteMySentence->click();
        // Deleting the last sentence removes Travel's navigation item; the flush lets it go before
        // navigation() reads the group, and the panel returns to the management page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(navigation(), QStringList({"Manage My Categories", "Teacher's list",
                                            "x'); drop table MySentence;--"}));
        QCOMPARE(m_main->frontPanel(), static_cast<QWidget*>(m_panel));
        QCOMPARE(m_panel->currentPage(), m_panel->rzpnlMySentenceCatalog);
        QVERIFY(m_panel->RzDBGrid3->isVisible());
        QCOMPARE(rows(),
                 QStringList({"Teacher's list|谢谢", "x'); drop table MySentence;--|马马虎虎"}));
    }

    // The player stays closed and no message box appears when the sound cannot be played.
    void aMissingSoundPlaysNothing()
    {
        click(item(QStringLiteral("Travel")));
        m_panel->sbPlayMySentence->click();
        QVERIFY(!m_main->session().MP().isOpen());
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // The chooser offers the categories sorted; unticking two leaves Travel and its 2 sentences.
    // The save name "travel" gains the .apkg extension taken from the filter.
    void exportWritesTheTickedCategories()
    {
        QTemporaryDir out;
        m_dialogs->fileToSave = out.filePath(QStringLiteral("travel"));
        QStringList offered;
        m_dialogs->answerDialog = [&](QObject& d) {
            auto& chooser = static_cast<TfrmExportMySentences&>(d);
            for (int i = 0; i < chooser.lstCategories->count(); ++i)
                offered.append(chooser.lstCategories->item(i)->text());
            chooser.setTicked(QStringLiteral("Teacher's list"), false);
            chooser.setTicked(QStringLiteral("x'); drop table MySentence;--"), false);
            return int(QDialog::Accepted);
        };
        findControl<QAction>(m_main.get(), "actExportMySentences")->trigger();
        QCOMPARE(offered,
                 QStringList({"Teacher's list", "Travel", "x'); drop table MySentence;--"}));
        QCOMPARE(m_dialogs->fileRequests.size(), 1);
        QCOMPARE(m_dialogs->fileRequests[0].filter, QStringLiteral("Anki package|*.apkg"));
        const QString file = out.filePath(QStringLiteral("travel.apkg"));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QVERIFY2(m_dialogs->boxes[0].text.startsWith(QStringLiteral("2 sentences written to")),
                 qPrintable(m_dialogs->boxes[0].text));

        int error = 0;
        // encodeName gives the path in the file system's encoding; error receives libzip's code if
        // opening fails.
        zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
        QVERIFY(zip);
        QVERIFY(zip_name_locate(zip, "collection.anki2", 0) >= 0);
        zip_close(zip);

        // Cancelling the choice writes nothing.
        m_dialogs->answerDialog = {};
        m_dialogs->fileToSave = out.filePath(QStringLiteral("never.apkg"));
        // The panel's own button, after the window action above, with the callback cleared so the
        // chooser is not answered.
        m_panel->btnExportMySentences->click();
        QVERIFY(!QFileInfo::exists(m_dialogs->fileToSave));
    }
};

QTEST_MAIN(TestMySentencePanel)
#include "tst_mysentencepanel.moc"

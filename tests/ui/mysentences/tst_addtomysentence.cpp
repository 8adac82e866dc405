/*
 * Tests the dialog that files a line of the open lesson into the learner's MySentence table. Each
 * test builds a fresh fixture course and window and opens the Basics catalog. saveLine sets
 * RecordingDialogs' answerDialog, which gets the dialog the line's button opens, can read or
 * replace its category and presses OK. The checks then read the table through the session's
 * connection, the captions under the group bar's My Sentences group, and the message texts
 * RecordingDialogs collected.
 */
#include "app/CourseSession.h"
#include "app/GroupBar.h"
#include "app/ZoMain.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "lessons/LineDefs.h"
#include "mysentences/AddToMySentence.h"
#include "RecordingDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestAddToMySentence : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    // Captions of the My Sentences navigation items in shown order; the first is "Manage My
    // Categories", as the first test shows.
    QStringList categoriesInNavigation() const
    {
        QStringList out;
        for (const NavItem* item : m_main->groupBar()->group(TfrmZoMain::rgMySentence)->items())
            out.append(item->caption());
        return out;
    }

    // The category goes in as a bound value for the "?" placeholder, so names with quotes such as
    // "Mike's list" are matched as typed.
    int rows(const QString& category) const
    {
        DataSet set;
        set.open(m_main->session().Conn(),
                 {QStringLiteral("Select * from MySentence where LCatalog = ?"), {category}});
        return set.recordCount();
    }

    // Saves line i of the open lesson, the learner typing category and pressing OK.
    int saveLine(int i, const QString& category, QString* shownCategory = nullptr)
    {
        // Stays -1 if the click opens no dialog, so callers can tell a missing dialog from a
        // refused one.
        int result = -1;
        // The callback captures locals by reference; it is cleared before saveLine returns, so the
        // references never outlive the call.
        m_dialogs->answerDialog = [&](QObject& d) {
            // Assumes the only dialog run during the click is the Add to My Sentences dialog.
            auto& dialog = static_cast<TfrmAddToMySentence&>(d);
            if (shownCategory)
                *shownCategory = dialog.cbbCatalog->currentText();
            // A null category keeps the dialog's proposed text; with the Basics catalog open, that
            // text is "Basics".
            if (!category.isNull())
                dialog.cbbCatalog->setEditText(category);
            dialog.BitBtn1->click();
            // Read after OK: Accepted when the sentence was filed or refused as a duplicate,
            // something else when a blank name keeps the dialog open.
            result = dialog.result();
            return result;
        };
        m_main->lessons()->Lines(i)->btnAddToMySentence->click();
        m_dialogs->answerDialog = {};
        return result;
    }

private slots:
    void init()
    {
        // Built in this order: course files, then dialog hooks, then the window that reads the
        // course folder; cleanup tears them down in reverse.
        m_course = std::make_unique<FixtureCourse>();
        m_course->write();
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->ShowCatalog(QStringLiteral("Basics"));
    }

    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // Line index 1 is the lesson's second line, so its sound is stored as Lessons\Lesson1\2.mp3,
    // and its category becomes the first navigation item after Manage.
    void savesTheLineIntoTheOpenCatalog()
    {
        QString shown;
        QCOMPARE(saveLine(1, QString(), &shown), int(QDialog::Accepted));
        QCOMPARE(shown, QStringLiteral("Basics"));
        DataSet set;
        set.open(m_main->session().Conn(),
                 Sql::mySentenceDuplicate(QStringLiteral("Basics"), QStringLiteral("你好吗？")));
        QCOMPARE(set.recordCount(), 1);
        QCOMPARE(set.text(QStringLiteral("LSpell")), QStringLiteral("nǐ hǎo ma ？"));
        QCOMPARE(set.text(QStringLiteral("LEnglish")), QStringLiteral("How are you?"));
        QCOMPARE(set.text(QStringLiteral("LAudioFile")), QStringLiteral("Lessons\\Lesson1\\2.mp3"));
        QCOMPARE(categoriesInNavigation(), QStringList({"Manage My Categories", "Basics"}));
    }

    // The same sentence twice in Travel shows one message and leaves one row, but it may still go
    // into Greetings; navigation then holds Manage, Travel and Greetings.
    void duplicatesAreRefusedPerCategory()
    {
        saveLine(0, QStringLiteral("Travel"));
        QCOMPARE(saveLine(0, QStringLiteral("Travel")),
                 int(QDialog::Accepted)); // closes all the same
        QCOMPARE(m_dialogs->texts(), QStringList({"This sentence is already on your list."}));
        QCOMPARE(rows(QStringLiteral("Travel")), 1);
        saveLine(0, QStringLiteral("Greetings"));
        QCOMPARE(rows(QStringLiteral("Greetings")), 1);
        QCOMPARE(categoriesInNavigation().size(), 3);
    }

    // No message boxes means the apostrophe in the category raised no error; the English text with
    // its own apostrophe comes back unchanged.
    void apostrophesAreStoredAsTyped()
    {
        saveLine(2, QStringLiteral("Mike's list"));
        QCOMPARE(rows(QStringLiteral("Mike's list")), 1);
        QVERIFY(categoriesInNavigation().contains(QStringLiteral("Mike's list")));
        QVERIFY(m_dialogs->boxes.isEmpty());
        DataSet set;
        set.open(m_main->session().Conn(), {QStringLiteral("Select * from MySentence"), {}});
        QCOMPARE(set.text(QStringLiteral("LEnglish")), QStringLiteral("I'm fine, thanks."));
    }

    void anEmptyCategoryIsRefusedAndTheDialogStays()
    {
        // Three spaces count as no name.
        QVERIFY(saveLine(0, QStringLiteral("   ")) != int(QDialog::Accepted));
        QCOMPARE(m_dialogs->texts(), QStringList({"Please type a category name."}));
        DataSet set;
        set.open(m_main->session().Conn(), {QStringLiteral("Select * from MySentence"), {}});
        QCOMPARE(set.recordCount(), 0);
    }

    // A new name that begins like an existing one is filed as typed.
    void aTypedNameIsNotCompletedIntoAnother()
    {
        // Saved first so that an existing category begins with the text typed below and the
        // completer has something to offer.
        saveLine(0, QStringLiteral("Travel plans"));
        QString typed;
        bool active = false;
        m_dialogs->answerDialog = [&](QObject& d) {
            auto& dialog = static_cast<TfrmAddToMySentence&>(d);
            // Shown and activated because key clicks and the completer popup need an active
            // window.
            dialog.show();
            dialog.activateWindow();
            // Only recorded here; a QVERIFY cannot return from a callback that returns int, so
            // this is checked after the dialog closes.
            active = QTest::qWaitForWindowActive(&dialog);
            dialog.cbbCatalog->lineEdit()->clear();
            dialog.cbbCatalog->setFocus();
            QTest::keyClicks(dialog.cbbCatalog->lineEdit(), QStringLiteral("Travel"));
            typed = dialog.cbbCatalog->currentText();
            if (QAbstractItemView* popup = dialog.cbbCatalog->completer()->popup())
                popup->hide(); // offered, not taken
            dialog.BitBtn1->click();
            return dialog.result();
        };
        m_main->lessons()->Lines(1)->btnAddToMySentence->click();
        m_dialogs->answerDialog = {};
        QVERIFY(active);
        QCOMPARE(typed, QStringLiteral("Travel"));
        QCOMPARE(rows(QStringLiteral("Travel")), 1);
        QCOMPARE(rows(QStringLiteral("Travel plans")), 1);
    }

    // Default as a saved category plus the fixed first entry gives Default twice; with Zoo that
    // makes three items.
    void theCategoryListStartsWithDefault()
    {
        saveLine(0, QStringLiteral("Default"));
        saveLine(0, QStringLiteral("Zoo"));
        // Built directly on the connection to inspect the list without a lesson line.
        TfrmAddToMySentence dialog(m_main->session().Conn(), {});
        QStringList items;
        for (int i = 0; i < dialog.cbbCatalog->count(); ++i)
            items.append(dialog.cbbCatalog->itemText(i));
        QCOMPARE(items.front(), QStringLiteral("Default"));
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.count(QStringLiteral("Default")), 2);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add to My Sentences"));
        QVERIFY(dialog.edtSpell->isHidden());
        QVERIFY(dialog.edtChinese->isReadOnly());

        // Cancel writes nothing.
        dialog.cbbCatalog->setEditText(QStringLiteral("Never"));
        dialog.BitBtn2->click();
        QCOMPARE(rows(QStringLiteral("Never")), 0);
    }
};

QTEST_MAIN(TestAddToMySentence)
#include "tst_addtomysentence.moc"

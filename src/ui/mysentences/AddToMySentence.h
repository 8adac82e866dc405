#pragma once

#include <functional>
#include <QDialog>

class Connection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The dialog through which a lesson line or a phrase is saved into a category
// of My Sentences.
class TfrmAddToMySentence final : public QDialog
{
    Q_OBJECT

public:
    // refresh rebuilds the navigation's category items after a save.
    TfrmAddToMySentence(Connection& conn, std::function<void()> refresh, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* cbbCatalog = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtChinese = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* edtEnglish = nullptr;
    QLineEdit* edtSpell = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void LoadCatalogs();
    void SetAudioFile(const QString& relativePath);
    const QString& audioFile() const { return m_audioFile; }
    void BitBtn1Click();

private:
    Connection& m_conn;
    std::function<void()> m_refresh;
    QString m_audioFile;
};

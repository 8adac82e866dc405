#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;

// One language point as a numbered card: its number, its title and its
// explanation in a read-only box that scrolls when the text is long.
class TfrmLP final : public QFrame
{
    Q_OBJECT

public:
    static constexpr int FrameHeight = 114;

    explicit TfrmLP(QWidget* parent = nullptr);

    QWidget* RzPanel2 = nullptr; // the card's shadow
    QWidget* RzPanel1 = nullptr; // the card
    QLabel* Label1 = nullptr;    // number
    QLabel* Label2 = nullptr;    // title
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;

// One language point as a numbered card: its number, its title and its
// explanation in a read-only box. The card is at least FrameHeight tall and
// grows with its text, so every explanation reads in full.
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

    // Sizes the frame to width and to the height its texts need; returns
    // that height.
    int fitTo(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Geometry
    {
        QRect shadow, card, title, memo;
        int frameHeight = FrameHeight;
    };
    Geometry layoutFor(int width) const;
};

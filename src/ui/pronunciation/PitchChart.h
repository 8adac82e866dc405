#pragma once

#include "pronunciation/Pronunciation.h"

#include <QWidget>

// Draws a comparison: the model's and the learner's pitch over the model's
// time axis (the learner's mapped syllable by syllable), a band per syllable
// with its Pinyin above, its tone's target course in grey, and below it the
// shape heard and the score.
class PitchChart final : public QWidget
{
    Q_OBJECT

public:
    PitchChart(const Pronunciation::Comparison& comparison, QWidget* parent);

    static QColor modelColour();
    static QColor learnerColour();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Pronunciation::Comparison& m_comparison;
    double m_from = 0; // seconds of the model shown
    double m_to = 1;
};

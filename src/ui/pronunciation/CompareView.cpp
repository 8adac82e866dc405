#include "pronunciation/CompareView.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"

#include <QPushButton>
#include <QVBoxLayout>

CompareView::CompareView(CourseSession& session, AppFrame& frame, Pronunciation::Take model,
                         Pronunciation::Take learner, Pronunciation::Comparison comparison,
                         QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_frame(frame),
      m_model(std::move(model)),
      m_learner(std::move(learner)),
      m_comparison(std::move(comparison))
{
    setObjectName(QStringLiteral("frmCompare"));
    auto* layout = new QVBoxLayout(this);
    btnPlayModel = new QPushButton(QStringLiteral("Play the model"), this);
    btnPlayModel->setObjectName(QStringLiteral("btnPlayModel"));
    btnPlayLearner = new QPushButton(QStringLiteral("Play my recording"), this);
    btnPlayLearner->setObjectName(QStringLiteral("btnPlayLearner"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    layout->addWidget(btnPlayModel);
    layout->addWidget(btnPlayLearner);
    layout->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void CompareView::showFor(CourseSession& session, AppFrame& frame,
                          const Pronunciation::Take& model, const Pronunciation::Take& learner,
                          const QStringList& syllables, QWidget* parent)
{
    guarded([&] {
        Pronunciation::Comparison c = Pronunciation::compare(model, learner, syllables);
        if (!c.hasVerdict()) {
            dialogs().message(QStringLiteral("Compare"), c.message,
                              DialogService::Icon::Information);
            return;
        }
        CompareView view(session, frame, model, learner, std::move(c), parent);
        dialogs().runDialog(view);
    });
}

void CompareView::play(const Pronunciation::Take&) {}

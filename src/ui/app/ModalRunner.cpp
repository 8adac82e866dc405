/*
 * Runs each dialog through the installed runner, or through QDialog::exec when none is installed.
 */
#include "app/ModalRunner.h"

#include <QDialog>

namespace {
ModalRunner& runner()
{
    // Created on first use and shared by both functions.
    static ModalRunner r;
    return r;
}
} // namespace

int runModal(QDialog& dialog)
{
    return runner() ? runner()(dialog) : dialog.exec();
}

void setModalRunner(ModalRunner r)
{
    runner() = std::move(r);
}

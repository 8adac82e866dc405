#pragma once

#include <functional>

class QDialog;

// Shows the program's own dialogs modally. Tests install a runner that fills
// in and closes the dialog instead, so no test blocks on it.
using ModalRunner = std::function<int(QDialog&)>;

int runModal(QDialog& dialog);
// Installs a runner; an empty one restores QDialog::exec.
void setModalRunner(ModalRunner runner);

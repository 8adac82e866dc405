#pragma once

#include <QString>

// The caption of every message box of the program.
QString productTitle();

// The text an error box shows for a message: a full stop is appended when the
// code of the last character is greater than that of ".", so "No file" and
// "Why?" get one, "Done." and "Stop!" do not.
QString errorDisplayText(const QString& message);

#pragma once

#include <QString>

// The program folder: every course file and the learner's recordings are found
// relative to it. Always ends in "/". Set once at start-up (the running
// program's folder, or the folder given with --course).
const QString& AppPath();
void setAppPath(const QString& folder);

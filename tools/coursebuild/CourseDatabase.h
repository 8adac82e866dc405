#pragma once

#include "Course.h"

#include <QString>

namespace CourseDatabase {

// Writes the course into a new encrypted content database at path. The
// learner's saved sentences of an existing file at path are carried over; the
// new file replaces the old one only when it is complete. An existing file
// that cannot be read is kept beside it as path + ".unreadable-" + a time.
void write(const Course& course, const QString& path);

// Copies the content database at from to to without the saved sentences it
// holds: the course as a package installs it, for every learner. The copy is
// taken while no one writes to the file, and replaces to only when complete.
void copyWithoutSentences(const QString& from, const QString& to);

} // namespace CourseDatabase

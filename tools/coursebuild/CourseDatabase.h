#pragma once

#include "Course.h"

#include <QString>

namespace CourseDatabase {

// Writes the course into a new encrypted content database at path. The
// learner's saved sentences of an existing file at path are carried over; the
// new file replaces the old one only when it is complete. An existing file
// that cannot be read is kept beside it as path + ".unreadable-" + a time.
void write(const Course& course, const QString& path);

} // namespace CourseDatabase

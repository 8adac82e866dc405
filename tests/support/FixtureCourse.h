#pragma once

#include "Course.h"

#include <QTemporaryDir>

// A small course in a temporary folder, its database written by the course
// builder's own code. Tests add what they need before calling write().
class FixtureCourse
{
public:
    FixtureCourse();

    // Two catalogs ("Basics" with lessons 1 and 2, "Empty" without lessons),
    // a few words and phrases, and one reference page per section.
    static Course standard();

    Course course = standard();

    QString folder() const; // with a trailing "/"
    QString databasePath() const;
    // Writes China.bin and makes the folder the program folder (AppPath).
    void write();
    // Writes a file (parents created) relative to the folder.
    void addFile(const QString& relative, const QByteArray& content);

private:
    QTemporaryDir m_dir;
};

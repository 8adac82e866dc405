#pragma once

#include <QString>

// An advisory lock on a course database that says "in use". The program holds
// it shared while the course is open; the course builder takes it exclusively
// before it replaces the file, and refuses when it cannot, so that a running
// program never goes on writing to a file that is no longer the course.
// (The engine's own locks only last as long as a statement.)
class FileInUse
{
public:
    enum class Mode { Shared, Exclusive };

    FileInUse() = default;
    ~FileInUse() { release(); }
    FileInUse(const FileInUse&) = delete;
    FileInUse& operator=(const FileInUse&) = delete;

    // Takes the lock without waiting; false when another holder's lock is in
    // the way or the file cannot be opened.
    bool acquire(const QString& path, Mode mode);
    void release();
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

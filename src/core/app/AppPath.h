#pragma once

#include <QString>

// The two folders the program works from, each ending in "/".
//
// The course root holds the course, which the program only reads: the content
// database, the settings, the media and the pages. The learner's root holds
// what the learner makes: the recordings (UserData) and, when it is not the
// course root, the saved sentences in a database of their own
// (ContentDatabase::learnerPath).
//
// A program with a built course beside it (a build folder, or a copy of one)
// keeps everything in that one folder, or in the folder given with --course,
// so the course file also keeps the saved sentences there. An installed
// program reads the course from <prefix>/share/velmora beside its bin folder
// (or from --course) and keeps each learner's data in $XDG_DATA_HOME/velmora,
// ~/.local/share/velmora when that is unset or not an absolute path.
struct AppRoots
{
    QString course;
    QString learner;

    AppRoots() = default;
    // One folder that serves as both roots (a build folder, a test's course).
    AppRoots(const QString& folder); // implicit: a folder is a pair of roots
    AppRoots(const QString& courseFolder, const QString& learnerFolder);

    // Where a program in programFolder finds its roots; courseOption is the
    // folder given with --course (empty when none), dataHome the value of
    // XDG_DATA_HOME and home the user's home folder.
    static AppRoots resolve(const QString& programFolder, const QString& courseOption,
                            const QString& dataHome, const QString& home);

    // The learner's data lives apart from the course.
    bool apart() const { return course != learner; }
    bool operator==(const AppRoots&) const = default;
};

// The course root: every course file is found relative to it. Set once at
// start-up.
const QString& AppPath();
// The learner's root: recordings and, when apart, the saved sentences.
const QString& LearnerPath();
const AppRoots& appRoots();

void setAppRoots(const AppRoots& roots);
// Both roots in one folder.
void setAppPath(const QString& folder);

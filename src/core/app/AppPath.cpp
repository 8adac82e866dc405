/*
 * Works out and holds the program's course and learner roots in one global that start-up sets and
 * every path accessor reads. Each folder passes through asFolder, so callers can append a file
 * name straight to a root. resolve keeps one folder when a course is found beside the program, and
 * otherwise splits the two roots.
 */
#include "app/AppPath.h"

#include "content/ContentDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Holds empty roots until setAppRoots or setAppPath runs.
AppRoots g_roots;

QString asFolder(const QString& folder)
{
    // A relative folder is taken from the current directory: "course" run from /home/u gives
    // "/home/u/course/".
    QString path = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

AppRoots::AppRoots(const QString& folder) : course(asFolder(folder)), learner(course)
{
}

AppRoots::AppRoots(const QString& courseFolder, const QString& learnerFolder)
    : course(asFolder(courseFolder)), learner(asFolder(learnerFolder))
{
}

AppRoots AppRoots::resolve(const QString& programFolder, const QString& courseOption,
                           const QString& dataHome, const QString& home)
{
    const QString program = asFolder(programFolder);
    // Kept empty here, since asFolder would turn an empty option into the current directory.
    const QString chosen = courseOption.isEmpty() ? QString() : asFolder(courseOption);
    // A course beside the program: the folder it was built in, or a copy.
    if (QFileInfo::exists(program + ContentDatabase::fileName()))
        return AppRoots(chosen.isEmpty() ? program : chosen);
    // Installed: <prefix>/bin/velmora and <prefix>/share/velmora.
    const QString installed = QDir::cleanPath(program + QStringLiteral("../share/velmora"));
    // A relative XDG_DATA_HOME is invalid and is ignored.
    const QString data = QDir::isAbsolutePath(dataHome)
                             ? dataHome
                             : QDir(home).filePath(QStringLiteral(".local/share"));
    return {chosen.isEmpty() ? installed : chosen, QDir(data).filePath(QStringLiteral("velmora"))};
}

const QString& AppPath()
{
    return g_roots.course;
}

const QString& LearnerPath()
{
    return g_roots.learner;
}

const AppRoots& appRoots()
{
    return g_roots;
}

void setAppRoots(const AppRoots& roots)
{
    g_roots = roots;
}

void setAppPath(const QString& folder)
{
    g_roots = AppRoots(folder);
}

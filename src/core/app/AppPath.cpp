#include "app/AppPath.h"

#include <QDir>

namespace {
QString g_appPath;
}

const QString& AppPath()
{
    return g_appPath;
}

void setAppPath(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!path.endsWith(u'/'))
        path += u'/';
    g_appPath = path;
}

#pragma once

#include <QObject>
#include <QString>

// A control under root, found by its object name; a missing one ends the test
// run at once with its name, instead of a crash on a null pointer later.
template <typename T> T* findControl(const QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

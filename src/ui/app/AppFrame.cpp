/*
 * Hides the listed objects, schedules them for deletion and empties the list.
 */
#include "app/AppFrame.h"

#include <QWidget>

void AppFrame::FreeObjects(QList<QObject*>& list)
{
    for (QObject* object : std::as_const(list)) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->hide();
        object->deleteLater();
    }
    list.clear();
}

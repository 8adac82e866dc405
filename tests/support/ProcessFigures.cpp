/*
 * Helpers for benchmark reports: the median and range of a list of timings, and one kB field read
 * from the process status file.
 */
#include "ProcessFigures.h"

#include <algorithm>
#include <QByteArray>
#include <QFile>

Figures figures(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    // After sorting, the middle index gives the median; for an even count it picks the upper of
    // the two middle values, so four values give index 2.
    return {values[values.size() / 2], values.front(), values.back()};
}

qint64 processStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

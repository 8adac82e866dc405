#pragma once

#include <QList>
#include <QtGlobal>

// What the benchmarks report: the median and range of a set of timings, and
// the memory of this process.
struct Figures
{
    double median = 0;
    double min = 0;
    double max = 0;
};

Figures figures(QList<double> values);

// A field of this process's /proc/self/status in kB ("VmRSS" resident,
// "VmHWM" peak resident); -1 when it cannot be read.
qint64 processStatusKb(const char* field);

inline double residentMb()
{
    return double(processStatusKb("VmRSS")) / 1024.0;
}

#pragma once

#include <QByteArray>
#include <QString>

// Writes a file for a test, making its folders first; false when it cannot.
bool writeTestFile(const QString& path, const QByteArray& content);

#pragma once

#include <cstddef>
#include <cstdint>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the fuzz targets share: the input as bytes or text, and a private
// folder for the readers that want a file name.
namespace FuzzInput {

// Qt's readers report each damaged input on stderr, which would bury
// libFuzzer's own output and slow every run; the targets keep quiet.
inline const bool quietMessages = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
}();

// Pictures are refused above 4 MB of pixels instead of the program's 128 MB.
// The refusal is the same check at any limit, while a few hundred bytes
// claiming 32 million pixels would otherwise spend each run decoding them.
inline bool smallPictures()
{
    QImageReader::setAllocationLimit(4);
    return true;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as UTF-8 text cut into fields at separator; missing fields are
// null strings.
inline QStringList fields(const std::uint8_t* data, std::size_t size, char16_t separator,
                          qsizetype count)
{
    QStringList out = QString::fromUtf8(bytes(data, size)).split(separator);
    while (out.size() < count)
        out.append(QString());
    return out;
}

// A folder for the whole run, in memory when the system offers one, so that
// writing each input costs no disk traffic.
inline const QString& folder()
{
    static QTemporaryDir dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        return QDir(shm).exists() ? QTemporaryDir(shm + QStringLiteral("/velmora-fuzz-XXXXXX"))
                                  : QTemporaryDir();
    }();
    static const QString path = dir.path();
    return path;
}

// Writes bytes to name inside folder() and returns its path.
inline QString writeFile(const QString& name, const QByteArray& content)
{
    const QString path = folder() + u'/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

// Turns what an uninstrumented library decided (the format it recognised, a
// picture's depth, the channel count) into a coverage feature of the target,
// so that inputs reaching different decoders stay in the corpus. Each value
// class is its own branch, in each Slot's own copy of the function.
template <int Slot>
void feature(unsigned value)
{
    static volatile unsigned hits[32];
    switch (value % 32) {
    case 0:
        hits[0] = value;
        break;
    case 1:
        hits[1] = value;
        break;
    case 2:
        hits[2] = value;
        break;
    case 3:
        hits[3] = value;
        break;
    case 4:
        hits[4] = value;
        break;
    case 5:
        hits[5] = value;
        break;
    case 6:
        hits[6] = value;
        break;
    case 7:
        hits[7] = value;
        break;
    case 8:
        hits[8] = value;
        break;
    case 9:
        hits[9] = value;
        break;
    case 10:
        hits[10] = value;
        break;
    case 11:
        hits[11] = value;
        break;
    case 12:
        hits[12] = value;
        break;
    case 13:
        hits[13] = value;
        break;
    case 14:
        hits[14] = value;
        break;
    case 15:
        hits[15] = value;
        break;
    case 16:
        hits[16] = value;
        break;
    case 17:
        hits[17] = value;
        break;
    case 18:
        hits[18] = value;
        break;
    case 19:
        hits[19] = value;
        break;
    case 20:
        hits[20] = value;
        break;
    case 21:
        hits[21] = value;
        break;
    case 22:
        hits[22] = value;
        break;
    case 23:
        hits[23] = value;
        break;
    case 24:
        hits[24] = value;
        break;
    case 25:
        hits[25] = value;
        break;
    case 26:
        hits[26] = value;
        break;
    case 27:
        hits[27] = value;
        break;
    case 28:
        hits[28] = value;
        break;
    case 29:
        hits[29] = value;
        break;
    case 30:
        hits[30] = value;
        break;
    case 31:
        hits[31] = value;
        break;
    }
}

} // namespace FuzzInput

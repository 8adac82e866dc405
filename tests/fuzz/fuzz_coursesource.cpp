// The course builder's reading of a course source folder, with the character
// readings check the builder runs. The input holds the folder's text files,
// separated by form feeds, in the order of kFiles; a file the input does not
// reach is missing from the folder.

#include "FuzzInput.h"

#include "CourseSource.h"
#include "Readings.h"
#include "app/AppError.h"

namespace {

const QStringList kFiles = {
    QStringLiteral("catalogs.txt"),        QStringLiteral("lessons/lesson1.txt"),
    QStringLiteral("phrases.txt"),         QStringLiteral("words.txt"),
    QStringLiteral("pages.txt"),           QStringLiteral("lessons/lesson2.txt"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = QDir(FuzzInput::folder()).mkpath(QStringLiteral("lessons"));
    (void)ready;
    const QList<QByteArray> parts = FuzzInput::bytes(data, size).split('\f');
    for (qsizetype i = 0; i < kFiles.size(); ++i) {
        if (i < parts.size())
            FuzzInput::writeFile(kFiles[i], parts[i]);
        else
            QFile::remove(FuzzInput::folder() + u'/' + kFiles[i]);
    }
    CourseSource source(FuzzInput::folder());
    source.setTokenCheck(Readings::dictionary().tokenCheck());
    try {
        const Course course = source.read();
        (void)course.lessons.size();
    } catch (const AppError& e) {
        (void)e.message().size();
    }
    return 0;
}

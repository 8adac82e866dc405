#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// A flashcard package for Anki (.apkg): a zip holding "collection.anki2", a
// plain SQLite file with Anki's collection tables (col, notes, cards, revlog,
// graves; schema version 11), the sound files named 0, 1, ... and "media",
// the JSON map from those numbers to the sound files' names. Written from the
// published layout of that format with our own code.
namespace AnkiPackage {

// One note: a saved sentence. soundFile is the absolute path of its sound, or
// empty; tag is the category it came from.
struct Note
{
    QString chinese;
    QString pinyin;
    QString english;
    QString soundFile;
    QString category;
};

struct Report
{
    int notes = 0;
    int sounds = 0;        // sound files packed
    int missingSounds = 0; // notes whose sound file does not exist
};

// The deck the notes go into, and the note type's fields, in order.
QString deckName();
QStringList fieldNames(); // Chinese, Pinyin, English, Audio

// A category name as an Anki tag: tags are separated by blanks, so blanks
// inside a name become "_".
QString tagOf(const QString& category);

// The saved sentences of the categories, in that order, each category's in the
// order they were saved; sound paths joined to the program folder.
QList<Note> notesOf(Connection& conn, const QStringList& categories);

// Writes the package to path, replacing a file there only once the new one is
// complete. Throws AppError when the file cannot be written. nowMs (the clock
// in milliseconds since the epoch) gives the notes' ids and times.
Report write(const QList<Note>& notes, const QString& path, qint64 nowMs);

} // namespace AnkiPackage

#pragma once

#include <QImage>
#include <QString>

// Loads a picture file, choosing the decoder by its extension: JPEG through
// libjpeg-turbo, bmp, ico and png through Qt's readers. Returns a null image
// for a missing, unreadable or unsupported file (emf, wmf).
QImage loadPicture(const QString& fileName);

// Decodes a picture file's bytes as loadPicture does; suffix is the file's
// extension in any case.
QImage decodePicture(const QByteArray& data, const QString& suffix);

// Decodes JPEG data; a null image when the data is not a readable JPEG or
// its pixels would take more memory than Qt's image readers may allocate
// (QImageReader::allocationLimit), so that every picture path refuses the
// same sizes.
QImage decodeJpeg(const QByteArray& data);

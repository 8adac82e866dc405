#pragma once

#include <QImage>
#include <QString>

// Loads a picture file, choosing the decoder by its extension: JPEG through
// libjpeg-turbo, bmp, ico and png through Qt's readers. Returns a null image
// for a missing, unreadable or unsupported file (emf, wmf).
QImage loadPicture(const QString& fileName);

// Decodes JPEG data; a null image when the data is not a readable JPEG.
QImage decodeJpeg(const QByteArray& data);

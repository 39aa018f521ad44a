#pragma once

#include <QByteArrayView>
#include <QImage>

namespace aimwright {

// Decodes a JPEG picture with libjpeg. Anything that is not a whole, sane JPEG (empty, truncated,
// corrupt, absurdly large) gives a null image: a picture is decoration and must never stop the
// program.
QImage DecodeJpeg(QByteArrayView bytes);

// Reads and decodes a JPEG file (a resource path works too); a null image when it cannot.
QImage LoadJpeg(const QString &path);

} // namespace aimwright

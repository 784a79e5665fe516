#pragma once

// A cursor from a picture and a small text file beside it that holds its hot spot as "x y".

#include <QCursor>
#include <QString>

// The picture's cursor with the hot spot read from hotSpotName (0 0 when that file is missing or
// does not hold two numbers); fallback when the picture cannot be read.
QCursor LoadCursor(const QString& pictureName, const QString& hotSpotName, const QCursor& fallback);

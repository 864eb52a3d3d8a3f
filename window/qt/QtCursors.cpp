// The two shaped cursors, drawn from our art.
#include "QtPort.h"

#include <QBitmap>
#include <QImage>

namespace trovaradici {

namespace {

QCursor CursorFromArt(const CursorArt &art) {
    QImage shape(32, 32, QImage::Format_MonoLSB), mask(32, 32, QImage::Format_MonoLSB);
    // Index 1 is black, which QBitmap takes as a set bit (and as opaque in the mask).
    for (QImage *image : {&shape, &mask}) {
        image->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        image->fill(0);
    }
    for (int y = 0; y < static_cast<int>(art.Rows.size()); ++y)
        for (int x = 0; art.Rows[y][x] != '\0'; ++x) {
            shape.setPixel(x, y, art.Rows[y][x] == 'X' ? 1 : 0);
            mask.setPixel(x, y, art.Rows[y][x] == ' ' ? 0 : 1);
        }
    return QCursor(QBitmap::fromImage(shape), QBitmap::fromImage(mask), art.HotX, art.HotY);
}

} // namespace

QCursor QtCursor(CursorKind cursor) {
    if (const CursorArt *art = ArtOf(cursor))
        return CursorFromArt(*art);
    return QCursor();
}

} // namespace trovaradici

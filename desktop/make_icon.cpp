// Writes the program's icon resource as the PNG files of the desktop's icon theme, so that the
// menu entry shows the same picture as the program's windows.

#include "resources/parlox.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: parlox-make-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    QImage icon(parloxIcon.xpm.data());
    if (icon.isNull() || size <= 0) {
        std::fprintf(stderr, "parlox-make-icon: no icon of size %s\n", argv[1]);
        return 1;
    }
    // Whole multiples keep the drawn pixels sharp; other sizes are smoothed.
    const Qt::TransformationMode mode = size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage scaled = icon.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::KeepAspectRatio, mode);
    if (!scaled.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "parlox-make-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

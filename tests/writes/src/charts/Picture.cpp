// A picture saved to a file by its own name; the same picture saved into memory is no file.
#include <QBuffer>
#include <QImage>

bool savePicture(const QImage &image, const QString &path) { return image.save(path, "PNG"); }

QByteArray pictureBytes(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QBuffer::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

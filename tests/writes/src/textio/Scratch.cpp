// A writer that opens its file itself: the check must name its line.
#include <QBuffer>
#include <QFile>

void writeScratch(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) // a QSaveFile would be no better
        file.write(bytes);
    // Bytes made in memory, then handed to the checked write: no file is opened here.
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QBuffer::WriteOnly);
}

#include "documents/TextFile.h"

#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextDocument>

TextFile::TextFile(const QString &path) : path(path) {}

QByteArray TextFile::read() const {
    const QFileInfo info(path);
    if (!info.exists())
        throw LoadError{53, QStringLiteral("File not found")};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw LoadError{75, QStringLiteral("Path/File access error")};
    return file.readAll();
}

QString TextFile::plainText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.resize(bytes.size());
        QChar *out = text.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = RtfReader::fromWindows1252(static_cast<unsigned char>(bytes[i]));
    }
    return LineEnds::toLf(std::move(text));
}

void TextFile::write(const QTextDocument *document, bool rich) const {
    const QFileInfo info(path);
    if (info.exists() && (info.isDir() || !info.permission(QFileDevice::WriteOwner)))
        throw QuorvelError(QStringLiteral("Path/File access error"));
    const QByteArray bytes =
        rich ? RtfWriter::write(document) : LineEnds::toCrLf(document->toPlainText()).toUtf8();
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw QuorvelError(QStringLiteral("Path/File access error"));
}

bool TextFile::isSolverTmp(const QString &path) {
    return FileIdentity::same(path, Globals::AppFolder + QStringLiteral("/SOLTMP.txt"), Qt::CaseInsensitive);
}

bool TextFile::isPlotTmp(const QString &path) {
    return FileIdentity::same(path, Globals::AssistPath + QStringLiteral("TmpPlot.txt"), Qt::CaseInsensitive);
}

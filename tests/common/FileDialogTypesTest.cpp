// The program's file dialogs name a file's type and draw its icon from its name and its kind on
// disk, never from its bytes: reading a file to guess its type would hold the program at a file
// that never ends (a pipe, /proc/kmsg when the program runs as root).

#include "common/widgets/NameOnlyIconProvider.h"
#include "common/widgets/FileDialogWindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(FileDialogTypes, TypesComeFromTheNamesNotTheContents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray pdfBytes = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";
    write(dir.filePath("report"), pdfBytes);
    write(dir.filePath("notes.txt"), pdfBytes);
    write(dir.filePath("chart.pg"), pdfBytes);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QMimeDatabase types;
    // The fixture tells the two guesses apart: read, the bytes say PDF.
    ASSERT_EQ(types.mimeTypeForFile(dir.filePath("report")).name(), QStringLiteral("application/pdf"));
    const auto byName = [&types](const char *name) {
        return types.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).comment();
    };
    struct Case {
        const char *name;
        QString type;
    };
    const QList<Case> cases = {
        {"report", byName("report")},
        {"notes.txt", byName("notes.txt")},
        {"chart.pg", byName("chart.pg")},
        {"sub", QStringLiteral("Folder")},
    };
    ASSERT_NE(byName("report"), types.mimeTypeForFile(dir.filePath("report")).comment());

    // The dialog the program shows, opened on the folder.
    Prompt::FileRequest request;
    request.filter = QStringLiteral("All Files (*.*)|*.*");
    request.fileName = dir.filePath("report");
    const std::unique_ptr<QFileDialog> dialog = Prompt::fileDialogWindow(request);
    auto *model = dialog->findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex index = model->index(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(index.isValid());
        const QModelIndex typeCell = index.siblingAtColumn(2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->data(typeCell).toString().isEmpty(); }, 5000));
        EXPECT_EQ(model->data(typeCell).toString(), c.type);
        EXPECT_FALSE(model->fileIcon(index).isNull());
    }

    // The provider itself, as the dialogs' completers and views ask it.
    const NameOnlyIconProvider &provider = NameOnlyIconProvider::shared();
    for (const Case &c : cases)
        EXPECT_EQ(provider.type(QFileInfo(dir.filePath(QString::fromLatin1(c.name)))), c.type) << c.name;
}

} // namespace

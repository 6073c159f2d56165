// The pictures of the toolbar buttons and of the child windows: every button shows its own
// picture from the program folder, different commands look different, the pictures and the icon
// theme's licence are laid out by the build, and child windows carry the program's icon.

#include "common/frame/ToolbarIcons.h"
#include "shell/DocumentOpening.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QStyle>
#include <QToolBar>
#include <support/MainWindowFixture.h>

namespace {

// Renders the icon at size by size and converts to ARGB32, so that two pictures from different
// sources compare pixel by pixel with == in one format.
QImage picture(const QIcon &icon, int size = 32) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels whose alpha is above zero, which tells a drawn picture from a blank or fully
// transparent one.
int inkedPixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

class ToolbarIconsTest : public MainWindowFixture {
protected:
    // The expected count at the end of the first test, 15 + 17 + 10 + 8, follows this toolbar
    // order.
    QList<QToolBar *> toolbars() const {
        return {main->Toolbar1, main->Toolbar4, main->Toolbar2, main->Toolbar5};
    }
};

TEST_F(ToolbarIconsTest, EveryButtonShowsThePictureOfItsKeyFromTheProgramFolder) {
    int buttons = 0;
    for (QToolBar *bar : toolbars()) {
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            ++buttons;
            const QString key = action->objectName();
            SCOPED_TRACE((bar->objectName() + " " + key).toStdString());
            // Buttons show only their picture, so any text set on the action fails here and is
            // printed.
            EXPECT_TRUE(action->text().isEmpty()) << action->text().toStdString();
            ASSERT_FALSE(action->icon().isNull());
            const QString file = ToolbarIcons::fileName(key);
            ASSERT_FALSE(file.isEmpty());
            // The key's file must exist under Icons/ in the program folder; a missing file fails
            // before any pixels are compared.
            const QString path = program->assist("Icons/" + file);
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
            for (int size : {16, 32}) {
                const QImage shown = picture(action->icon(), size);
                // At least one twentieth of the pixels must be inked: more than 12 of 256 at size
                // 16, and more than 51 of 1024 at size 32.
                EXPECT_GT(inkedPixels(shown), size * size / 20) << "size " << size;
                // The shown picture must match the file itself at both sizes, so a fallback or
                // other picture fails even if it is not blank.
                EXPECT_TRUE(shown == picture(QIcon(path), size)) << "size " << size;
            }
        }
    }
    // Separators are skipped, so this is the total of real buttons, 50.
    EXPECT_EQ(buttons, 15 + 17 + 10 + 8);
}

TEST_F(ToolbarIconsTest, ButtonsOfDifferentCommandsNeverLookAlike) {
    // Keys that send the same command on different toolbars; every other key is a command of its own.
    const QList<QStringList> sameCommand = {
        {"SAVE_MENU", "SAVE_RDB", "SAVE"},
        {"PlotPrint", "PRINT"},
        {"CUT_TDB", "CUT_RDB", "CUTSUBSET", "TXT_CUT"},
        {"COPY_TDB", "COPY_RDB", "SAVESUBSET", "TXT_COPY"},
        {"PASTE_TDB", "PASRE_RDB", "PASTESUBSET", "TXT_PASTE"},
        {"TDB_UNDOPST", "RDB_UNDOPSR"},
        {"SELECT", "SELECTREACR"},
        {"INCORRECT", "INCORRECTReac"},
        {"SHOWTDB_InputForm", "SHOWRDB_InputForm"},
    };
    // Maps each key in a group to the group's first key, so all keys of one command compare equal;
    // any other key stands for itself.
    const auto command = [&](const QString &key) {
        for (const QStringList &keys : sameCommand)
            if (keys.contains(key))
                return keys.first();
        return key;
    };
    struct Shown {
        QString command, key, file;
        QImage image;
    };
    QList<Shown> shown;
    for (QToolBar *bar : toolbars())
        for (QAction *action : bar->actions())
            if (!action->isSeparator())
                shown.append({command(action->objectName()), action->objectName(),
                              ToolbarIcons::fileName(action->objectName()), picture(action->icon())});
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            // Buttons of the same command may share a file and a picture.
            if (shown[i].command == shown[j].command)
                continue;
            SCOPED_TRACE((shown[i].key + " / " + shown[j].key).toStdString());
            // File names and rendered pixels are both checked, so two different files with the
            // same picture fail as well.
            EXPECT_NE(shown[i].file, shown[j].file);
            EXPECT_FALSE(shown[i].image == shown[j].image);
        }
    // The clipboard buttons of the text toolbar, side by side.
    QSet<QString> clipboard;
    // Taken straight from the table, so this holds whether or not these buttons sit on a toolbar;
    // a set of size 3 means three distinct file names.
    for (const char *key : {"TXT_CUT", "TXT_COPY", "TXT_PASTE"})
        clipboard.insert(ToolbarIcons::fileName(QString::fromLatin1(key)));
    EXPECT_EQ(clipboard.size(), 3);
}

TEST_F(ToolbarIconsTest, BuildLaysOutEveryPictureWithTheThemeLicence) {
    const QString icons = program->assist("Icons/");
    // The program icon plus every table file; the set removes files shared by several keys.
    QSet<QString> named = {ToolbarIcons::programFile()};
    for (const ToolbarIcons::Entry &entry : ToolbarIcons::table())
        named.insert(QString::fromLatin1(entry.file));
    for (const QString &file : named) {
        SCOPED_TRACE(file.toStdString());
        QImageReader reader(icons + file);
        // The format is read before the image, and then tested, so a file whose content differs
        // from the expected type fails.
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        // Files with the theme prefix must be SVG; all others must be square PNGs at least 32
        // pixels wide.
        if (file.startsWith(QLatin1String(ToolbarIcons::themePrefix))) {
            EXPECT_EQ(format, "svg");
        } else {
            EXPECT_EQ(format, "png");
            EXPECT_GE(image.width(), 32);
            EXPECT_EQ(image.width(), image.height());
        }
    }
    // The theme's copies sit beside its copyright and licence text, and nothing else is shipped.
    const QByteArray copyright =
        TempProgram::readAll(icons + QString::fromLatin1(ToolbarIcons::themeCopyright));
    EXPECT_TRUE(copyright.contains("License: CC-BY-SA-3.0 or LGPL-3")) << copyright.left(200).toStdString();
    // Walks all files, subdirectories included, and compares paths relative to Icons/ with the
    // names from the table, so any shipped file that is not named fails.
    QDirIterator it(icons, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(icons).relativeFilePath(it.next());
        if (file != QLatin1String(ToolbarIcons::themeCopyright)) {
            EXPECT_TRUE(named.contains(file)) << file.toStdString();
        }
    }
}

TEST_F(ToolbarIconsTest, ChildWindowsShowTheProgramIcon) {
    const QImage programIcon = picture(QIcon(program->assist("Icons/" + ToolbarIcons::programFile())), 16);
    // A blank program icon would make every equality below pass trivially, so it must have more
    // than 50 inked pixels.
    ASSERT_GT(inkedPixels(programIcon), 50);
    EXPECT_TRUE(picture(main->windowIcon(), 16) == programIcon);

    QString caption;
    RES_ShowFile *text = Module1::NewTextDocument(caption, true);
    ASSERT_NE(text, nullptr);
    QMdiSubWindow *frame = text->subWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(picture(frame->windowIcon(), 16) == programIcon);
    // Also checks the style's default title bar icon, so a frame left with the toolkit default
    // cannot pass by chance.
    const QIcon toolkitDefault = frame->style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, frame);
    EXPECT_FALSE(picture(frame->windowIcon(), 16) == picture(toolkitDefault, 16));

    // The title bar shows it: the frame's top left corner holds the blue of the program icon's disc.
    const QImage frameImage = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb blue = qRgb(0x35, 0x84, 0xe4);
    // Makes sure this blue is still in the program icon, so the title bar count below depends on a
    // colour the icon really has.
    ASSERT_EQ(programIcon.pixel(8, 13), blue);
    int bluePixels = 0;
    // Scans at most the top left 30 by 30 pixels of the grabbed frame, clamped to its size; more
    // than 10 exact matches mean the icon is drawn there.
    for (int y = 0; y < qMin(frameImage.height(), 30); ++y)
        for (int x = 0; x < qMin(frameImage.width(), 30); ++x)
            bluePixels += frameImage.pixel(x, y) == blue;
    EXPECT_GT(bluePixels, 10);
}

} // namespace

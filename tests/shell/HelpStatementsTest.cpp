// The user guide says what the program does where users once found it saying otherwise: which
// windows offer a new THERMO database, what Save as does to a text window, when the colours of the
// settings dialog take effect and what becomes of notes in the settings file.

#include "ShellFixture.h"

#include "common/widgets/HelpViewer.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextDocuments.h"
#include "thermo/window/TDB.h"

#include <QDir>
#include <QTextDocument>

namespace {

// A page as the guide window shows it: its text, each run of blanks and line ends one blank.
QString shownText(const QString &page) {
    QTextDocument document;
    document.setHtml(QString::fromUtf8(TempProgram::readAll(QDir(HelpViewer::folder()).filePath(page))));
    return document.toPlainText().simplified();
}

using HelpStatements = ShellFixture;

TEST_F(HelpStatements, PagesSayWhatTheProgramDoes) {
    start();
    ASSERT_TRUE(waitReady());
    // With the THERMO window open, New and Connect are grey in its menu and in a text window's.
    TDB *thermo = TDB::instance();
    ASSERT_NE(thermo, nullptr);
    for (const char *item : {"TDB_NEW", "TDB_Open", "RDB_THER"})
        EXPECT_FALSE(thermo->findChild<QAction *>(item)->isEnabled()) << item;
    QString caption;
    RES_ShowFile *text = Module1::NewTextDocument(caption, true);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->findChild<QAction *>("RESTHERMNew")->isEnabled());
    EXPECT_FALSE(text->findChild<QAction *>("RESTHERMOpen")->isEnabled());
    EXPECT_TRUE(text->findChild<QAction *>("RESTHERMShow")->isEnabled());

    const struct {
        const char *page;
        QString says;
        QString saysNot;
    } cases[] = {
        {"ThermoWindow.html",
         "Connect and New are offered only while no THERMO window and no reaction window is open: close those "
         "windows, then use the File menu of the main window, a chart or a text window. In the THERMO window "
         "itself the whole THERMO Database menu is grey, and in a reaction window only Show is offered.",
         "connects another one or makes a new one, and"},
        // Save as leaves the window on its own file (the documents tests drive it).
        {"TextDocuments.html",
         "Save as writes a copy of the text to a file you name; the window stays on its own file, so its caption "
         "stays and a later Save writes that file again.",
         "chooses a new name"},
        // Colours chosen in the settings dialog (its tests drive OK and Cancel); what OK writes.
        {"Settings.html",
         "A chosen colour shows in the row's sample; OK puts it into effect and keeps it for the next runs, and "
         "Cancel leaves every colour as it was.",
         "used at once for this run"},
        {"Settings.html",
         "lines after them, such as a note of your own, are not read, and OK writes the 17 lines without them.",
         "used at once for this run"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const QString shown = shownText(QString::fromLatin1(c.page));
        EXPECT_TRUE(shown.contains(c.says)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(c.saysNot)) << shown.toStdString();
    }
}

} // namespace

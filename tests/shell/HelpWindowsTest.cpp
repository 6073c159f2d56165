// The user guide: a page for every topic the program opens, pages that link only to pages that
// exist, one guide window at a time from every window's Help menu and F1, the about window with its
// licence agreement.

#include "common/widgets/AboutQUORVEL.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/HelpViewer.h"
#include "common/widgets/LicenseAgre.h"
#include "common/widgets/Prompt.h"
#include "documents/TextDocuments.h"
#include "shell/ThermoConnection.h"
#include "support/MainWindowFixture.h"
#include "thermo/window/TDB.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

// The title each page shows, by the name the code gives its topic.
const QMap<QString, QString> TopicTitles = {{"Contents", "Quorvel Help"},
                                            {"ThermoWindow", "THERMO Window"},
                                            {"ReactionWindow", "Reaction Window"},
                                            {"TextDocuments", "Text Documents"},
                                            {"Charts", "Charts"}};

// Maps a topic to its key in TopicTitles by comparing the page file the viewer gives it; the
// contents key stands for "QuorvelHelp.html", every other key for its own name plus ".html". A
// page matching no key is returned as it is, so the test's TopicTitles.contains check fails on it
// by that page's name. For example, a topic whose page is "Charts.html" gives "Charts".
QString topicName(HelpTopic topic) {
    const QString page = HelpViewer::pageFile(topic);
    for (const QString &name : TopicTitles.keys())
        if (page == (name == "Contents" ? QString("QuorvelHelp.html") : name + ".html"))
            return name;
    return page;
}

// Every "HelpTopic::Name" written in the program's sources.
QSet<QString> topicNamesInTheSources() {
    QSet<QString> names;
    // The sources are found from the test data folder, two levels up and then into src; each .cpp
    // and .h below it, in any subfolder, is scanned.
    const QString src = QDir(QStringLiteral(QUORVEL_TEST_DATA_DIR "/../../src")).absolutePath();
    // Captures the word after "HelpTopic::" wherever it is written, in uses and declarations
    // alike; the set keeps each name once, however often it appears.
    const QRegularExpression use(R"(HelpTopic::(\w+))");
    QDirIterator files(src, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString text = QString::fromUtf8(TempProgram::readAll(files.next()));
        for (auto match = use.globalMatch(text); match.hasNext();)
            names.insert(match.next().captured(1));
    }
    return names;
}

// The text of the first title element; it is empty when the page has none, which the contents test
// reports.
QString title(const QString &html) {
    return QRegularExpression("<title>([^<]*)</title>").match(html).captured(1);
}

// Every href value exactly as written, so a link with an anchor or a folder does not match a bare
// page name in the existence check.
QStringList links(const QString &html) {
    QStringList targets;
    for (auto match = QRegularExpression(R"re(href="([^"]*)")re").globalMatch(html); match.hasNext();)
        targets << match.next().captured(1);
    return targets;
}

} // namespace

class HelpWindowsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Prompt::Script::reset();
    }
    void TearDown() override {
        SOL_Module::CloseHelpWindow();
        if (TDB *window = TDB::instance()) {
            window->MustSave = false;
            window->unloadWindow();
        }
        MainWindowFixture::TearDown();
    }

    // The one guide window open and its page title; fails when there is not exactly one.
    QString shownPage() {
        const QList<HelpViewer *> windows = HelpViewer::openWindows();
        if (windows.size() != 1) {
            // Returning an empty title makes the caller's title comparison fail as well, beside
            // this failure.
            ADD_FAILURE() << windows.size() << " guide windows open";
            return {};
        }
        EXPECT_EQ(windows.first()->windowTitle(), "Quorvel Help");
        return windows.first()->pageTitle();
    }
};

TEST_F(HelpWindowsTest, EveryTopicTheCodeOpensHasItsPage) {
    const QSet<QString> used = topicNamesInTheSources();
    // A floor on the names found, so a scan that reached no sources cannot pass the loop below
    // with nothing to check.
    EXPECT_GE(used.size(), 4);
    for (const QString &name : used)
        EXPECT_TRUE(TopicTitles.contains(name)) << "HelpTopic::" << name.toStdString() << " has no page here";
    // With equal counts and each viewer topic found among the keys below, every title here has a
    // topic that can open it.
    ASSERT_EQ(HelpViewer::topics().size(), TopicTitles.size());
    for (HelpTopic topic : HelpViewer::topics()) {
        const QString name = topicName(topic);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(TopicTitles.contains(name));
        SOL_Module::ShowHelpFile(topic);
        EXPECT_EQ(shownPage(), TopicTitles[name]);
        HelpViewer *window = HelpViewer::openWindows().value(0);
        ASSERT_NE(window, nullptr);
        // The guide opens maximized and without a parent, so no window of the program owns it.
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(window->parentWidget(), nullptr) << "no window of the program owns the guide";
        EXPECT_GT(window->TextBrowser1->toPlainText().size(), 400);
    }
    // None of the topics, when opened, raised a message box.
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(HelpWindowsTest, PagesLinkOnlyToPagesThatExistAndAllAreReachedFromTheContents) {
    const QDir folder(HelpViewer::folder());
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
    ASSERT_GE(pages.size(), 8);
    QMap<QString, QStringList> linksOf;
    for (const QString &page : pages) {
        const QString html = QString::fromUtf8(TempProgram::readAll(folder.filePath(page)));
        EXPECT_FALSE(title(html).isEmpty()) << page.toStdString();
        EXPECT_TRUE(html.contains("<h1>" + title(html) + "</h1>")) << page.toStdString();
        linksOf[page] = links(html);
        for (const QString &target : linksOf[page])
            EXPECT_TRUE(pages.contains(target)) << page.toStdString() << " links to " << target.toStdString();
    }
    // A breadth-first walk from the contents page: a page is queued only when first reached, so
    // links that loop back end the walk. The result must equal the set of all pages, so every page
    // is reachable from the contents.
    QSet<QString> reached{"QuorvelHelp.html"};
    QStringList pending{"QuorvelHelp.html"};
    while (!pending.isEmpty())
        for (const QString &target : linksOf.value(pending.takeFirst()))
            if (!reached.contains(target)) {
                reached.insert(target);
                pending << target;
            }
    EXPECT_EQ(reached, QSet<QString>(pages.begin(), pages.end()));

    // A link followed in the guide window shows its page; Back returns.
    SOL_Module::ShowHelpFile();
    HelpViewer *window = HelpViewer::openWindows().value(0);
    ASSERT_NE(window, nullptr);
    // The link is followed by setting the browser's source directly; Back must then return to the
    // contents page.
    window->TextBrowser1->setSource(QUrl("Settings.html"));
    EXPECT_EQ(window->pageTitle(), "Settings");
    window->BackButton->click();
    EXPECT_EQ(window->pageTitle(), "Quorvel Help");
}

TEST_F(HelpWindowsTest, EveryWindowOpensItsOwnPageAndOneGuideStays) {
    // The main window's Help menu, twice.
    for (int i = 0; i < 2; ++i)
        main->findChild<QAction *>("MAIN_USGUID")->trigger();
    EXPECT_EQ(shownPage(), "Quorvel Help");

    // A text window: Help > User Guide, then F1 in its text twice.
    QString caption;
    RES_ShowFile *text = Module1::NewTextDocument(caption, true);
    ASSERT_NE(text, nullptr);
    text->findChild<QAction *>("RES_USGUID")->trigger();
    EXPECT_EQ(shownPage(), "Text Documents");
    // This call puts the guide back on the contents page (the link check above relies on it), so
    // the check after F1 shows that F1 itself brought back the text window's page.
    SOL_Module::ShowHelpFile();
    QTest::keyClick(text->RichTextBox1, Qt::Key_F1);
    QTest::keyClick(text->RichTextBox1, Qt::Key_F1);
    EXPECT_EQ(shownPage(), "Text Documents");
    // Two F1 presses leave the note empty: the key opens the guide and inserts nothing into the
    // text.
    EXPECT_TRUE(text->RichTextBox1->toPlainText().isEmpty()) << "F1 types nothing";

    // The THERMO window: Help > User Guide and F1 in its grid.
    const QString thermo = program->file("QuickStart/THERMO_h2.mdb");
    // The THERMO path is set before the window opens on it; the about test below does the same.
    Globals::ThermoPath = thermo;
    ASSERT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
    TDB *window = TDB::instance();
    ASSERT_NE(window, nullptr);
    SOL_Module::ShowHelpFile();
    window->findChild<QAction *>("TDB_USGUID")->trigger();
    EXPECT_EQ(shownPage(), "THERMO Window");
    SOL_Module::ShowHelpFile();
    QTest::keyClick(window->GridEX1, Qt::Key_F1);
    EXPECT_EQ(shownPage(), "THERMO Window");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(HelpWindowsTest, MissingPageIsReportedAndNoWindowOpens) {
    // A guide window is opened first, so the check below also shows that a request for a missing
    // page leaves no guide window at all, not even the one already open.
    SOL_Module::ShowHelpFile(HelpTopic::Charts);
    ASSERT_TRUE(QFile::remove(HelpViewer::folder() + "ReactionWindow.html"));
    SOL_Module::ShowHelpFile(HelpTopic::ReactionWindow);
    EXPECT_TRUE(HelpViewer::openWindows().isEmpty());
    // The message carries the full path, the folder followed by the page name.
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"HELP#118 The help file '" + HelpViewer::folder() +
                                                   "ReactionWindow.html' cannot be found."});
}

TEST_F(HelpWindowsTest, AboutWindowOfEveryMenuAndItsLicenceAgreement) {
    QStringList aboutTexts;
    QString licence;
    QRect licenceFrame;
    // Runs for each about dialog that a Prompt::Script::modal call has queued. It checks that the
    // dialog belongs to the main window, whichever menu opened it, records its text and closes it
    // through Command1.
    const auto drive = [&](QDialog *dialog) {
        auto *about = qobject_cast<AboutQUORVEL *>(dialog);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->parentWidget(), main);
        aboutTexts << about->RichTextBox1->toPlainText();
        about->Command1->click();
    };
    // Each handler is queued just before the trigger that opens its dialog.
    Prompt::Script::modal(drive);
    main->findChild<QAction *>("MAIN_UEGUIG")->trigger();
    QString caption;
    RES_ShowFile *text = Module1::NewTextDocument(caption, true);
    Prompt::Script::modal(drive);
    text->findChild<QAction *>("RES_ABOUT")->trigger();
    Globals::ThermoPath = program->file("QuickStart/THERMO_h2.mdb");
    ASSERT_TRUE(ThermoConnection::OpenThermoWindow(Globals::ThermoPath));
    Prompt::Script::modal(drive);
    TDB::instance()->findChild<QAction *>("TDBABOUT")->trigger();

    // One about text per menu: main window, text window, THERMO window.
    ASSERT_EQ(aboutTexts.size(), 3);
    const QStringList lines = aboutTexts.first().split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "QUORVEL-I Version 1.0 for Linux");
    for (int empty : {0, 2, 4})
        EXPECT_TRUE(lines[empty].isEmpty());
    EXPECT_EQ(aboutTexts[1], aboutTexts[0]);
    EXPECT_EQ(aboutTexts[2], aboutTexts[0]);

    // "License Agreement": its own window, modal, half the screen at a quarter from the edges.
    Prompt::Script::modal([&](QDialog *dialog) {
        // The outer handler queues this inner one before clicking Command2, so the licence dialog
        // opened from inside the about dialog is answered too.
        Prompt::Script::modal([&](QDialog *agreement) {
            licence = qobject_cast<LicenseAgre *>(agreement)->RichTextBox1->toPlainText();
            agreement->resize(100, 100);
            licenceFrame = QRect(agreement->pos(), agreement->size());
            EXPECT_EQ(agreement->windowTitle(), "License Agreement");
            agreement->accept();
        });
        qobject_cast<AboutQUORVEL *>(dialog)->Command2->click();
        dialog->accept();
    });
    main->findChild<QAction *>("MAIN_UEGUIG")->trigger();
    EXPECT_GT(licence.split('\n').size(), 40);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(licenceFrame.size(), QSize(screen.width() / 2, screen.height() / 2));
    EXPECT_EQ(licenceFrame.topLeft(), QPoint(screen.width() / 4, screen.height() / 4));
    // Every handler queued above was used, so each dialog the test expected did open.
    EXPECT_EQ(Prompt::Script::unanswered(), 0);
}

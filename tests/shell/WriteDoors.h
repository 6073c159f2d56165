#pragma once
// Every door through which the program writes a file, user-named or its own, as a table: the
// file it writes, the user's steps before the write and the step that writes. The full-disk and
// the kept-owner tests drive the same doors.

#include "shell/DoorFixture.h"

#include "charts/Pesgoa.h"
#include "common/frame/MainWindowServices.h"
#include "common/state/ErrorTrap.h"
#include "reactions/MechanismSelection.h"
#include "shell/OptionsPr.h"
#include "shell/ThermoConnection.h"
#include "solver/SolverFile.h"
#include "solver/SolverTables.h"
#include "textio/MechanismDocument.h"
#include "textio/PasteReport.h"
#include "textio/ReactionPaste.h"
#include "textio/ReactionWriter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <system_error>

struct WriteDoor {
    const char *name;
    QString target;                // the file the door writes
    qint64 limit;                  // for the full-disk test: the bytes a file may take while it writes
    std::function<void()> prepare; // the user's steps before the write
    std::function<void()> write;   // the step that writes
    QString message;               // on a failed write: the end of a box the user sees, naming the reason
    std::function<bool()> kept;    // on a failed write: the window still holds what was not written, or
                                   // shows nothing cut
    bool scratch = false;          // the program removes the file once it has shown it
    QString refused = {};          // where the door's rule refuses the file before it writes (a
                                   // read-only file), the message it shows then; else message
    bool readsFirst = false;       // the step that writes shows the file first (a dialog of its
                                   // values), and so asks there about a save of it that was cut off
};

inline const QString TooLarge = QString::fromStdString(std::generic_category().message(EFBIG));

class WriteDoorsFixture : public DoorFixture {
protected:
    // A text window reading path, as File > Open shows it.
    RES_ShowFile *openText(const QString &path) {
        const QList<RES_ShowFile *> before = textWindows();
        MainWindowServices::instance()->openDocument(path);
        for (RES_ShowFile *window : textWindows())
            if (!before.contains(window))
                return window;
        return nullptr;
    }

    static QString longLine() { return QString(300, QLatin1Char('x')); }

    // The doors; each file it names exists and holds old bytes, made with the mode the caller's
    // umask gives. Each door's message names reason, the system's reason for a failed write.
    QList<WriteDoor> writeDoors(const QString &reason = TooLarge) {
        const QString textPath = program->file("notes.txt");
        const QString savedAs = program->file("copy.txt");
        const QString pdf = program->file("report.pdf");
        const QString report = program->file("report.txt");
        const QString chartPath = program->file("kept.pg");
        const QString chartCopy = program->file("copy.pg");
        const QString picture = program->file("picture.bmp");
        const QString metafile = program->file("picture.wmf");
        const QString options = program->assist("OPTIONS.txt");
        const QString thermoPathFile = program->assist("THERMOPath.txt");
        const QString errors = program->file("ErrorMsg.txt");
        const QString tablePath = program->assist("TmpPlot.txt");
        const QString solverFile = program->file("mechanism.sol.txt");
        const QString mechanism = program->assist("QVRM04.TMP");
        const QString savedDatabase = program->file("saved.mdb");
        const QByteArray old = "the old bytes, which must stay\r\n";
        for (const QString &path :
             {textPath, savedAs, pdf, report, picture, metafile, errors, solverFile, savedDatabase})
            TempProgram::writeAll(path, old);

        const auto noNewTextWindow = [=, this] { return textWindows().size() == textWindowsBefore; };
        const auto exportTo = [=, this](QRadioButton *PLOT_xportMe::*kind, const QString &target) {
            chart()->item("MyExport")->trigger();
            PLOT_xportMe *dialog = PLOT_xportMe::instance();
            ASSERT_NE(dialog, nullptr);
            (dialog->*kind)->click();
            dialog->Option4->click();
            dialog->Text5->setText(target);
        };
        const auto clickExport = [] {
            PLOT_xportMe::instance()->Command1->click();
            QTest::qWait(20);
        };
        return {
            {"Save of a text window", textPath, 64,
             [=, this] {
                 opened = openText(textPath);
                 ASSERT_NE(opened, nullptr);
                 QTest::keyClicks(opened->RichTextBox1, longLine());
             },
             [=, this] { opened->item("SAVERES")->trigger(); },
             "17#030. Path/File access error: the file '" + textPath + "' cannot be written: " + reason + ".",
             [=, this] { return opened->ResMustSave; }},
            {"Save As of a text window", savedAs, 64,
             [=, this] {
                 QTest::keyClicks(text()->RichTextBox1, longLine());
                 Prompt::Script::file(savedAs);
             },
             [=, this] {
                 bool cancelled = false;
                 textWindow->SAVEAS(cancelled);
             },
             "17#029. Path/File access error: the file '" + savedAs + "' cannot be written: " + reason + ".",
             [=, this] { return textWindow->ResMustSave; }, false,
             "The file '" + savedAs + "' cannot be written: " + reason + "."},
            {"Print to File (PDF) of the print preview", pdf, 2048,
             [=, this] {
                 preview = ReportPreview::showReport(
                     std::make_unique<PrintReports::TextReport>(PrintReports::Kind::Portrait, longLine()),
                     false);
                 ASSERT_NE(preview, nullptr);
                 Prompt::Script::reset();
                 // The user names the file in Print to File's Save dialog and agrees to replace it.
                 Prompt::Script::file(pdf);
                 Prompt::Script::answer(Prompt::Yes);
             },
             [=, this] { preview->findChild<QAction *>(QStringLiteral("PrintToFile"))->trigger(); },
             "The file '" + pdf + "' cannot be written: " + reason + ".", [] { return true; }},
            {"Print to File of the result window", report, 64,
             [=, this] {
                 MenuForm *form = resultWindow();
                 ASSERT_NE(form, nullptr);
                 form->Check2[0]->setChecked(true);
                 form->Text7->setText(report);
             },
             [=, this] { MenuForm::loaded()->Command7->click(); },
             "The file '" + report + "' cannot be written: " + reason + ".", [] { return true; }},
            {"Save of a chart", chartPath, 256,
             [=, this] {
                 Prompt::Script::file(chartPath);
                 bool cancelled = false;
                 ASSERT_TRUE(chart()->SaveGraphTT(cancelled));
                 chartWindow->Pesgoa1->model().MainTitle = QStringLiteral("Saved again");
                 chartWindow->MustSaveFlag = true;
             },
             [=, this] { chartWindow->item("SAVEGRAPH")->trigger(); },
             "The chart file '" + chartPath + "' cannot be written: " + reason +
                 "\r\n\r\nThe chart is not saved.",
             [=, this] { return chartWindow->MustSaveFlag; }},
            {"Save As of a chart", chartCopy, 256,
             [=, this] {
                 TempProgram::writeAll(chartCopy, TempProgram::readAll(chartPath));
                 chartWindow->Pesgoa1->model().MainTitle = QStringLiteral("Saved as a copy");
                 chartWindow->MustSaveFlag = true;
                 Prompt::Script::file(chartCopy);
             },
             [=, this] {
                 bool cancelled = false;
                 chartWindow->SaveGraphTT(cancelled);
             },
             "The chart file '" + chartCopy + "' cannot be written: " + reason +
                 "\r\n\r\nThe chart is not saved.",
             [=, this] { return chartWindow->MustSaveFlag && chartWindow->ChartPath == chartPath; }},
            {"Export of a chart as a picture", picture, 256,
             [=, this] { exportTo(&PLOT_xportMe::Option2, picture); }, clickExport,
             "The file '" + picture + "' cannot be written: " + reason + ".", [] { return true; }},
            {"Export of a chart as a metafile", metafile, 256,
             [=, this] { exportTo(&PLOT_xportMe::Option1, metafile); }, clickExport,
             "The file '" + metafile + "' cannot be written: " + reason + ".", [] { return true; }},
            {"OK of the Options dialog", options, 32,
             [=, this] {
                 // A reserved line the dialog empties, so that its file differs from the one before.
                 QByteArray bytes = TempProgram::readAll(options);
                 const qsizetype empty = bytes.indexOf("\"\"");
                 ASSERT_GE(empty, 0);
                 TempProgram::writeAll(options, bytes.replace(empty, 2, "\"reserved\""));
                 Prompt::Script::modal([](QDialog *d) {
                     auto *dialog = qobject_cast<OptionsPr *>(d);
                     ASSERT_NE(dialog, nullptr);
                     dialog->Command1->click();
                     if (dialog->isVisible())
                         dialog->Command3->click();
                 });
             },
             [=, this] { main->findChild<QAction *>("MDI_PhysCon")->trigger(); },
             "Optn#001. The file '" + options + "' cannot be written: " + reason, [] { return true; }, false, {},
             true},
            {"THERMO database opened: its path kept for the next start", thermoPathFile, 4,
             [=, this] {
                 TempProgram::writeAll(thermoPathFile,
                                       "\"" + QFile::encodeName(program->file("old.mdb")) + "\"\r\n");
             },
             [=, this] { ThermoConnection::OpenTher(thermo); }, reason + ": " + thermoPathFile,
             [] { return true; }},
            {"Numeric data of a reaction: the function table", tablePath, 512,
             [=, this] {
                 TempProgram::writeAll(tablePath, old);
                 Globals::RDB_PlotTmin = 300, Globals::RDB_PlotTmax = 3300, Globals::RDB_PlotTstep = 1;
                 rdb->showAndActivate();
                 rdb->GridEX1->setCurrentRow(1);
                 textWindowsBefore = textWindows().size();
             },
             [=, this] { rdb->item("NumDataLITE")->trigger(); }, "Path/File access error: " + reason,
             noNewTextWindow, true},
            // The paste loads its text into the databases first, which a file-size limit would stop
            // before the report: the paste's report writer runs under the limit, under the paste's code.
            {"Paste of reactions: the report of what was refused", errors, 512, [] {},
             [] {
                 ErrorTrap::run("RDB#Paste. ", [] {
                     ReactionPaste::Report report;
                     report.errorCount = 1;
                     report.errors = QString(2048, QLatin1Char('x'));
                     PasteReport::writeErrorFile(
                         ReactionPaste::errorFileBytes(report, QDateTime::currentDateTime()));
                 });
             },
             "The file '" + errors + "' cannot be written: " + reason + ".", [] { return true; }},
            // The next two doors mark the databases before they write, which a file-size limit would stop
            // first: the marks are made before the limit, the door's writes under it.
            {"New Solver File", solverFile, 512,
             [=, this] {
                 rdb->showAndActivate();
                 bool failed = false;
                 SOL_Module::LoadSolverThermo(failed);
                 ASSERT_FALSE(failed);
             },
             [=] {
                 bool failed = false;
                 SOL_Module::WriteSolverFile(solverFile, failed);
             },
             "The file '" + solverFile + "' cannot be written: " + reason + ".", [] { return true; }},
            {"Mechanism document of the reaction window", mechanism, 512,
             [=, this] {
                 TempProgram::writeAll(mechanism, old);
                 MechanismSelection::select(reactions, rdb->RDB_Selstring(), thermo);
                 // The document's head holds the marked species: the write begins there.
                 ASSERT_GT(Connection(thermo).query("SELECT * FROM [Trm] WHERE TDB = 1;").recordCount(), 0);
                 textWindowsBefore = textWindows().size();
             },
             [=, this] {
                 bool large = false;
                 if (MechanismDocument::WriteThermoDocument(mechanism, reactions))
                     ReactionWriter::WriteReactionsSection(mechanism, reactions, large);
             },
             "The file '" + mechanism + "' cannot be written: " + reason + ".", noNewTextWindow, true},
            {"Save As of the reaction database", savedDatabase, 4096,
             [=] { Prompt::Script::file(savedDatabase); },
             [=, this] {
                 rdb->showAndActivate();
                 rdb->item("VERSIONS")->trigger();
             },
             "Cannot write the file '" + savedDatabase + "': " + reason, [] { return true; }, false,
             "The file '" + savedDatabase + "' cannot be written: " + reason + "."},
        };
    }

    RES_ShowFile *opened = nullptr;
    ReportPreview *preview = nullptr;
    qsizetype textWindowsBefore = 0;
};

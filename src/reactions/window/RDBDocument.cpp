// The reaction window's CHEMKIN mechanism document, its new text document, and its user guide and
// about window.

#include "common/widgets/AboutQUORVEL.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/widgets/HelpViewer.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextDocuments.h"
#include "reactions/MechanismSelection.h"
#include "reactions/window/RDB.h"
#include "textio/MechanismDocument.h"
#include "textio/RDB_TextRDB.h"
#include "textio/ReactionWriter.h"

#include <QFileInfo>

void RDB::CHEMKINDB() {
    ErrorTrap::run("24#004. ", [this] { CreateQVDB(Globals::AssistPath + QStringLiteral("QVRM04.TMP")); });
}

void RDB::CreateQVDB(const QString &path) {
    followThermo();
    MousePointer::busy();
    ErrorTrap::run("24#001. ", [this, &path] {
        Globals::ChemkinDocPath = path;
        bool failed = false;
        REP_Module4::CreateEmptyFile(Globals::ChemkinDocPath, failed);
        if (failed) {
            MousePointer::normal();
            Prompt::msgBox(QStringLiteral("The Path/File name is wrong."), Prompt::OKOnly,
                           Prompt::Exclamation, Prompt::Title);
            return;
        }
        // Marks left by an earlier command would write another mechanism: a failed marking stops
        // the document here.
        if (!ErrorTrap::run("Mod4#001. ",
                            [this] { MechanismSelection::select(dbPath, SelectStr, Globals::ThermoPath); }))
            return;
        // Said in the document and in a box, as the solver file says it.
        const QString leftOut = leftOutRows(QStringLiteral("The document"));
        if (!MechanismDocument::WriteThermoDocument(Globals::ChemkinDocPath, dbPath, leftOut))
            return;
        bool large = false;
        if (!ReactionWriter::WriteReactionsSection(Globals::ChemkinDocPath, dbPath, large))
            return;
        const QList<RES_ShowFile *> before = MainWindowServices::documentWindows<RES_ShowFile>();
        if (MainWindowServices *main = MainWindowServices::instance())
            main->openDocument(Globals::ChemkinDocPath);
        // The document is saved beside its database, under the database's name, unless the user
        // chooses otherwise; never in the scratch file it was shown from, whose name it does not
        // carry as its caption either.
        const QFileInfo database(dbPath);
        const QString caption = QStringLiteral("Reaction Mechanism of ") + database.fileName();
        for (RES_ShowFile *document : MainWindowServices::documentWindows<RES_ShowFile>())
            if (!before.contains(document)) {
                document->proposeSavePath(database.absolutePath() + QLatin1Char('/') +
                                          database.completeBaseName() + QStringLiteral(".txt"));
                document->setCaption(caption);
            }
        int deleteFailed = 0;
        Module1::DeleteFile(Globals::ChemkinDocPath, deleteFailed);
        if (!leftOut.isEmpty()) {
            MousePointer::normal();
            Prompt::msgBox(leftOut, Prompt::OKOnly, Prompt::Information, Prompt::Title);
        }
    });
    MousePointer::normal();
}

void RDB::RDB_TXTFORM_Click() {
    ErrorTrap::skip([] {
        MainWindowServices *main = MainWindowServices::instance();
        // "Create" writes the document of the window that is active then, as every command of the
        // shared dialogs does.
        RDB_TextRDB dialog(
            [] {
                if (RDB *window = MainWindowServices::active<RDB>())
                    window->CHEMKINDB();
            },
            main ? main->mainWidget() : nullptr);
        Prompt::exec(&dialog);
    });
}

void RDB::RDB_TXTDOC_Click() {
    ErrorTrap::skip([] {
        QString caption;
        Module1::NewTextDocument(caption, true);
    });
}

void RDB::RDB_USGUID_Click() { SOL_Module::ShowHelpFile(HelpTopic::ReactionWindow); }

void RDB::RDB_ABOUT_Click() {
    ErrorTrap::skip([] { AboutQUORVEL::showModal(); });
}

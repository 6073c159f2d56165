// The result window's Print to File page: the text report of the ticked average parameters and
// species (SpeciesDataText), its output path, "Clear ", and "Show File" on the General page.

#include "solver/window/MenuForm.h"

#include "common/frame/DocumentWindow.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "documents/RES_ShowFile.h"
#include "solver/ResultQuantities.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/UnboundGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace {

// A file the report cannot be written to: shown with its description alone.
class ReportFileError : public QuorvelError {
public:
    using QuorvelError::QuorvelError;
};

// Written whole or not at all: a report that fails half-way leaves the old file as it was.
void writeReport(const QString &path, const QStringList &lines) {
    try {
        OutputFiles::writeWhole(path, LineEnds::crLfText(lines).toLocal8Bit());
    } catch (const QuorvelError &e) {
        throw ReportFileError(e.description());
    }
}

QString extensionOf(const QString &path) {
    QString name, extension;
    long length = 0;
    Module1::SplitFileName(path, name, extension, length);
    return extension;
}

// A name typed into "File path" gets the checks of the "..." button beside it, and an existing
// file is replaced only on Yes to the overwrite question. A refused name is left in the box, with
// the focus and its whole text selected, to be mended.
bool typedPathAccepted(QLineEdit *box) {
    const QString path = box->text();
    bool accepted = false;
    if (path.trimmed().isEmpty())
        OutputFiles::showRefusal(QStringLiteral("No file name is given. Type the path of the file in 'File path', "
                                                "or choose it with the button beside the box."));
    else if (TextFileNames::refuseExtension(extensionOf(path)) == 0)
        accepted = OutputFiles::mayWrite(path);
    if (!accepted) {
        box->setFocus();
        box->selectAll();
    }
    return accepted;
}

// The solver file that the result window or the run dialog loaded holds the run's results: no
// report or picture is written over it.
[[maybe_unused]] const bool solverFilesListed = [] {
    OutputFiles::addFilesInUse([] {
        QStringList held;
        if (const MenuForm *form = MenuForm::loaded())
            held << form->SolverPath;
        if (const SOL_RUN *dialog = SOL_RUN::loaded())
            held << dialog->SolFilePath;
        return held;
    });
    return true;
}();

// The text windows of the file path names, however it is named: another file of the same name
// in another folder has its own window, and a caption is only a name.
QList<RES_ShowFile *> textWindowsOf(const QString &path) {
    QList<RES_ShowFile *> found;
    for (RES_ShowFile *window : MainWindowServices::documentWindows<RES_ShowFile>())
        if (!window->ResPath.isEmpty() && FileIdentity::same(window->ResPath, path))
            found.append(window);
    return found;
}

// Before the report replaces the file, each window of it that holds unsaved text is asked about,
// naming the file: Yes saves the text first, No lets it go with the window, Cancel (or a save that
// did not happen) stops the print with every window as it was. True when the print may go on.
bool unsavedTextSettled(const QList<RES_ShowFile *> &windows, const QString &path) {
    for (RES_ShowFile *window : windows) {
        if (!window->ResMustSave)
            continue;
        window->bringForward();
        const int answer = Prompt::msgBox(QStringLiteral("Do you want to save changes to '") + path +
                                              QStringLiteral("' before Print to File replaces it with the report?"),
                                          Prompt::YesNoCancel, Prompt::Question, Prompt::Title);
        if (answer == Prompt::Cancel)
            return false;
        if (answer == Prompt::Yes) {
            bool cancelled = false;
            window->SVTXT(cancelled);
            if (cancelled)
                return false;
        }
    }
    return true;
}

} // namespace

// --- Print to File ------------------------------------------------------------------------------------

void MenuForm::Command7_Click() {
    ErrorTrap::run("SOL#402-442 ", [&] {
        QList<long> params;
        for (std::size_t i = 0; i < 7; ++i)
            if (Check2[i]->isChecked())
                params << long(i) + 1;
        CheckedParamCount = params.size();
        bool bad = false;
        TabGetF(bad);
        if (bad)
            return;
        GridEX2->updatePendingEdit();
        QList<long> species;
        for (long i = 1; i <= Results.ResultColumnCount - 3; ++i)
            if (std::size_t(i) < SpeciesChecked.size() && SpeciesChecked[std::size_t(i)])
                species << i;
        if (params.isEmpty() && species.isEmpty()) {
            Prompt::msgBox(QStringLiteral("In the tables there are no checked parameters."), Prompt::OKOnly,
                           Prompt::Exclamation, Prompt::Title);
            return;
        }
        if (species.size() > 20) {
            Prompt::msgBox(QStringLiteral("The maximum number of subsets you can print is 20; you are attempting to "
                                          "print ") +
                               QString::number(species.size()) + QStringLiteral("."),
                           Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            return;
        }
        if (!typedPathAccepted(Text7))
            return;
        MeanFF(CheckedParamCount, params, true);
        SpeciesData(species.size(), species);
        SaveCheck();
    });
}

void MenuForm::SpeciesData(long count, const QList<long> &species) {
    try {
        const long kind = Globals::SpeciesQuantity == 0 ? 0 : 2;
        MousePointer::busy();
        ToMain_Param(false, 1);
        long limit = 0;
        AuxVal(limit);
        SpeciesValueText = QList<QStringList>(count + 1, QStringList(qMax(0L, limit) + 1));
        for (long k = 1; k <= count; ++k) {
            CurrentSpeciesIndex = k;
            MoleFract(kind, species.value(k - 1) + 2, QString(), false, true);
        }
        ResultQuantities::ReportInput input;
        input.stampLine = ResultQuantities::reportStampLine();
        input.solverPath = SolverPath;
        input.paramCount = CheckedParamCount;
        input.textRows = TextRows;
        for (long k = 1; k <= count; ++k) {
            input.speciesNames << Results.ResultQuantityNames.value(species.value(k - 1) + 2);
            input.speciesValues << SpeciesValueText.value(k);
        }
        input.moleFractions = kind == 0;
        // The unit the values were computed in, not a caption that could lag behind it.
        input.concUnitText = Globals::ConcUnits != 0 ? QStringLiteral("1/cm^3") : QStringLiteral("mol/cm^3");
        input.width = Option15->isChecked() ? 12 : 17;

        const QString path = Text7->text();
        // The windows of this very file give way to one that shows the new report.
        const QList<RES_ShowFile *> earlier = Globals::PrintViewData ? textWindowsOf(path) : QList<RES_ShowFile *>();
        if (!unsavedTextSettled(earlier, path)) {
            MousePointer::normal();
            return;
        }
        writeReport(path, ResultQuantities::reportLines(input));

        if (Globals::PrintViewData) {
            // Their unsaved text was saved or given up above.
            for (RES_ShowFile *window : earlier) {
                window->ResMustSave = false;
                window->unloadWindow();
            }
            if (MainWindowServices *main = MainWindowServices::instance())
                main->openDocument(path);
            const QList<RES_ShowFile *> shown = textWindowsOf(path);
            if (!shown.isEmpty())
                shown.last()->setRightMargin(200000);
        }
        MousePointer::normal();
    } catch (const ReportFileError &e) {
        MousePointer::normal();
        Text7->setFocus();
        Text7->selectAll();
        OutputFiles::showRefusal(e.description());
    } catch (const std::exception &e) {
        MousePointer::normal();
        ErrorTrap::report("SOL#402-3 ", e);
    }
}

void MenuForm::AuxVal(long &limit) { limit = Points.UsedLimit; }

void MenuForm::SolverFilePath(QString &path) { path = SolverPath; }

// --- Output path ---------------------------------------------------------------------------------------

void MenuForm::NewPath(bool &cancelled, QString &path) {
    ErrorTrap::run("ToFf#020. ", [&] {
        cancelled = false;
        QString chosen;
        QString extension;
        for (;;) {
            chosen.clear();
            int dialogCancelled = 0;
            // The overwrite question comes with the print, for a chosen name as for a typed one.
            Module1::ShowSaveDialog(0, chosen, 2, dialogCancelled,
                                    QStringLiteral("All Files (*.*)|*.*|Text files (*.txt)|*.txt"),
                                    QStringLiteral("Print to File"), Text7->text());
            if (dialogCancelled) {
                cancelled = true;
                return;
            }
            extension = extensionOf(chosen);
            const int answer = TextFileNames::refuseExtension(extension);
            if (answer == 0)
                break;
            if (answer != Prompt::OK) {
                cancelled = true;
                return;
            }
        }
        if (extension.isEmpty())
            chosen += QStringLiteral(".txt");
        if (OutputFiles::refused(chosen)) {
            cancelled = true;
            return;
        }
        path = chosen;
    });
}

void MenuForm::Command1_Click() {
    bool cancelled = false;
    QString path;
    NewPath(cancelled, path);
    if (cancelled || path.isEmpty())
        return;
    Globals::PrintFilePath = path;
    Text7->setText(path);
}

// --- Clear and Show File -------------------------------------------------------------------------------

void MenuForm::Command2_Click() {
    for (QCheckBox *box : Check2)
        box->setChecked(false);
    const long n = Results.ResultSpeciesCount;
    for (long i = 1; i <= n && std::size_t(i) < SpeciesChecked.size(); ++i)
        SpeciesChecked[std::size_t(i)] = false;
    GridEX2->setRowCount(0);
    GridEX2->refresh();
    GridEX2->setRowCount(int(n));
    GridEX2->refresh();
    GridEX2->setCurrentRow(1);
}

void MenuForm::Command6_Click() {
    using ErrorTrap::skip;
    MainWindowServices *main = MainWindowServices::instance();
    QWidget *mainWindow = main ? main->mainWidget() : nullptr;
    bool maximised = false;
    int top = 0;
    int right = 0;
    // Twips to pixels: 15 a pixel.
    skip([&] { maximised = mainWindow && mainWindow->isMaximized(); });
    if (maximised) {
        skip([&] {
            top = mainWindow->y() + y() - 880 / 15;
            if (top < 0 || top > mainWindow->height() - 1000 / 15)
                top = 0;
        });
        skip([&] { right = mainWindow->x() + x() + width() + 50 / 15; });
    }
    DocumentWindow *shown = nullptr;
    skip([&] {
        const QList<RES_ShowFile *> found = textWindowsOf(SolverPath);
        if (!found.isEmpty())
            shown = found.first();
    });
    if (!shown)
        return;
    QWidget *frame = shown->subWindow() ? static_cast<QWidget *>(shown->subWindow()) : shown;
    skip([&] { frame->showNormal(); });
    skip([&] { shown->bringForward(); });
    if (maximised) {
        skip([&] { frame->move(frame->x(), top); });
        skip([&] { frame->move(qMax(0, right - frame->width()), frame->y()); });
    }
}

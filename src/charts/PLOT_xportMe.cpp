/*
 * Exports the active chart as a Windows metafile or a bitmap, to the clipboard or to a file, from
 * a modeless dialog kept on top, one at a time. showFor closes any open dialog, builds a new one
 * and runs Form_Load, which sets the radio buttons and the file box from the export choices saved
 * in Globals. The format and destination buttons rewrite the file box and the description text. On
 * OK, Command1_Click checks the subset count and the file name, stores the choices back into
 * Globals, converts the chart's size and hands it to PoltSize. PoltSize writes the size into the
 * chart control and runs one of its export actions.
 */
#include "charts/PLOT_xportMe.h"

#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/OutputFiles.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "common/frame/Twips.h"

#include <QGroupBox>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The one open dialog. The QPointer turns null by itself once the dialog, which is deleted on
// close, is gone.
QPointer<PLOT_xportMe> openDialog;


// The chart to export is looked up at each use, so it is whichever chart window is active at that
// moment, not the one passed to showFor.
PLOT *activeChart() { return MainWindowServices::active<PLOT>(); }

void exclaim(const QString &text) { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title); }

} // namespace

PLOT_xportMe::PLOT_xportMe(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PLOT_xportMe"));
    // The design places its controls; texts wider in the user's font widen them.
    FormFit::fitOnShow(this);
    // Closing frees the dialog, which also resets openDialog to null.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    Frame1 = new QGroupBox(QStringLiteral("Export"), this);
    Option1 = new QRadioButton(QStringLiteral("Metafile"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("BMP"), Frame1);
    Frame4 = new QGroupBox(QStringLiteral("Export Destination"), this);
    Option3 = new QRadioButton(QStringLiteral("Clipboard"), Frame4);
    Option4 = new QRadioButton(QStringLiteral("File"), Frame4);
    Text5 = new QLineEdit(Frame4);
    Text5->setObjectName(QStringLiteral("Text5"));
    Command6 = new QPushButton(QStringLiteral("..."), Frame4);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    // Both frames share one row of exclusive buttons each.
    Option1->setAutoExclusive(true);
    Option3->setAutoExclusive(true);

    Frame1->setGeometry(twips(120), twips(120), twips(2400), twips(1200));
    Option1->setGeometry(twips(240), twips(360), twips(2000), twips(300));
    Option2->setGeometry(twips(240), twips(780), twips(2000), twips(300));
    Frame4->setGeometry(twips(2640), twips(120), twips(2500), twips(1800));
    Option3->setGeometry(twips(240), twips(360), twips(2000), twips(300));
    Option4->setGeometry(twips(240), twips(780), twips(2000), twips(300));
    Text5->setGeometry(twips(240), twips(1200), twips(1700), twips(330));
    Command6->setGeometry(twips(2000), twips(1200), twips(380), twips(330));
    Label1->setGeometry(twips(120), twips(2040), twips(5000), twips(800));
    Command1->setGeometry(twips(1200), twips(2940), twips(1200), twips(380));
    Command2->setGeometry(twips(2760), twips(2940), twips(1200), twips(380));

    // The clipboard button only empties and disables the file box. The other buttons also rewrite
    // the box or its description.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Text5Diseble(); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Option4_Click(); });
    // Browse, OK and Close each run through ErrorTrap::run under a tag of their own.
    connect(Command6, &QPushButton::clicked, this, [this] { ErrorTrap::run("Plot#118. ", [this] { PLT_FilePth(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { ErrorTrap::run("Plot#116. ", [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { ErrorTrap::run("Plot#117. ", [this] { close(); }); });
}

PLOT_xportMe *PLOT_xportMe::instance() { return openDialog.data(); }

// Closing is enough to unload the dialog, because it deletes itself on close.
void PLOT_xportMe::unloadDialog() {
    if (openDialog)
        openDialog->close();
}

// A second Export replaces the open dialog rather than adding one. The parent is the main widget
// when there is one, else the chart window.
PLOT_xportMe *PLOT_xportMe::showFor(PLOT *chartWindow) {
    unloadDialog();
    MainWindowServices *main = MainWindowServices::instance();
    openDialog = new PLOT_xportMe(main ? main->mainWidget() : chartWindow);
    openDialog->Form_Load();
    openDialog->show();
    return openDialog;
}

void PLOT_xportMe::Form_Load() {
    using namespace Globals;
    // The setup dialog of the chart is modal, so it is never open beside this one.
    ErrorTrap::skip([this] { Text5Diseble(); });
    // Every option is unchecked first. Auto-exclusivity is switched off around setChecked(false),
    // because Qt will not uncheck the checked button of an exclusive group.
    for (QRadioButton *option : {Option1, Option2, Option3, Option4}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // XportDest 0 is the clipboard and 1 is a file; any other value leaves both unchecked.
    // Option4_Click first puts XportPathInit in the box, and the saved XportPath then replaces it.
    // The destination is set before the format so that the saved path is already in the box when
    // the format's click adjusts its extension.
    ErrorTrap::skip([this] {
        if (XportDest == 0) {
            Option3->setChecked(true);
            Text5Diseble();
        } else if (XportDest == 1) {
            Option4->setChecked(true);
            Option4_Click();
            Text5->setText(XportPath);
        }
    });
    ErrorTrap::skip([this] {
        if (XportFormat == 0) {
            Option1->setChecked(true);
            Option1_Click();
        } else if (XportFormat == 1) {
            Option2->setChecked(true);
            Option2_Click();
        }
    });
    // Sized in twips, and placed 2000 by 1500 twips from the top-left corner of the main window's
    // frame.
    resize(twips(5355), twips(3945));
    if (MainWindowServices *main = MainWindowServices::instance()) {
        const QRect frame = main->mainWidget()->frameGeometry();
        move(frame.left() + twips(2000), frame.top() + twips(1500));
    }
    if (PLOT *chart = activeChart())
        // The result window's chart is told apart by a blank at the end of its caption, which
        // the title does not show.
        setWindowTitle(QStringLiteral("Export Dialog - ") + chart->windowTitle().trimmed());
}

void PLOT_xportMe::followFormat(const QString &extension) {
    // SplitFileName returns the extension in current. Names whose extension is already the wanted
    // one, or is neither wmf nor bmp, are left as typed.
    const QString path = Text5->text();
    QString name, current;
    long count = 0;
    Module1::SplitFileName(path, name, current, count);
    current = current.toLower();
    if (current == extension || (current != QLatin1String("wmf") && current != QLatin1String("bmp")))
        return;
    // For example, "c:\out\chart.bmp" with "wmf": the text up to and including the last dot, then
    // "wmf", then whatever follows the old three letters (nothing here), giving
    // "c:\out\chart.wmf".
    const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
    Text5->setText(path.left(point + 1) + extension + path.mid(point + 1 + current.size()));
}

void PLOT_xportMe::Option1_Click() {
    followFormat(QStringLiteral("wmf"));
    Label1->setText(QStringLiteral("Pictures in metafile format occupy the least ") +
                    QStringLiteral("space on disk and display the quickest in window."));
}

void PLOT_xportMe::Option2_Click() {
    followFormat(QStringLiteral("bmp"));
    Label1->setText(QStringLiteral("Pictures in bitmap format take up a lot of memory and disk space; ") +
                    QStringLiteral("processing documents with these pictures requires much CPU time. "));
}

void PLOT_xportMe::Option4_Click() {
    // The file box starts from XportPathInit and is made editable, with a white background, and
    // the browse button is enabled.
    ErrorTrap::run("01#007. ", [this] {
        Text5->setText(Globals::XportPathInit);
        Text5->setEnabled(true);
        Text5->setStyleSheet(QStringLiteral("background-color: white;"));
        Command6->setEnabled(true);
    });
}

void PLOT_xportMe::Text5Diseble() {
    ErrorTrap::run("01#001. ", [this] {
        Text5->setText(QString());
        Text5->setEnabled(false);
        Text5->setStyleSheet(QString()); // the dialog's own background
        Command6->setEnabled(false);
    });
}

void PLOT_xportMe::PLT_FilePth() {
    // The filter is a list of description|pattern pairs, chosen by the checked format.
    const QString filter = Option1->isChecked()
                               ? QStringLiteral("All Files (*.*)|*.*|Windows MetaFile (*.wmf)|*.wmf")
                               : QStringLiteral("All Files (*.*)|*.*|Windows Bitmap (*.bmp)|*.bmp");
    QString path;
    int cancelled = 0;
    // A Save dialog: it names a file to be written. The overwrite question is the export's, asked
    // for a chosen name as for a typed one.
    Module1::ShowSaveDialog(0, path, 2, cancelled, filter, QStringLiteral("Export"));
    // A cancelled Save dialog empties the box rather than keeping the old name.
    if (cancelled == -1) {
        Text5->setText(QString());
    } else {
        Text5->setText(path);
        Text5->setCursorPosition(int(path.size()));
    }
    // The box widens to the picked path, and the dialog with it, as when it was shown.
    FormFit::fit(this);
}

void PLOT_xportMe::OpenFileTest(bool &failed) {
    // The box's text is trimmed here, as in Command1_Click. An empty name gets its own message;
    // any other name is checked by OutputFiles::writeProblem. A non-empty problem is shown, the
    // focus goes back to the box, and failed is set.
    failed = false;
    // Nothing is made or emptied here: a refused or failed export leaves no file behind.
    const QString path = Text5->text().trimmed();
    const QString problem = path.isEmpty() ? QStringLiteral("No file name is given. Type the path of the file to "
                                                            "export to, or choose it with the button beside the box.")
                                           : OutputFiles::writeProblem(path);
    if (problem.isEmpty())
        return;
    OutputFiles::showRefusal(problem);
    Text5->setFocus();
    failed = true;
}

void PLOT_xportMe::PoltSize(bool &failed, float height, float width, long action) {
    failed = false;
    PLOT *chart = activeChart();
    // The width goes into PEnarg1 and the height into PEnarg2, the order in which PEactions reads
    // them, although the parameters come height first. PEactions throws ChartOverflow for a side
    // above 32767, which is reported as an oversized chart. Any other std::exception is shown with
    // its own text. Either way failed is set.
    try {
        if (!chart)
            throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
        chart->Pesgoa1->PEnarg1 = width;
        chart->Pesgoa1->PEnarg2 = height;
        chart->Pesgoa1->PEactions(action);
    } catch (const ChartOverflow &) {
        exclaim(QStringLiteral("Chart is oversized."));
        failed = true;
    } catch (const std::exception &e) {
        exclaim(QString::fromUtf8(e.what()));
        failed = true;
    }
}

bool PLOT_xportMe::undrawnLettersAgreed(PLOT *chart, const QSize &hundredths) {
    QString undrawn;
    // The trial metafile is made only for sides from 1 to 32767, the range PEactions accepts.
    // Outside it undrawn stays empty and the size is left for PEactions to refuse. Only the list
    // of letters is used; the bytes are thrown away.
    if (hundredths.width() >= 1 && hundredths.height() >= 1 && hundredths.width() <= 32767 &&
        hundredths.height() <= 32767)
        chart->Pesgoa1->metafile(hundredths, &undrawn);
    if (undrawn.isEmpty())
        return true;
    // DefaultButton2 makes No the default answer.
    return Prompt::msgBox(QStringLiteral("No font on this computer holds these letters of the chart: ") + undrawn +
                              QStringLiteral(". The metafile leaves them out. Export it anyway?"),
                          Prompt::YesNo | Prompt::DefaultButton2, Prompt::Exclamation,
                          Prompt::Title) == Prompt::Yes;
}

void PLOT_xportMe::Command1_Click() {
    using namespace Globals;
    PLOT *chart = activeChart();
    if (!chart)
        return;
    // More than 10 subsets are refused before any choice is stored.
    const int n = chart->Pesgoa1->model().Subsets();
    if (n > 10) {
        exclaim(QStringLiteral("The maximum number of subsets that can be processed is 10; you are attempting to process ") +
                QString::number(n) + QStringLiteral("."));
        return;
    }
    // The typed path is saved even when a later check refuses the export.
    XportPath = Text5->text();
    if (Option4->isChecked()) {
        QString name, extension;
        long count = 0;
        Module1::SplitFileName(XportPath, name, extension, count);
        extension = extension.toLower();
        // The extensions pg and mdb are refused outright, whatever format is chosen.
        if (extension == QLatin1String("pg") || extension == QLatin1String("mdb")) {
            exclaim(QStringLiteral("The file extension '") + extension +
                    QStringLiteral("' is not valid for bitmap file or for metafile."));
            Text5->setFocus();
            return;
        }
        // The name is checked as it will be written.
        const QString target = XportPath.trimmed();
        if (OutputFiles::refused(target)) {
            Text5->setFocus();
            return;
        }
        // A refusal to replace an existing file empties the box and opens the Save dialog again.
        // The export stops until OK is pressed once more.
        if (!OutputFiles::replaceAgreed(target)) {
            Text5->setText(QString());
            PLT_FilePth();
            return;
        }
    }
    // The choices go back into Globals so the next dialog starts with them.
    if (Option3->isChecked())
        XportDest = 0;
    if (Option4->isChecked()) {
        XportDest = 1;
        XportPath = Text5->text();
    }
    if (Option1->isChecked())
        XportFormat = 0;
    if (Option2->isChecked())
        XportFormat = 1;

    // The pixel size is what a bitmap is made at. The twips size is used for the size limit and
    // for the metafile.
    float pixHeight = 0, pixWidth = 0, height = 0, width = 0;
    chart->GetChartSize_Pix(pixHeight, pixWidth);
    chart->GetChartSize_Twips(height, width);
    if (height > PLOT::LargestExportTwips || width > PLOT::LargestExportTwips) {
        exclaim(QStringLiteral("Chart is oversized, the maximum chart size is 7 x 7 inches (178 x 178 mm). ") +
                QStringLiteral("Make the chart window smaller than 7 x 7 inches and export again."));
        return;
    }
    // 567 twips make a centimetre, which is 1000 hundredths of a millimetre. For example, 5670
    // twips becomes 10000, that is 10 cm.
    height = float(height * 1000 / 567.0f);
    width = float(width * 1000 / 567.0f);
    if (XportFormat == 0 && !undrawnLettersAgreed(chart, QSize(int(std::lround(width)), int(std::lround(height)))))
        return;
    bool failed = false;
    // These are the action codes PEactions handles: 12 is a metafile and 14 a bitmap to the
    // clipboard; 13 is a metafile and 15 a bitmap to the file named in PEstrarg1.
    if (XportDest == 0) {
        if (XportFormat == 0)
            PoltSize(failed, height, width, 12);
        else
            PoltSize(failed, pixHeight, pixWidth, 14);
    } else {
        // The name is checked before it is handed to the chart, so a refused name never reaches
        // PEactions.
        OpenFileTest(failed);
        if (failed)
            return;
        chart->Pesgoa1->PEstrarg1 = Text5->text().trimmed();
        if (XportFormat == 0)
            PoltSize(failed, height, width, 13);
        else
            PoltSize(failed, pixHeight, pixWidth, 15);
    }
    // After a failure the dialog stays open so the choices can be changed. It closes only after a
    // successful export.
    if (failed)
        return;
    close();
}

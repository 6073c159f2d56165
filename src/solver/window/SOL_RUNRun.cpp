// "Run Solver": the checks of the dialog's values in their order, the silent corrections, and the
// write-back of the run parameters and initial mole fractions into the solver file before the run.

#include "solver/window/SOL_RUN.h"

#include "common/text/FileColumns.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/text/QuotedText.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "solver/SolverFile.h"
#include "solver/window/SOL_RUNFiles.h"
#include "solver/window/SolverRunning.h"
#include "solver/window/UnboundGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The most each box takes; its message says "at most".
const long MaxComputedSteps = 100000;
const long MaxOutputLines = 10000;
// Above this the results are no longer worth showing (see the tolerance's message).
const double LargestRelativeTolerance = 0.01;

// The highest temperature the solver's numbers carry: its NASA polynomials take the fourth power of
// the temperature, and the enthalpy the fifth, which must stay well inside the range of a double
// for every coefficient a THERMO record can hold.
const double HighestTemperature = 1E+50;
const QString TooHot = QStringLiteral(" not above 1.E+50 K: the solver's numbers cannot carry a higher temperature.");

// Output steps whose threefold still fits a whole number: the steps are raised to three of them.
const long LargestOutputStep = 715827882;

const QString PressureMessage = QStringLiteral("Pressure, please enter a positive number.");
const QString IntervalMessage = QStringLiteral("Allowable temperature interval, please enter a positive number.");

// The message and the page of each box of Text4.
struct BoxCheck {
    long page;
    QString message;
};
const BoxCheck Text4Checks[8] = {
    {1, QStringLiteral("Initial time, please enter a number.")},
    {1, QStringLiteral("Final time, please enter a number.")},
    {1, QStringLiteral("Initial step size, please enter a positive number.")},
    {1, QStringLiteral("Relative tolerance, please enter a number on the interval (1.E-14, 0.01): with a larger "
                       "tolerance the solver's errors grow as large as the values themselves, and the results "
                       "show negative mass fractions and a wrong temperature.")},
    {1, QStringLiteral("Absolute tolerance, please enter a positive number.")},
    {2, QStringLiteral("Maximum number of computed steps, please enter a positive integer at most ") +
            QString::number(MaxComputedSteps) + QStringLiteral(".")},
    {2, QStringLiteral("Step of point representation, please enter a positive integer.")},
    {2, QStringLiteral("Maximum number of output lines, please enter a positive integer at most ") +
            QString::number(MaxOutputLines) + QStringLiteral(".")},
};

double numberIn(const QLineEdit *box) { return SolverRunFiles::number(box->text()); }
long wholeIn(const QLineEdit *box) { return SolverRunFiles::wholeNumber(box->text()); }
// The box holds a number whose nearest whole number a Long carries, and at most highest.
bool wholeFits(const QLineEdit *box, long highest = std::numeric_limits<long>::max()) {
    const std::optional<long> whole = Masks::wholeNumber(numberIn(box));
    return whole && *whole <= highest;
}

// A box's trimmed text as the solver file gets it: the number typed, to its last digit.
QString maskedValue(const QLineEdit *box) {
    return SOL_Module::exactText(SolverRunFiles::number(box->text().trimmed()), QStringLiteral("0.00####E+00"));
}
// The value, then the comment of its line.
QString maskedLine(const QLineEdit *box, const char *comment) { return maskedValue(box) + QString::fromLatin1(comment); }
// The number the solver reads from the box's line.
double writtenNumber(const QLineEdit *box) { return SolverRunFiles::number(maskedValue(box)); }

// Whether the solver's integrator starts from t0 to tf with the initial step h0 (0: its own
// choice). It takes tf as its stop time and refuses it before the first step when the square of
// the span vanishes; choosing the first step itself, it refuses a span within twice the roundoff
// of the times as well.
bool integratorStarts(double t0, double tf, double h0) {
    const double span = tf - t0;
    if (!(span * span > 0))
        return false;
    return h0 > 0 || !(span < 2 * (DBL_EPSILON * std::max(std::abs(t0), std::abs(tf))));
}
const QString TooShort =
    QStringLiteral(" further from the initial time: the solver's integrator cannot start on a span this short.");

// The results write a time with a two-digit exponent, so a time below this shows as 0.
const double SmallestTime = 1E-99;
const QString FinalTooSmall =
    QStringLiteral("Final time, please enter a number of magnitude 1.E-99 s or more: the results show a smaller time "
                   "as 0.");
const QString StepTooSmall = QStringLiteral("Initial step size, please enter 0 or a positive number not below 1.E-99 "
                                            "s: the solver's results carry no smaller time.");


// The comments the program writes after the value of lines 14 to 28, by line from 14: this build's
// and the wordings earlier builds and a new solver file wrote, the longest first where one begins
// another.
const QStringList ProgramComments[15] = {
    {QStringLiteral("!Initial Pressure, atm"), QStringLiteral("!Pressure")},
    {QStringLiteral("!Temperature Equation and Constant Pressure"), QStringLiteral("!Temperature Equation and Constant Volume"),
     QStringLiteral("!Constant Temperature and Constant Pressure"), QStringLiteral("!Constant Temperature and Constant Volume"),
     QStringLiteral("!Temperature Equation"), QStringLiteral("!Constant Temperature"), QStringLiteral("!Temperature Mode")},
    {QStringLiteral("!Initial Temperature")},
    {QStringLiteral("!Minimal Allowable Temperature")},
    {QStringLiteral("!Maximal Allowable Temperature")},
    {QStringLiteral("!Initial Time")},
    {QStringLiteral("!Final Time")},
    {QStringLiteral("!Initial Step Size")},
    {QStringLiteral("!Maximum Number of Steps"), QStringLiteral("!Maximum number of steps")},
    {QStringLiteral("!Relative Tolerance")},
    {QStringLiteral("!Absolute Tolerance")},
    {},
    {},
    {QStringLiteral("!Maximum Number of Output Lines"), QStringLiteral("!Maximum number of output lines")},
    {QStringLiteral("!Delta N")},
};

// Line 14 + k rewritten with written (its value, a blank and the program's comment): the words the
// user typed after the value stay. Only the program's own comment, as written, whole words, gives way
// to this build's; any other text after the value is the user's and stays whole, without the comment.
QString rewrittenLine(const QString &old, const QString &written, int k) {
    qsizetype at = 0;
    while (at < old.size() && old[at].isSpace())
        ++at;
    while (at < old.size() && !old[at].isSpace())
        ++at;
    const QString rest = old.mid(at);
    qsizetype from = 0;
    while (from < rest.size() && rest[from].isSpace())
        ++from;
    if (from == rest.size())
        return QLatin1Char(' ') + written;
    for (const QString &comment : ProgramComments[k]) {
        const qsizetype end = from + comment.size();
        if (QStringView(rest).mid(from).startsWith(comment) &&
            (end == rest.size() || !(rest[end].isLetterOrNumber() || rest[end] == QLatin1Char('_'))))
            return QLatin1Char(' ') + written + rest.mid(end);
    }
    return QLatin1Char(' ') + written.left(written.indexOf(QStringLiteral(" !"))) + rest;
}

} // namespace

void SOL_RUN::Command5_Click() {
    bool run = false;
    ErrorTrap::run("Sol#302. ", [&] { run = checkAndWrite(); });
    if (!run)
        return;
    QString path = SolFilePath;
    unload();
    QString message;
    long icon = 0;
    bool failed = false;
    SOL_Module::RunSolver(path, message, icon, failed);
}

void SOL_RUN::CheckTextbox(QLineEdit *box, long page, const QString &message, bool &ok) {
    ok = false;
    try {
        if (Masks::isNumeric(box->text())) {
            ok = true;
            return;
        }
        ShowTab(page);
        box->setFocus();
        box->selectAll();
        Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
    } catch (...) {
        ok = false;
    }
}

bool SOL_RUN::checkAndWrite() {
    GridEX1->updatePendingEdit();
    Globals::KeepConsoleOpen = Check1->isChecked() ? 1 : 0;
    if (!checkValues(true))
        return false;
    if (!mayWriteBack())
        return false;
    writeSolverFile();
    return true;
}

namespace {

// A fault's description as a clause inside a longer sentence: "The solver file ends at line 29."
// reads "the solver file ends at line 29".
QString clause(QString description) {
    while (description.endsWith(QLatin1Char('.')))
        description.chop(1);
    if (description.size() > 1 && description[0].isUpper() && description[1].isLower())
        description[0] = description[0].toLower();
    return description;
}

// The question before the dialog writes into a solver file another program changed since the
// dialog read it; it says what each answer does with the file as it now is. mismatch: why the
// file no longer holds the dialog's species (empty when it does); unreadable: why the dialog
// cannot show the file (empty when it can).
QString changedQuestion(const QString &path, const QString &mismatch, const QString &unreadable) {
    QString text = QStringLiteral("The solver file '") + path +
                   QStringLiteral("' has been changed by another program since the run dialog read it.\n\n");
    if (mismatch.isEmpty())
        text += QStringLiteral("Yes: write the dialog's run parameters and initial mole fractions into the file as it "
                               "now is, keeping the other program's change, and run the solver.\n");
    else
        text += QStringLiteral("Yes: replace the file with the dialog's solver file, its run parameters and initial "
                               "mole fractions, and run the solver; the other program's change is lost, as the file "
                               "no longer holds the dialog's species (") +
                clause(mismatch) + QStringLiteral(").\n");
    if (unreadable.isEmpty())
        text += QStringLiteral("No: keep the file as it now is and show its run parameters and initial mole fractions "
                               "in the dialog, without running the solver; Run Solver then asks no more unless the "
                               "file changes again.");
    else
        text += QStringLiteral("No: keep the file as it now is and the dialog as it is, without running the solver; "
                               "the dialog cannot show the file, as it no longer reads as a solver file (") +
                clause(unreadable) + QStringLiteral("), and Run Solver asks again.");
    return text;
}

} // namespace

bool SOL_RUN::mayWriteBack() {
    // Refused as every door refuses such a file, before "SolverFilePath.txt" or the file is touched.
    if (const QString problem = OutputFiles::writeProblem(SolFilePath); !problem.isEmpty()) {
        OutputFiles::showRefusal(problem);
        return false;
    }
    for (;;) {
        const CheckedWrite::Stamp now = CheckedWrite::stampOf(SolFilePath);
        // A file that is gone holds no change of another program to keep.
        if (now == SolFileStamp || !now.exists)
            return true;
        const SolverRunFiles::SolverFileRead current = SolverRunFiles::readSolverFile(SolFilePath);
        long firstSpeciesLine = 0;
        const QString mismatch = speciesMismatch(current.file, firstSpeciesLine);
        // Yes that replaces the file deletes what the other program wrote: not the default.
        const int answer =
            Prompt::msgBox(changedQuestion(SolFilePath, mismatch, current.problem),
                           mismatch.isEmpty() ? Prompt::YesNo : Prompt::YesNo | Prompt::DefaultButton2,
                           Prompt::Question, Prompt::Title);
        if (answer != Prompt::Yes) {
            // The file as it is now is the dialog's, as when the dialog opened on it: the next Run
            // Solver writes into it without asking, unless it changes again.
            if (current.problem.isEmpty())
                showFile(current);
            return false;
        }
        // Changed again while the question was up: what the question said no longer holds.
        if (CheckedWrite::stampOf(SolFilePath) != current.stamp)
            continue;
        if (mismatch.isEmpty()) {
            SolFileLines = QStringList{QString()} + SolverRunFiles::decodedLines(current.file);
            SolFileBytes = QList<SolverRunFiles::ByteLine>{SolverRunFiles::ByteLine{}} + current.file;
            SolFileLineCount = long(current.file.size());
            FirstSpeciesLine = firstSpeciesLine;
        }
        return true;
    }
}

QString SOL_RUN::speciesMismatch(const QList<SolverRunFiles::ByteLine> &file, long &firstSpeciesLine) const {
    try {
        const QStringList all = SolverRunFiles::decodedLines(file);
        const auto whole = [&all](long number, const QString &setting) {
            if (number > all.size())
                throw QuorvelError(QStringLiteral("the file ends at line %1").arg(all.size()));
            return SolverRunFiles::wholeSetting(SolverRunFiles::lineValue(all[number - 1], number), number, setting);
        };
        const long species = whole(10, QStringLiteral("Number of species"));
        const long reactions = whole(11, QStringLiteral("Number of reactions"));
        if (species != SpeciesCount)
            return QStringLiteral("it holds %1 species, the dialog %2").arg(species).arg(SpeciesCount);
        const SolverRunFiles::Blocks blocks = SolverRunFiles::blocks(all, species, reactions);
        for (long i = 0; i < species; ++i) {
            const QString name = SolverRunFiles::speciesWords(all[blocks.firstSpeciesLine + 4 * i - 1]).name;
            if (name != SpeciesFractions[std::size_t(i)].name)
                return QStringLiteral("its species %1 is '%2', the dialog's is '%3'")
                    .arg(i + 1)
                    .arg(QuotedText::clipped(name), QuotedText::clipped(SpeciesFractions[std::size_t(i)].name));
        }
        firstSpeciesLine = blocks.firstSpeciesLine;
        return QString();
    } catch (const QuorvelError &error) {
        return error.description();
    }
}

bool SOL_RUN::checkValues(bool forRun) {
    GridEX1->updatePendingEdit();
    bool ok = false;
    CheckTextbox(Text1, 1, PressureMessage, ok);
    if (!ok)
        return false;
    CheckTextbox(Text3, 1, QStringLiteral("Initial temperature, please enter a positive number."), ok);
    if (!ok)
        return false;
    for (std::size_t k = 0; k < 8; ++k) {
        CheckTextbox(Text4[k], Text4Checks[k].page, Text4Checks[k].message, ok);
        if (!ok)
            return false;
    }

    // A whole number beyond what its box can carry gets the box's own message, as a large one does.
    if (!wholeFits(Text4[5], MaxComputedSteps)) {
        ShoeTextMsg(Text4[5], Text4Checks[5].page, Text4Checks[5].message);
        return false;
    }
    if (!wholeFits(Text4[7], MaxOutputLines)) {
        ShoeTextMsg(Text4[7], Text4Checks[7].page, Text4Checks[7].message);
        return false;
    }

    CheckTextbox(Text6, 2, IntervalMessage, ok);
    if (!ok)
        return false;
    CheckTextbox(Text7, 2, IntervalMessage, ok);
    if (!ok)
        return false;
    const struct {
        QLineEdit *box;
        int page;
        const char *message;
    } temperatures[] = {
        {Text3, 1, "Initial temperature, please enter a positive number"},
        {Text6, 2, "Maximum value of the allowable temperature interval, please enter a number"},
        {Text7, 2, "Minimum value of the allowable temperature interval, please enter a number"},
    };
    for (const auto &t : temperatures)
        if (numberIn(t.box) > HighestTemperature) {
            ShoeTextMsg(t.box, t.page, QString::fromLatin1(t.message) + TooHot);
            return false;
        }

    if (numberIn(Text1) <= 0) {
        ShoeTextMsg(Text1, 1, PressureMessage);
        return false;
    }
    const double relative = numberIn(Text4[3]);
    if (relative > LargestRelativeTolerance || relative < 1E-14) {
        ShoeTextMsg(Text4[3], Text4Checks[3].page, Text4Checks[3].message);
        return false;
    }

    GridEX1->updatePendingEdit();
    if (!fractionsAccepted())
        return false;

    if (wholeIn(Text4[5]) <= 0) {
        ShoeTextMsg(Text4[5], Text4Checks[5].page, Text4Checks[5].message);
        return false;
    }
    if (wholeIn(Text4[7]) <= 0) {
        ShoeTextMsg(Text4[7], Text4Checks[7].page, Text4Checks[7].message);
        return false;
    }

    const double tmin = numberIn(Text7), tmax = numberIn(Text6);
    if (tmin < 0) {
        ShoeTextMsg(Text7, 2,
                    QStringLiteral("Minimum value of the allowable temperature interval, please enter a positive number."));
        return false;
    }
    if (tmin >= tmax) {
        ShoeTextMsg(Text7, 2,
                    QStringLiteral("Allowable temperature interval, the minimum value is equal to or greater than the "
                                   "maximum value. Enter correct values."));
        return false;
    }
    const double initialTemperature = numberIn(Text3);
    const QString interval =
        QStringLiteral("(") + Masks::numberText(tmin) + QStringLiteral(", ") + Masks::numberText(tmax) + QStringLiteral(")");
    if (initialTemperature < tmin || initialTemperature > tmax) {
        ShoeTextMsg(Text3, 1,
                    QStringLiteral("The initial temperature is outside of the temperature interval ") + interval +
                        QStringLiteral(". Enter a correct value."));
        return false;
    }
    // The solver refuses this start as well: the first rise of the temperature would end the run.
    if (Option3->isChecked() && initialTemperature >= tmax) {
        ShoeTextMsg(Text3, 1,
                    QStringLiteral("The initial temperature equals the maximum of the temperature interval ") +
                        interval +
                        QStringLiteral(": with the temperature equation the run would stop as soon as the "
                                       "temperature rises. Enter a correct value."));
        return false;
    }

    const double initialTime = numberIn(Text4[0]), finalTime = numberIn(Text4[1]);
    if (finalTime <= initialTime) {
        ShoeTextMsg(Text4[0], 1,
                    QStringLiteral("The initial time is equal to or greater than the final time. Enter correct values."));
        return false;
    }
    const double step = numberIn(Text4[2]);
    if (step < 0) {
        ShoeTextMsg(Text4[2], Text4Checks[2].page, Text4Checks[2].message);
        return false;
    }
    if (step != 0 && writtenNumber(Text4[2]) < SmallestTime) {
        ShoeTextMsg(Text4[2], Text4Checks[2].page, StepTooSmall);
        return false;
    }
    // A first step longer than a hundredth of the span is cut down to it; where a hundredth is
    // below what the results show, the integrator chooses the first step itself.
    const double hundredth = (finalTime - initialTime) / 100;
    if (step > hundredth)
        Text4[2]->setText(hundredth < SmallestTime ? QStringLiteral("0")
                                                   : Masks::format(hundredth, QStringLiteral("0.0E+00")));
    // On the times as the file carries them.
    if (!integratorStarts(writtenNumber(Text4[0]), writtenNumber(Text4[1]), writtenNumber(Text4[2]))) {
        ShoeTextMsg(Text4[1], Text4Checks[1].page, Text4Checks[1].message.chopped(1) + TooShort);
        return false;
    }
    if (const double written = writtenNumber(Text4[1]); written != 0 && std::abs(written) < SmallestTime) {
        ShoeTextMsg(Text4[1], Text4Checks[1].page, FinalTooSmall);
        return false;
    }

    if (numberIn(Text4[4]) <= 0) {
        ShoeTextMsg(Text4[4], Text4Checks[4].page, Text4Checks[4].message);
        return false;
    }

    if (!wholeFits(Text4[6], LargestOutputStep)) {
        ShoeTextMsg(Text4[6], Text4Checks[6].page, Text4Checks[6].message);
        return false;
    }
    const long deltaN = wholeIn(Text4[6]);
    Text4[6]->setText(QString::number(deltaN));
    if (deltaN <= 0) {
        ShoeTextMsg(Text4[6], Text4Checks[6].page, Text4Checks[6].message);
        return false;
    }
    // At least three steps, and room for three output lines.
    long steps = wholeIn(Text4[5]);
    Text4[5]->setText(QString::number(steps));
    if (steps < 3) {
        steps = 3;
        Text4[5]->setText(QStringLiteral("3"));
    }
    if (steps < 3 * qint64(deltaN))
        Text4[5]->setText(QString::number(SolverRunFiles::wholeNumber(3 * double(deltaN))));
    if (numberIn(Text4[7]) < 3)
        Text4[7]->setText(QStringLiteral("3"));

    // Saved settings without fractions serve as parameters for any mechanism.
    if (!forRun)
        return true;
    double sum = 0;
    for (const SpeciesFraction &species : SpeciesFractions)
        sum += Masks::toNumber(species.fraction).value_or(0);
    if (sum == 0) {
        ShowTab(1);
        Prompt::msgBox(QStringLiteral("The solver cannot start, all initial mole fractions are zero."),
                       Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        GridEX1->setFocus();
        if (GridEX1->rowCount() > 0)
            GridEX1->setCurrentColumn(4);
        return false;
    }
    return true;
}

bool SOL_RUN::fractionsAccepted() {
    for (std::size_t i = 0; i < SpeciesFractions.size(); ++i) {
        const QVariant &fraction = SpeciesFractions[i].fraction;
        if (fraction.typeId() == QMetaType::QString && fraction.toString().trimmed().isEmpty())
            continue;
        const std::optional<double> number = Masks::toNumber(fraction);
        if (number && *number >= 0)
            continue;
        ShowTab(1);
        Prompt::msgBox(QStringLiteral("Initial mole fractions, please enter positive decimal numbers."),
                       Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        GridEX1->hide();
        RecOrder_Load();
        if (GridEX1->rowCount() > 0)
            GridEX1->setCurrentRow(1);
        RecOrder_Load();
        GridRowToShow = long(i) + 1;
        GridColToShow = 4;
        Timer1->start();
        GridEX1->show();
        return false;
    }
    return true;
}

void SOL_RUN::writeSolverFile() {
    SolverRunFiles::writeLines(Globals::AppFolder + QStringLiteral("/SolverFilePath.txt"), {SolFilePath});

    const long mode = (Option3->isChecked() ? 1 : 0) + (Option4->isChecked() ? 2 : 0);
    // Lines 14 to 28; lines 25 and 26, the heading of the output parameters, hold no setting and
    // stay as they are.
    QStringList parameters(15);
    parameters[0] = maskedLine(Text1, " !Initial Pressure, atm");
    parameters[1] = QString::number(mode) +
                    (mode == 1 || mode == 3 ? QStringLiteral(" !Temperature Equation")
                                            : QStringLiteral(" !Constant Temperature")) +
                    (mode >= 2 ? QStringLiteral(" and Constant Volume") : QStringLiteral(" and Constant Pressure"));
    parameters[2] = maskedLine(Text3, " !Initial Temperature");
    parameters[3] = maskedLine(Text7, " !Minimal Allowable Temperature");
    parameters[4] = maskedLine(Text6, " !Maximal Allowable Temperature");
    parameters[5] = maskedLine(Text4[0], " !Initial Time");
    parameters[6] = maskedLine(Text4[1], " !Final Time");
    parameters[7] = maskedLine(Text4[2], " !Initial Step Size");
    parameters[8] = Masks::format(SolverRunFiles::number(Text4[5]->text().trimmed()), QStringLiteral("#")) +
                    QStringLiteral(" !Maximum Number of Steps");
    parameters[9] = maskedLine(Text4[3], " !Relative Tolerance");
    parameters[10] = maskedLine(Text4[4], " !Absolute Tolerance");
    parameters[13] = QString::number(wholeIn(Text4[7])) + QStringLiteral(" !Maximum Number of Output Lines");
    parameters[14] = QString::number(wholeIn(Text4[6])) + QStringLiteral(" !Delta N");
    const auto replace = [this](long number, const QString &text) {
        SolFileLines[number] = text;
        SolFileBytes[number].text = text.toUtf8();
    };
    for (int k = 0; k < 15; ++k)
        if (k != 11 && k != 12)
            replace(14 + k, rewrittenLine(SolFileLines[14 + k], parameters[k], k));

    for (long i = 0; i < SpeciesCount; ++i) {
        const QVariant &stored = SpeciesFractions[std::size_t(i)].fraction;
        // An empty cell stands for 0, as the grid shows it.
        const bool empty = stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty();
        const double fraction = empty ? 0 : SolverRunFiles::number(SolverRunFiles::fractionText(stored));
        const QString text =
            fraction == 0 ? QStringLiteral("0") : SOL_Module::exactText(fraction, QStringLiteral("0.000E+00"));
        // The fraction's columns from 75 on, counted as the solver program and the readers count
        // them (a name of letters beyond ASCII takes more bytes than columns); the columns before it
        // keep their bytes.
        const long number = FirstSpeciesLine + 4 * i;
        QByteArray &bytes = SolFileBytes[number].text;
        const std::string_view head =
            FileColumns::leadingColumns(std::string_view(bytes.constData(), std::size_t(bytes.size())), 74);
        const std::size_t width = FileColumns::columnCount(head);
        bytes = QByteArray(head.data(), qsizetype(head.size())) + QByteArray(qsizetype(74 - width), ' ') +
                (text.size() >= 10 ? text : Masks::format(text, QStringLiteral("!@@@@@@@@@@"))).toUtf8();
        SolFileLines[number] = SolverRunFiles::decoded(SolFileBytes[number]);
    }

    SolverRunFiles::writeByteLines(SolFilePath, SolFileBytes.mid(1, SolFileLineCount));
}

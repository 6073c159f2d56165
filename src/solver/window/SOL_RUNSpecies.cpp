// "Add species" of the run dialog: a species that no reaction of the mechanism names (a bath gas
// such as N2, AR or HE) has no place in the solver file the reaction window writes, so a mixture
// diluted by it could not be given. The command appends a valid THERMO species to the file's
// THERMO block, after the species of the reactions, so that the numbers the reactions use stay as
// they are; the solver carries it through the run like any other species.

#include "solver/window/SOL_RUN.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/QuotedText.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "solver/SolverFile.h"
#include "solver/SolverMechanismWindow.h"
#include "solver/window/UnboundGrid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString DatabaseLinePrefixes[2] = {QStringLiteral(" THERMO Database: "),
                                         QStringLiteral(" Reaction Database: ")};

// The list of species to choose from; Add (or a double click) accepts the current one.
class AddSpeciesDialog : public QDialog {
public:
    AddSpeciesDialog(const QStringList &names, QWidget *parent) : QDialog(parent) {
        setObjectName(QStringLiteral("SOL_AddSpecies"));
        setWindowTitle(QStringLiteral("Add species"));
        auto *label = new QLabel(QStringLiteral("THERMO species that no reaction of the mechanism names:"), this);
        List1 = new QListWidget(this);
        List1->setObjectName(QStringLiteral("List1"));
        List1->addItems(names);
        List1->setCurrentRow(0);
        Command1 = new QPushButton(QStringLiteral("Add"), this);
        Command1->setObjectName(QStringLiteral("Command1"));
        Command1->setDefault(true);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("Command2"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(Command1);
        buttons->addWidget(cancel);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(List1);
        layout->addLayout(buttons);
        connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(List1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    }

    QString chosen() const { return List1->currentItem() ? List1->currentItem()->text() : QString(); }

    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace

QWidget *SOL_RUN::buildAddSpecies() {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Command7 = new QPushButton(QStringLiteral("Add species"));
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setAutoDefault(false);
    Command7->setToolTip(QStringLiteral("Give an initial fraction to a THERMO species that no reaction names"));
    layout->addStretch();
    layout->addWidget(Command7);
    connect(Command7, &QPushButton::clicked, this, &SOL_RUN::Command7_Click);
    return row;
}

bool SOL_RUN::mechanismRead() {
    if (SolFileLineCount > 0)
        return true;
    Prompt::msgBox(QStringLiteral("The solver file was not read; no species can be added to it."), Prompt::OKOnly,
                   Prompt::Exclamation, Prompt::Title);
    return false;
}

QString SOL_RUN::fileDatabase(long line) const {
    const QString &prefix = DatabaseLinePrefixes[line == 6 ? 0 : 1];
    const QString text = SolFileLines.value(line);
    return text.startsWith(prefix) ? text.mid(prefix.size()).trimmed() : QString();
}

QStringList SOL_RUN::speciesToAdd() const {
    QStringList valid;
    // The cache of the reaction window the file was written from; without that window, the valid
    // species of the THERMO database the file names, as the cache would hold them.
    SolverMechanismWindow *window = MainWindowServices::active<SolverMechanismWindow>();
    if (window && window->DBstring() == fileDatabase(7)) {
        valid = window->thermoSpeciesNames();
    } else {
        const QString thermo = fileDatabase(6).isEmpty() ? Globals::ThermoPath : fileDatabase(6);
        Connection db(thermo);
        const Recordset rows = db.query(QStringLiteral("SELECT Species FROM [Trm] WHERE Info >= 0;"));
        for (int r = 0; r < rows.recordCount(); ++r)
            if (const QString name = rows.valueAt(r, 0).toString(); !name.trimmed().isEmpty())
                valid << name;
    }
    QSet<QString> held;
    for (const SpeciesFraction &species : SpeciesFractions)
        held.insert(species.name.trimmed());
    QStringList names;
    for (const QString &name : valid)
        if (!held.contains(name))
            names << name;
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void SOL_RUN::Command7_Click() {
    ErrorTrap::run("Sol#312. ", [this] {
        GridEX1->updatePendingEdit();
        if (!mechanismRead())
            return;
        const QStringList names = speciesToAdd();
        if (names.isEmpty()) {
            Prompt::msgBox(QStringLiteral("Every valid species of the THERMO table is in the species list already."),
                           Prompt::OKOnly, Prompt::Information, Prompt::Title);
            return;
        }
        AddSpeciesDialog dialog(names, this);
        if (Prompt::exec(&dialog) != QDialog::Accepted || dialog.chosen().isEmpty())
            return;
        addSpecies(dialog.chosen());
    });
}

bool SOL_RUN::addSpecies(const QString &name) {
    if (!mechanismRead())
        return false;
    const QString thermo = fileDatabase(6).isEmpty() ? Globals::ThermoPath : fileDatabase(6);
    const std::optional<SOL_Module::SolverSpecies> species = SOL_Module::validThermoSpecies(thermo, name);
    if (!species) {
        Prompt::msgBox(QStringLiteral("The species '") + QuotedText::clipped(name) +
                           QStringLiteral("' is not a valid species of the THERMO table; it cannot be added."),
                       Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        return false;
    }
    const long number = SpeciesCount + 1;
    const QStringList lines = SOL_Module::speciesLines(number, *species);
    // The block's " End" follows the last species.
    const long at = FirstSpeciesLine + 4 * SpeciesCount;
    // The new lines end as the species line before them does.
    const QByteArray end = SolFileBytes[at - 1].end;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        SolFileLines.insert(at + k, lines[k]);
        SolFileBytes.insert(at + k, {lines[k].toUtf8(), end});
    }
    SolFileLineCount += lines.size();
    SpeciesCount = number;
    SolFileLines[10] = QStringLiteral(" ") + QString::number(SpeciesCount) + QStringLiteral(" !Species");
    SolFileBytes[10].text = SolFileLines[10].toUtf8();
    SpeciesFractions.push_back({species->Species, species->MolFormula, QStringLiteral("0")});

    GridEX1->hide();
    GridEX1->setRowCount(0);
    GridEX1->setRowCount(int(SpeciesCount));
    RecOrder_Load();
    GridEX1->refresh();
    GridEX1->show();
    // The new row's fraction cell, ready for typing.
    GridRowToShow = SpeciesCount;
    GridColToShow = 4;
    Timer1->start();
    PolinomCheck();
    return true;
}

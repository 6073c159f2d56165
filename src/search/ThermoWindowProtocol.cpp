#include "search/ThermoWindowProtocol.h"

#include "common/storage/JetLike.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/state/Timers.h"
#include "search/TDB_ByElements.h"
#include "search/TDB_FindSelect.h"
#include "search/TDB_Refer.h"
#include "search/ThermoDialogs.h"
#include "search/ThermoFilter.h"
#include "search/ThermoFind.h"
#include "search/ThermoViews.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

ThermoWindowProtocol::~ThermoWindowProtocol() = default;

QString ThermoWindowProtocol::thermoFileName() const {
    QString name, extension;
    long count = 0;
    Module1::SplitFileName(thermoPath(), name, extension, count);
    return name;
}

// --- Finds ----------------------------------------------------------------------------------

void ThermoWindowProtocol::findNext(int column, long direction,
                                    const std::function<bool(const QVariant &)> &test) {
    const int rowCount = gridRowCount();
    if (rowCount < 1)
        return;
    const int row = ThermoFind::nextRow(rowCount, gridCurrentRow(), direction,
                                        [&](int candidate) { return test(gridValue(candidate, column)); });
    if (row > 0) {
        setGridCurrentRow(row, column);
        return;
    }
    setGridCurrentRow(ThermoFind::endRow(rowCount, direction), column);
    Prompt::msgBox(ThermoViews::EndOfSearch, Prompt::OKOnly, Prompt::Information,
                   ThermoViews::EndOfSearchTitle);
}

void ThermoWindowProtocol::FindSpecies(const QString &pattern, long direction) {
    ErrorTrap::run("TDB#018. ", [&] {
        findNext(ThermoViews::SpeciesColumn, direction,
                 [&](const QVariant &name) { return JetLike::matchesStored(name, pattern); });
    });
}

void ThermoWindowProtocol::TDB_FindReferences(const QString &pattern, long direction, long matchCase) {
    ErrorTrap::run("TDB#018*R. ", [&] {
        findNext(ThermoViews::ReferenceColumn, direction, [&](const QVariant &reference) {
            return ThermoFind::referenceMatches(reference, pattern, matchCase);
        });
    });
}

void ThermoWindowProtocol::FindNumber(long number) {
    ErrorTrap::run("TDB#076 ", [&] {
        const int rowCount = gridRowCount();
        if (rowCount < 1)
            return;
        for (int row = 1; row <= rowCount; ++row) {
            if (ThermoFind::numberMatches(gridValue(row, ThermoViews::NumColumn), number)) {
                setGridCurrentRow(row, ThermoViews::NumColumn);
                focusGrid();
                return;
            }
        }
        Prompt::msgBox(ThermoViews::EndOfSearch, Prompt::OKOnly, Prompt::Information,
                       ThermoViews::EndOfSearchTitle);
        setGridCurrentRow(1, ThermoViews::NumColumn);
        focusGrid();
    });
}

// --- Filters --------------------------------------------------------------------------------

void ThermoWindowProtocol::SelectSpecies(const QString &pattern) {
    ErrorTrap::run("TDB#077. ", [&] {
        // Set here too, so that a view command run while the dialog was open cannot leave its
        // own text for this filter's empty result.
        setPendingNotice(ThermoViews::searchItemText(thermoFileName()));
        if (ThermoFilter::markByName(thermoPath(), pattern).rowCount == 0)
            return;
        reopenRecordset(ThermoViews::FilterTail);
        startTimer3();
    });
}

void ThermoWindowProtocol::TDB_SelectReferences(const QString &pattern, long matchCase) {
    ErrorTrap::run("TDB#077. ", [&] {
        setPendingNotice(ThermoViews::searchItemText(thermoFileName()));
        if (ThermoFilter::markByReference(thermoPath(), pattern, matchCase).rowCount == 0)
            return;
        reopenRecordset(ThermoViews::FilterTail);
        startTimer3();
    });
}

void ThermoWindowProtocol::TDB_BYELEM(const std::array<long, 11> &checks, bool &failed) {
    failed = false;
    MousePointer::busy();
    const bool ran = ErrorTrap::run("TDB#020-ByElem. ", [&] {
        if (ThermoFilter::markByElements(thermoPath(), checks).rowCount == 0) {
            reopenRecordset(ThermoViews::AllTail);
            return;
        }
        reopenRecordset(ThermoViews::FilterTail);
        startTimer3();
    });
    MousePointer::normal();
    if (!ran)
        failed = true;
}

// --- Views ----------------------------------------------------------------------------------

void ThermoWindowProtocol::ShowAll() {
    ErrorTrap::run("TDB#078. ", [&] { reopenRecordset(ThermoViews::AllTail); });
}

void ThermoWindowProtocol::ShowAll_DUB() {
    ErrorTrap::run("TDB#078DUB. ", [&] { reopenRecordset(ThermoViews::AllTail); });
}

void ThermoWindowProtocol::FiterInvSpec() {
    ErrorTrap::run("TDB#032. ", [&] {
        setPendingNotice(ThermoViews::invalidSpeciesText(thermoFileName()));
        scanThermoTable();
        reopenRecordset(ThermoViews::InvalidTail);
        startTimer3();
    });
}

void ThermoWindowProtocol::ShowValid() {
    setPendingNotice(ThermoViews::validSpeciesText(thermoFileName()));
    scanThermoTable();
    reopenRecordset(ThermoViews::ValidTail);
    startTimer3();
}

// --- Opening the dialogs ---------------------------------------------------------------------

void ThermoWindowProtocol::FindSp() {
    ErrorTrap::run("TDB#085. ", [&] {
        if (gridRowCount() < 1)
            return;
        TDB_Refer::unload();
        TDB_ByElements::unload();
        TDB_FindSelect *dialog = TDB_FindSelect::load(this);
        dialog->show();
        dialog->Fnd();
        // What the user types next is the pattern to find.
        dialog->activateWindow();
        dialog->Text1->setFocus();
        dialog->Text1->selectAll();
    });
}

void ThermoWindowProtocol::FiltSp() {
    ErrorTrap::run("TDB#014. ", [&] {
        setPendingNotice(ThermoViews::searchItemText(thermoFileName()));
        if (gridRowCount() < 1)
            return;
        Module1::UnloadThermoDialogs(QStringLiteral(" "));
        TDB_FindSelect *dialog = TDB_FindSelect::load(this);
        dialog->show();
        dialog->Selct();
        // Brought forward again once the command that opened it has finished.
        QPointer<TDB_FindSelect> deferred(dialog);
        QTimer::singleShot(Timers::scaled(100), dialog, [deferred] {
            if (deferred) {
                deferred->show();
                deferred->activateWindow();
            }
        });
    });
}

void ThermoWindowProtocol::TDB_FILTELEM() {
    setPendingNotice(ThermoViews::searchItemText(thermoFileName()));
    Module1::UnloadThermoDialogs(QStringLiteral("TDB_ByElements"));
    TDB_ByElements::load(this)->show();
}

void ThermoWindowProtocol::TDB_REF_FNDFLTR() {
    TDB_Refer *dialog = TDB_Refer::load(this);
    dialog->show();
    dialog->Text1->setFocus();
}

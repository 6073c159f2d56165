/*
 * Builds the element filter dialog and runs the filter on the active reaction window. Ten check
 * boxes sit in two rows of five, and each takes the symbol of one row of the THERMO database's
 * Elements table. loadElements fills the boxes once, at the end of construction, and restores the
 * check states kept from the last filter. Command1_Click hands the ten states, with the active
 * window's database string, to ReactionFilter::MarkReactionsByElements. Only when that marking
 * does not fail does it call SelSpReac on the active target and store the states again.
 */
#include "reactions/window/RDB_ByElements.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/Prompt.h"
#include "reactions/ReactionFilter.h"
#include "reactions/window/ReactionWindowProtocol.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

RDB_ByElements::RDB_ByElements() : SingleToolDialog("RDB_ByElements", 5400, 3390) {
    setWindowTitle(QStringLiteral("QUORVEL Filter by Elements"));
    Label1 = named(new QLabel(QStringLiteral("Element Filter"), this), "Label1");
    Label2 = named(new QLabel(this), "Label2");
    Label1->setGeometry(8, 6, 340, 20);
    Label2->setGeometry(8, 28, 340, 40);
    Label2->setWordWrap(true);
    for (int i = 0; i < 10; ++i) {
        Check1[i] = named(new QCheckBox(this), QStringLiteral("Check1(%1)").arg(i));
        // Slot i goes to column i % 5 and row i / 5, so slot 7 lands at x = 24 + 2 * 64 = 152 and
        // y = 80 + 40 = 120.
        Check1[i]->setGeometry(24 + (i % 5) * 64, 80 + (i / 5) * 40, 60, 24);
        Label3[i] = named(new QLabel(QStringLiteral("--"), this), QStringLiteral("Label3(%1)").arg(i));
    }
    Command1 = named(new QPushButton(QStringLiteral("Filter"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setGeometry(70, 176, 96, 28);
    Command2->setGeometry(190, 176, 96, 28);
    connect(Command1, &QPushButton::clicked, this, &RDB_ByElements::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    FormFit::fitOnShow(this);
    loadElements();
}

void RDB_ByElements::loadElements() {
    ErrorTrap::run("101#002. ", [&] {
        Label2->setText(QStringLiteral("From entire database, filter valid reactions where reactants and ") +
                        QStringLiteral("products are composed of the checked chemical elements."));
        for (int i = 0; i < 10; ++i) {
            // Each "--" label takes its box's place, so an unused slot shows a dash where a box
            // would be; the boxes already have their geometry because the constructor calls this
            // last.
            Label3[i]->setGeometry(Check1[i]->geometry());
            Label3[i]->setText(QStringLiteral("--"));
        }
        Connection connection(Globals::ThermoPath);
        Recordset elements = connection.query(QStringLiteral("SELECT * FROM [Elements]"));
        const int rows = elements.recordCount();
        const int elementField = elements.fieldIndex(QStringLiteral("Element"));
        for (int i = 0; i < 10; ++i) {
            // Only the first ten Elements rows get a box; slots past the record count count as
            // empty.
            const QVariant symbol = i < rows ? elements.valueAt(i, elementField) : QVariant();
            const bool filled = !symbol.isNull() && !symbol.toString().isEmpty();
            Label3[i]->setVisible(!filled);
            Check1[i]->setVisible(filled);
            if (filled) {
                Check1[i]->setText(symbol.toString());
                // Only a stored value of exactly 1 restores a tick.
                Check1[i]->setChecked(Globals::RDBElemChecks[i] == 1);
            } else {
                // A hidden box is unticked, so it passes and stores 0.
                Check1[i]->setChecked(false);
            }
        }
    });
}

void RDB_ByElements::Command1_Click() {
    ErrorTrap::run("101#001. ", [&] {
        // The filter takes eleven entries; the value-initialised array leaves index 10 at 0, since
        // only the ten boxes are copied in.
        std::array<long, 11> checks{};
        for (int i = 0; i < 10; ++i)
            checks[i] = Check1[i]->isChecked() ? 1 : 0;
        bool failed = false;
        if (ReactionWindowProtocol *window = activeReactionWindow()) {
            ReactionFilter::MarkReactionsByElements(window->DBstring(), checks, failed);
        } else {
            // Without a reaction window there is no database to filter.
            Prompt::msgBox(QStringLiteral("Mod2#001-1 Object doesn't support this property or method"),
                           Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
            failed = true;
        }
        // After a failed marking the selection is not redone and the stored checks keep their old
        // values.
        if (failed)
            return;
        activeTarget().SelSpReac();
        for (int i = 0; i < 10; ++i)
            Globals::RDBElemChecks[i] = Check1[i]->isChecked() ? 1 : 0;
    });
}

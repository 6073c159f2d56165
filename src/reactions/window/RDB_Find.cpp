/*
 * Builds and runs the reaction find dialog. Combo2 picks the field to search, and Combo2_Click
 * fits the pattern caption, the Reactants and Products boxes and the pattern text to it.
 * Text10_Change puts "*" back into an emptied pattern for the name fields. Command1_Click sends
 * the search to the active target as FindSpeciesNumber, FindThirdBody or FindReacSpecies. The
 * constructor leaves Combo2 empty, so ComboSet has to run before the field list can be used.
 */
#include "reactions/window/RDB_Find.h"

#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/Prompt.h"
#include "reactions/ReactionFind.h"
#include "reactions/window/ReactionWindowProtocol.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoFind.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// These captions are both the list entries and the values that Combo2_Click and Command1_Click
// compare the current text with, so changing one changes the branch taken.
const QString SpeciesName = QStringLiteral("Reactant/Product Name");
const QString ThirdBodyName = QStringLiteral("Third Body Name");
const QString RowNumber = QStringLiteral("Row Number");

} // namespace

RDB_Find::RDB_Find() : SingleToolDialog("RDB_Find", 3300, 3555) {
    setWindowTitle(QStringLiteral("Find Dialog"));
    Label4 = named(new QLabel(QStringLiteral("Find reaction"), this), "Label4");
    Label6 = named(new QLabel(QStringLiteral("Where"), this), "Label6");
    Combo2 = named(new QComboBox(this), "Combo2");
    Label3 = named(new QLabel(QStringLiteral("Like"), this), "Label3");
    Text10 = named(new QLineEdit(this), "Text10");
    Check3 = named(new QCheckBox(QStringLiteral("Reactants"), this), "Check3");
    Check2 = named(new QCheckBox(QStringLiteral("Products"), this), "Check2");
    Label1 = named(new QLabel(QStringLiteral("Search"), this), "Label1");
    Combo1 = named(new QComboBox(this), "Combo1");
    Command1 = named(new QPushButton(QStringLiteral("FindNext"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Help"), this), "Command3");

    Label4->setGeometry(8, 6, 200, 20);
    Label6->setGeometry(8, 34, 44, 20);
    Combo2->setGeometry(54, 32, 156, 24);
    Label3->setGeometry(8, 66, 44, 20);
    Text10->setGeometry(54, 64, 156, 24);
    Check3->setGeometry(54, 94, 90, 22);
    Check2->setGeometry(54, 118, 90, 22);
    Label1->setGeometry(8, 150, 44, 20);
    Combo1->setGeometry(54, 148, 100, 24);
    Command1->setGeometry(6, 196, 68, 28);
    Command2->setGeometry(77, 196, 68, 28);
    Command3->setGeometry(148, 196, 66, 28);

    // ComboSet blocks this signal while it refills the list and then calls the handler once
    // itself.
    connect(Combo2, &QComboBox::currentIndexChanged, this, &RDB_Find::Combo2_Click);
    connect(Text10, &QLineEdit::textChanged, this, &RDB_Find::Text10_Change);
    connect(Command1, &QPushButton::clicked, this, &RDB_Find::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { ErrorTrap::skip([&] { close(); }); });
    connect(Command3, &QPushButton::clicked, this, &RDB_Find::Command3_Click);
    closesPatternHelp = true;

    ErrorTrap::run("10#006 ", [&] {
        // The species picking dialogs are closed when this dialog is built.
        ReactionDialogs::unloadByFormName(QStringLiteral("RDB_SelSp"));
        ReactionDialogs::unloadByFormName(QStringLiteral("RDB_Species"));
        Check3->setChecked(true);
        Check2->setChecked(true);
        Text10->setText(QStringLiteral("*"));
        // Zeroes the shared third-body search position, as Combo2_Click also does each time Third
        // Body Name is chosen.
        ReactionFind::ThirdBodyFindPos = 0;
        addDirections(Combo1);
        Combo1->setVisible(true);
    });
}

void RDB_Find::ComboSet() {
    {
        // Without the blocker, clear, addItems and setCurrentIndex would each fire Combo2_Click,
        // one of them on an empty list.
        const QSignalBlocker blocker(Combo2);
        Combo2->clear();
        Combo2->addItems({SpeciesName, ThirdBodyName, RowNumber});
        Combo2->setCurrentIndex(0);
    }
    Combo2_Click();
}

void RDB_Find::Combo2_Click() {
    const QString field = Combo2->currentText();
    // Row Number clears the pattern, and Text10_Change leaves it empty because by then the current
    // field is already Row Number.
    if (field == RowNumber) {
        Label3->setText(QStringLiteral("Is"));
        Check3->setEnabled(false);
        Check2->setEnabled(false);
        Text10->setText(QString());
    } else {
        Label3->setText(QStringLiteral("Like"));
        const bool species = field == SpeciesName;
        Check3->setEnabled(species);
        Check2->setEnabled(species);
        if (field == ThirdBodyName) {
            // The third bodies found must be visible in the grid.
            if (QAction *button = MainWindowServices::toolbarButton(MainWindowServices::ReactionBar,
                                                                    QStringLiteral("COLVIS2")))
                button->setChecked(true);
            if (ReactionWindowProtocol *window = activeReactionWindow())
                window->ColVisble2();
            ReactionFind::ThirdBodyFindPos = 0;
        }
        // Every name field starts from "*", selected so that typing replaces it.
        Text10->setText(QStringLiteral("*"));
        Text10->selectAll();
    }
    Label4->setText(QStringLiteral("Find reactions"));
    Text10->setFocus();
}

void RDB_Find::Text10_Change() {
    ErrorTrap::run("10#018 ", [&] {
        // A name search never runs with an empty pattern; a row number may stay empty.
        if (Text10->text().isEmpty() && Combo2->currentText() != RowNumber)
            Text10->setText(QStringLiteral("*"));
    });
}

void RDB_Find::Command1_Click() {
    ErrorTrap::run("10#002 ", [&] {
        // Nothing is searched unless the active child window is a reaction window.
        if (!activeChildIsRDB())
            return;
        const QString text = Text10->text();
        if (Combo2->currentText() == RowNumber) {
            // An empty or non-numeric entry is refused, and the box is focused and selected for
            // retyping.
            if (text.isEmpty() || !Masks::isNumeric(text)) {
                Text10->setFocus();
                Text10->selectAll();
                Prompt::msgBox(QStringLiteral("Please enter a positive integer."), Prompt::OKOnly,
                               Prompt::Exclamation, Prompt::Title);
                return;
            }
            // Row numbers are 16-bit whole numbers.
            const double number = Masks::roundHalfEven(Masks::toDouble(text));
            if (number < -32768.0 || number > 32767.0)
                throw QuorvelError(QStringLiteral("Overflow"));
            activeTarget().FindSpeciesNumber(int(number), true);
            return;
        }
        const long direction = ThermoFind::directionOf(Combo1->currentText());
        const long reactants = Check3->isChecked() ? 1 : 0;
        const long products = Check2->isChecked() ? 1 : 0;
        // The third-body branch comes first because that search ignores the Reactants and Products
        // boxes, which Combo2_Click disables for it.
        if (Combo2->currentText() == ThirdBodyName) {
            activeTarget().FindThirdBody(text, direction);
        } else if (reactants == 0 && products == 0) {
            Prompt::msgBox(QStringLiteral("Check 'Reactants' or/and 'Products' check boxes."), Prompt::OKOnly,
                           Prompt::Exclamation, Prompt::Title);
        } else if (Combo2->currentText() == SpeciesName) {
            // The two box states go along as 1 or 0, so the species search can look at one side or
            // both.
            activeTarget().FindReacSpecies(text, direction, reactants, products);
        }
    });
}

void RDB_Find::Command3_Click() { showPatternHelp("10#003 "); }

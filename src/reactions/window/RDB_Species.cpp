#include "reactions/window/RDB_Species.h"

#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/MousePointer.h"
#include "common/frame/Twips.h"
#include "common/widgets/FormFit.h"
#include "common/widgets/HeaderRoom.h"
#include "reactions/window/ReactionWindowProtocol.h"
#include "reactions/window/SpeciesGrid.h"
#include "search/ReactionDialogs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

RDB_Species::RDB_Species() : SingleToolDialog("RDB_Species", 5340, 4635) {
    Label1 = named(new QLabel(this), "Label1");
    Label1->setGeometry(10, 0, 200, 34);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setGeometry(210, 10, 140, 24);
    Label2 = named(new QLabel(this), "Label2");
    Label2->setGeometry(10, 38, 340, 18);
    GridEX1 = new SpeciesGrid(QStringLiteral("Species Name"), this);
    GridEX1->setGeometry(10, 60, 200, 232);
    Command1 = named(new QPushButton(QStringLiteral("Close"), this), "Command1");
    Command1->setGeometry(240, 230, 100, 26);
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2");
    Command2->setGeometry(240, 264, 100, 26);
    FormFit::fitOnShow(this);

    connect(Combo1, &QComboBox::activated, this, [this](int index) { showspec(index); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { ErrorTrap::run("15#001 ", [this] { close(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        MousePointer::busy();
        DoenSel();
        MousePointer::normal();
    });
    connect(GridEX1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        ErrorTrap::run("15#009 ", [&] {
            if (GridEX1->rowCount() > 0)
                GridEX1->sortByColumn(section + 1);
        });
    });
    Form_Load();
}

void RDB_Species::Form_Load() {
    ErrorTrap::run("15#002 ", [this] {
        GridEX1->setRows({}, {});
        Module1::UnloadReactionDialogs(QStringLiteral("RDB_Species"));
        MainWindowServices *main = MainWindowServices::instance();
        QWidget *child = main ? main->activeDocumentWidget() : nullptr;
        setWindowTitle(child ? child->windowTitle() : QString());
        const int designWidths[] = {twips(500), twips(1680)};
        for (int column = 0; column < 2; ++column)
            GridEX1->setColumnWidth(column, headerRoom(GridEX1->horizontalHeader(),
                                                       GridEX1->horizontalHeaderItem(column)->text(),
                                                       designWidths[column]));
        Combo1->addItems({QStringLiteral("All Species"), QStringLiteral("Reactants & Products"),
                          QStringLiteral("Third-Bodies")});
        Combo1->setCurrentIndex(0);
        showspec(0);
    });
}

void RDB_Species::FuncSpec() {
    DoenSel();
    place();
}

void RDB_Species::DoenSel() {
    ErrorTrap::run("15#003 ", [this] {
        Label1->setText(QStringLiteral("\nSpecies in Valid Reactions"));
        ALLSPECIES();
        showspec(Combo1->currentIndex());
    });
}

void RDB_Species::ALLSPECIES() {
    lists = ReactionSpeciesLists();
    ErrorTrap::run("15#011 ", [this] {
        ReactionWindowProtocol &window = activeTarget();
        lists.collect(window.DBstring(), window.RDB_Selstring());
    });
}

void RDB_Species::showspec(int index) {
    GridEX1->setRows({}, {});
    if (const QStringList *shown = lists.choice(index)) {
        QList<qlonglong> numbers;
        for (qsizetype i = 1; i <= shown->size(); ++i)
            numbers.append(i);
        GridEX1->setRows(numbers, *shown);
        Label2->setText(speciesCountLine(shown->size(), lists.validReactions));
    }
    GridEX1->setCurrentRowNumber(1);
}

/*
 * Builds the chart Print Setup dialog and runs its Print Preview. The constructor lays out the
 * paper list, the orientation buttons, a note and two buttons, then shows the paper and
 * orientation held in Globals::PageSetUp entries 4 and 5. Command1_Click writes the choices back
 * to those entries, closes open report previews and accepts the dialog. It then has the active
 * chart draw itself at a size taken from the page and shows that picture in a new report preview.
 */
#include "charts/PgSetupMod.h"

#include "charts/PLOT.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/Twips.h"
#include "documents/PrintReports.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PgSetupMod::PgSetupMod(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PgSetupMod"));
    setWindowTitle(QStringLiteral("Print Setup"));
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Combo1 = new QComboBox(this);
    form->addRow(QStringLiteral("Paper Size"), Combo1);
    column->addLayout(form);
    auto *frame2 = new QGroupBox(QStringLiteral("Orientation"), this);
    auto *row = new QHBoxLayout(frame2);
    Option1 = new QRadioButton(QStringLiteral("Portrait"), frame2);
    Option2 = new QRadioButton(QStringLiteral("Landscape"), frame2);
    row->addWidget(Option1);
    row->addWidget(Option2);
    column->addWidget(frame2);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    column->addWidget(Label1);
    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Print Preview"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    column->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });

    // The dialog is placed relative to the main window only when one is registered; otherwise Qt
    // places it.
    if (MainWindowServices *main = MainWindowServices::instance()) {
        const QRect frame = main->mainWidget()->frameGeometry();
        move(frame.left() + twips(2000), frame.top() + twips(1500));
    }
    Combo1->addItems({QStringLiteral(" Letter, 8 1/2 x 11 inches"), QStringLiteral(" A4, 210 x 297 mm")});
    // Only a stored 1 selects Letter; any other value shows A4.
    Combo1->setCurrentIndex(Globals::PageSetUp[4] == 1 ? 0 : 1);
    (Globals::PageSetUp[5] == 1 ? Option1 : Option2)->setChecked(true);
    Label1->setText(QStringLiteral("You can't choose size of image optionally; the image is automatically ") +
                    QStringLiteral("rescaled to a certain size depending on the size and orientation of paper."));
}

void PgSetupMod::Command1_Click() {
    using namespace Globals;
    ErrorTrap::run("PrSet#001 ", [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor on every way out of the lambda, including the early
        // return below and anything ErrorTrap::run catches.
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        // These codes match what the constructor reads back: paper 1 is Letter and 9 is A4,
        // orientation 1 is portrait and 2 is landscape.
        PageSetUp[4] = Combo1->currentIndex() == 0 ? 1 : 9;
        PageSetUp[5] = Option1->isChecked() ? 1 : 2;
        ReportPreview::UnloadReportPreviews();
        // The picture passes to the report in memory; the clipboard is left alone.
        accept();
        const auto kind = PrintReports::kindOf(PageSetUp[4], PageSetUp[5]);
        const int paper = PrintReports::paperCode(kind, PageSetUp[4]);
        const QSizeF page = PrintReports::paperTwips(paper, PrintReports::orientationCode(kind));
        // The allowance is subtracted from the page in twips. For example, a 12240 x 15840 page in
        // portrait leaves a width of 9440 and a height of 10040.
        const QSizeF allowance = kind == PrintReports::Kind::Portrait      ? QSizeF(2800, 5800)
                                 : kind == PrintReports::Kind::LandscapeA4 ? QSizeF(4100, 3200)
                                                                           : QSizeF(4100, 3500);
        float height = float(page.height() - allowance.height());
        float width = float(page.width() - allowance.width());
        PLOT *chart = MainWindowServices::active<PLOT>();
        // With no active chart the dialog is already closed and no preview opens.
        if (!chart)
            return;
        // Height comes first, as PRINT_CHART takes it.
        chart->PRINT_CHART(height, width);
        // The last argument is true for every landscape kind.
        ReportPreview::showReport(std::make_unique<PrintReports::ChartReport>(kind, PageSetUp[4], chart->PrintPicture,
                                                                            chart->PrintPictureSize),
                                  kind != PrintReports::Kind::Portrait);
    });
}

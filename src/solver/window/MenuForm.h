#pragma once
// The result window ("Solver Output  " and the file name): one finished solver run on five pages
// (General, Average Parameters, Species, Print to File, Tips). A top-level window owned by the
// main window, one for the program. The reader fills it (OPEN_Rich); double clicks in its grids
// draw a quantity over time on the temporary chart; the Print to File page writes the text
// report. Its unit, axis and scaling choices and the print ticks outlive the window for the rest
// of the run (Globals).
//
// Files: MenuForm.cpp (lifecycle, reader hand-off, settings, points, checks), MenuFormPages.cpp
// (controls, pages, grids, layout), MenuFormPlots.cpp (averages and plots) and
// MenuFormReport.cpp (the text report).

#include "solver/SolverResultData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class UnboundGrid;

class MenuForm : public QWidget {
    Q_OBJECT

public:
    // --- Lifecycle (MenuForm.cpp) ------------------------------------------------------------
    static MenuForm *loaded();   // the loaded result window or null
    static MenuForm *load();     // makes it (Form_Load) unless loaded; returns it
    static void unload();        // Form_Unload, then deletes it; nothing when not loaded

    // Reads a checked solver file with its results into the window (MenuForm.cpp).
    void OPEN_Rich(const QString &path, bool &failed);
    const SolverResultData &results() const { return Results; }
    const SelectedPoints &points() const { return Points; }

    // --- Procedures of the window (MenuForm.cpp) ---------------------------------------------
    void UsedData();
    // spare is not used (callers pass the Ctrl flag or a spare value).
    void ToMain_Param(bool spare, double yScale);
    void FromMain_Param(QString &path, std::vector<double> &fractions, bool keepTimes);
    void Load_D();
    void SetUnits();
    void HabdCpUnits(bool energyJ);
    void ChOptio();
    void TabGetF(bool &bad);
    void ShowTab(long page);
    void TestTxErr(QLineEdit *box, bool &bad);
    void PoltFunc(long kind);
    void placeWholeGrids();       // MenuFormPages.cpp
    void ResizeSet();             // MenuFormPages.cpp
    void SaveCheck();
    void CheckEnter();

    // --- Averages and plots (MenuFormPlots.cpp) ----------------------------------------------
    void MeanFF(long count, const QList<long> &rows, bool toFile);
    void MEANVALF(long row, const QString &name, const QString &unit, bool energyJ, bool logY);
    void MEANVALFTAB(bool energyJ, long count, const QList<long> &rows);
    void AverCheck();
    void MoleFract(long kind, long column, const QString &name, bool logY, bool tableMode);
    void PloConcentration(const QStringList &values, long column, const QString &label, bool logY);
    void PlotArray(const QString &label, bool chartOpen);

    // --- Text report (MenuFormReport.cpp) ----------------------------------------------------
    void SpeciesData(long count, const QList<long> &species);
    void AuxVal(long &limit);
    void SolverFilePath(QString &path);
    void NewPath(bool &cancelled, QString &path);
    void Command1_Click();  // "..."
    void Command2_Click();  // "Clear "
    void Command6_Click();  // "Show File"
    void Command7_Click();  // "Print to File"

    // --- Event handlers (MenuForm.cpp) -------------------------------------------------------
    void TabStrip1_Click();
    void TabStrip1_GotFocus();
    void GridKey_Down(int keyCode, int shift);  // GridEX1, GridEX3
    void GridKey_Up();                           // key up and focus lost of GridEX1, GridEX3
    void GridEX1_DblClick();
    void GridEX3_DblClick();

    // --- Run data (filled by the reader) and selected points ---------------------------------
    SolverResultData Results;
    SelectedPoints Points;

    // --- Fields of the window (MenuForm.cpp) -------------------------------------------------
    QString SolverPath;
    double TimeScale = 1;
    double YScale = 1;
    QStringList SpeciesNames;              // 1..N
    std::vector<double> InitialFractions;  // 1..N, normalised
    std::vector<bool> SpeciesChecked;      // 0..N + 2, used 1..N
    // (1, r) name, (2, r) symbol, (3, r) units of average parameter r = 1..7.
    std::array<std::array<QString, 8>, 4> AverParamText;
    bool GridCtrlDown = false;  // Ctrl alone at the last key-down in GridEX1 or GridEX3
    bool GridKeyDown = false;   // a key without Ctrl is held in GridEX1 or GridEX3

    // --- Fields of the report and the plots (MenuFormReport.cpp, MenuFormPlots.cpp) ----------
    long CheckedParamCount = 0;
    QStringList TextRows;                  // 0..P
    QList<QStringList> SpeciesValueText;   // (species k, point t)
    long CurrentSpeciesIndex = 0;
    // Row 0 the X values, row 1 the Y values of the points of the curve being made.
    std::array<std::vector<double>, 2> PlotBuffer;

    // --- Controls (MenuFormPages.cpp) --------------------------------------------------------
    QTabBar *TabStrip1 = nullptr;
    std::array<QFrame *, 5> Frame1{};  // the pages
    // General
    QLabel *Label16 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Text10 = nullptr;       // solver file path
    QPushButton *Command6 = nullptr;   // "Show File"
    QLabel *Label13 = nullptr;
    QLineEdit *Text2 = nullptr;        // first time
    QLabel *Label14 = nullptr;
    QLineEdit *Text3 = nullptr;        // last time
    QLabel *Label2 = nullptr;
    QLineEdit *Text6 = nullptr;        // number of records
    QLabel *Label6 = nullptr;
    QLineEdit *Text5 = nullptr;        // "Use one out of every"
    QLabel *Label5 = nullptr;
    QGroupBox *Frame4 = nullptr;       // "Time Axis (X-Axis)"
    QRadioButton *Option3 = nullptr;   // "X"
    QRadioButton *Option4 = nullptr;   // "Log10(X)"
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;        // time scaling
    std::array<QGroupBox *, 2> Frame8{};  // 0 species "Y-Axis", 1 "Enthalpy and Heat Capacity Units"
    QRadioButton *Option1 = nullptr;   // "cal - mol - K"
    QRadioButton *Option6 = nullptr;   // "J - mol - K"
    QGroupBox *Frame9 = nullptr;       // "Concentration Units"
    QRadioButton *Option13 = nullptr;  // "mol/cm^3"
    QRadioButton *Option14 = nullptr;  // "1/cm^3"
    // Average Parameters
    QLabel *Label20 = nullptr;
    QLabel *Label21 = nullptr;         // pressure mode of the run
    UnboundGrid *GridEX3 = nullptr;
    QGroupBox *Frame10 = nullptr;      // "Y-Axis"
    QRadioButton *Option11 = nullptr;  // "Y"
    QRadioButton *Option12 = nullptr;  // "Log10(Y)"
    QLabel *Label19 = nullptr;
    QLineEdit *Text12 = nullptr;       // average scaling
    // Species
    UnboundGrid *GridEX1 = nullptr;
    QRadioButton *Option7 = nullptr;   // "Mole fraction"
    QRadioButton *Option8 = nullptr;   // "Concentration, " + units
    QRadioButton *Option10 = nullptr;  // "Y"
    QRadioButton *Option9 = nullptr;   // "Log10(Y)"
    QLabel *Label3 = nullptr;
    QLineEdit *Text4 = nullptr;        // species scaling
    // Print to File
    UnboundGrid *GridEX2 = nullptr;
    QGroupBox *Frame2 = nullptr;       // "Average parameters "
    std::array<QCheckBox *, 7> Check2{};
    QGroupBox *Frame3 = nullptr;       // "Species"
    QRadioButton *Option5 = nullptr;   // "Mole fraction"
    QRadioButton *Option2 = nullptr;   // "Concentration, " + units
    QFrame *Frame5 = nullptr;          // the column width group
    QRadioButton *Option15 = nullptr;  // "12 "
    QRadioButton *Option16 = nullptr;  // "17 "
    QLabel *Label4 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *Text7 = nullptr;        // report path
    QPushButton *Command1 = nullptr;   // "..."
    QCheckBox *Check1 = nullptr;       // "View Data"
    QPushButton *Command7 = nullptr;   // "Print to File"
    QPushButton *Command2 = nullptr;   // "Clear "
    // Tips
    QLabel *Label8 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MenuForm();
    ~MenuForm() override;
    void buildControls();   // MenuFormPages.cpp
    void connectControls(); // MenuFormPages.cpp
    void Form_Load();
    void Form_Unload();
    QVariantList gridRow(int grid, int row) const;  // MenuFormPages.cpp
    void showPage(int page);                        // MenuFormPages.cpp

    bool unloading = false;
    bool tabRefused = false;  // the focus came to the tabs and an entry was refused
};

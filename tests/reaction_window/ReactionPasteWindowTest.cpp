// The paste of CHEMKIN reaction text into a reaction window, driven as the user drives it: the
// clipboard through Edit > Paste, the pop-up and the toolbar, Paste Special with its units, the
// question after each faulty block with its error file, Cancel and "No", the place of the new rows
// and Undo Paste.

#include "ReactionWindowFixture.h"

#include "reactions/window/RDB_InputForm.h"
#include "support/GriReactions.h"
#include "support/QuestionWindow.h"
#include "textio/ReactionPaste.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>

namespace {

int field(const char *name) { return reactionColumn(name); }

void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

const QString PasteTitle = "QUORVEL, Paste Reactions";
const QString QuestionText = "The reaction is not entered. Continue data input?";
const QString NotFound = "In the clipboard, reaction data were not found.";

class ReactionPasteWindowTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        Globals::ReactionPasteNoAsk = false;
        ReactionPaste::RememberedAnswer = -9999;
        Globals::TxtStoichCoef = 1;
        QFile::remove(errorFile());
    }
    void TearDown() override {
        Globals::TxtStoichCoef = 1;
        ReactionWindowFixture::TearDown();
    }

    QString errorFile() const { return program->file("ErrorMsg.txt"); }

    // Edit > Paste of text; the deferred work (selection of the new rows, menus) runs out.
    static void paste(RDB *window, const QString &text, const char *item = "RDB_PASTE") {
        setClipboard(text);
        window->item(QLatin1String(item))->trigger();
        settle(window);
    }

    static QList<int> selected(RDB *window) { return window->GridEX1->selectedRowNumbers(); }

    static QList<QVariantList> withoutMarks(QList<QVariantList> rows) {
        for (QVariantList &row : rows)
            for (const char *name : {"Num", "SelT", "UPaste"})
                row[field(name)] = QVariant();
        return rows;
    }
};

} // namespace

// The 325 reactions of GRI-Mech 3.0 through the clipboard and Edit > Paste into an empty reaction
// database over the GRI-Mech THERMO database: 325 rows, all valid, numbered and ordered as the file
// gives them, every number equal to the file's as a double; the rows are the view, selected, and
// Undo Paste is offered.
TEST_F(ReactionPasteWindowTest, GriMechReactionsArePastedWithTheFilesNumbersAndAllValid) {
    const QString path = reactionDatabase("gri30.mdb", {});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    Prompt::Script::reset();
    paste(window, griReactionsText());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(errorFile()));

    const QList<GriFileReaction> file = griFileReactions();
    const QList<QVariantList> stored = rows(path);
    ASSERT_EQ(file.size(), GriReactionCount);
    ASSERT_EQ(stored.size(), GriReactionCount);
    int lows = 0, troes = 0, thirdBodies = 0, duplicates = 0, irreversible = 0;
    for (int r = 0; r < GriReactionCount; ++r) {
        const QVariantList &row = stored[r];
        const GriFileReaction &f = file[r];
        SCOPED_TRACE("reaction " + std::to_string(r + 1) + " " +
                     row[field("Reaction")].toString().toStdString());
        EXPECT_EQ(row[field("Num")].toInt(), r + 1);
        EXPECT_EQ(row[field("SelT")].toInt(), r + 1);
        EXPECT_EQ(row[field("UPaste")].toInt(), 1);
        EXPECT_EQ(row[field("Info")].toInt(), 0);
        EXPECT_EQ(row[field("Enabled")].toInt(), -1);
        EXPECT_TRUE(row[field("Reaction")].toString().contains(" <=> "));
        EXPECT_EQ(row[field("A")].toDouble(), f.A);
        EXPECT_EQ(row[field("n")].toDouble(), f.n);
        EXPECT_EQ(row[field("E")].toDouble(), f.E);
        if (!f.low.isEmpty()) {
            ++lows;
            ASSERT_EQ(f.low.size(), 3);
            EXPECT_EQ(row[field("AL")].toDouble(), f.low[0]);
            EXPECT_EQ(row[field("nL")].toDouble(), f.low[1]);
            EXPECT_EQ(row[field("EL")].toDouble(), f.low[2]);
            EXPECT_EQ(row[field("Type")].toString(), f.troe.isEmpty() ? "Low" : "Low Troe");
        } else {
            EXPECT_TRUE(row[field("AL")].isNull());
            // "=>" is irreversible.
            if (f.equation.contains("=>") && !f.equation.contains("<=>")) {
                ++irreversible;
                EXPECT_EQ(row[field("Type")].toString(), "Irrev");
            } else {
                EXPECT_TRUE(row[field("Type")].isNull());
            }
        }
        if (!f.troe.isEmpty())
            ++troes;
        for (int k = 0; k < 5; ++k) {
            const QVariant value = row[field("Ta") + k];
            if (k < f.troe.size()) {
                EXPECT_EQ(value.toDouble(), f.troe[k]) << k;
            } else {
                EXPECT_TRUE(value.isNull()) << k;
            }
        }
        thirdBodies += f.thirdBodies.isEmpty() ? 0 : 1;
        for (int k = 0; k < 10; ++k) {
            const QVariant name = row[field("S1") + 2 * k], value = row[field("E1") + 2 * k];
            if (k < f.thirdBodies.size()) {
                EXPECT_EQ(name.toString(), f.thirdBodies[k].first);
                EXPECT_EQ(value.toDouble(), f.thirdBodies[k].second);
            } else {
                EXPECT_TRUE(name.isNull() && value.isNull()) << k;
            }
        }
        duplicates += f.duplicate ? 1 : 0;
        EXPECT_EQ(row[field("Comment")].toString(), f.duplicate ? "Duplicate " : "");
    }
    // The file holds every kind the table was checked for.
    EXPECT_EQ(lows, 29);
    EXPECT_EQ(troes, 26);
    EXPECT_GT(thirdBodies, 30);
    EXPECT_EQ(duplicates, 6);
    EXPECT_EQ(irreversible, 16);

    // What the window shows: the pasted rows, all selected from the first, which is current.
    EXPECT_EQ(window->GridEX1->rowCount(), GriReactionCount);
    EXPECT_EQ(window->GridEX1->currentRow(), 1);
    EXPECT_EQ(selected(window).size(), GriReactionCount);
    EXPECT_EQ(window->Text2->text(), "325 reactions");
    EXPECT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    EXPECT_TRUE(window->RDB_SAVEBL());
    // A text of more than 10000 characters says so in the status area.
    EXPECT_TRUE(main->statusSlot(2)->text().startsWith("Pasting reactions (28.") &&
                main->statusSlot(2)->text().endsWith("KB)"))
        << main->statusSlot(2)->text().toStdString();
}

// New rows go after the current row of the view: with row 5 of 10 current, three reactions pasted
// with the toolbar's Paste become rows 6, 7, 8 and the old rows 6..10 become 9..13. Over a view that
// shows only some rows (the invalid ones), the pasted rows join that view and the rows outside it
// stay out of it.
TEST_F(ReactionPasteWindowTest, NewRowsFollowTheCurrentRowOfTheView) {
    QList<StoredReaction> ten;
    for (int i = 0; i < 10; ++i)
        ten.append({{"O", "H2"}, {"H", "OH"}, {{"Reference", QStringLiteral("old %1").arg(i + 1)}}});
    const QString path = reactionDatabase("ten.mdb", ten);
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    window->GridEX1->setCurrentRow(5);
    setClipboard("H+O2<=>O+OH 3.547E15 -0.406 16599 ! new 1\n"
                 "O+H2<=>H+OH 3.87E4 2.7 6260 ! new 2\n"
                 "H+O2+M<=>HO2+M 2.8E18 -0.86 0 ! new 3\nH2O/12/\n");
    toolbarButton("PASRE_RDB")->trigger();
    settle(window);

    QStringList references, selTs, pasted;
    for (const QVariantList &row : rows(path)) {
        references << row[field("Reference")].toString();
        selTs << row[field("SelT")].toString();
        pasted << row[field("UPaste")].toString();
    }
    EXPECT_EQ(references, QStringList({"old 1", "old 2", "old 3", "old 4", "old 5", "new 1", "new 2", "new 3",
                                       "old 6", "old 7", "old 8", "old 9", "old 10"}));
    EXPECT_EQ(selTs, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(pasted, QStringList({"0", "0", "0", "0", "0", "1", "1", "1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(column(window, "Reference"), references);
    EXPECT_EQ(window->GridEX1->currentRow(), 6);
    EXPECT_EQ(selected(window), QList<int>({6, 7, 8}));
    EXPECT_EQ(column(window, "S1").mid(5, 3), QStringList({"<null>", "<null>", "H2O"}));

    // A view of the invalid rows: its two rows and the pasted one; the others stay out of it.
    const QString mixed = mixedDatabase();
    RDB *other = open(mixed);
    ASSERT_NE(other, nullptr);
    other->IncoirrectShow();
    settle(other);
    ASSERT_EQ(other->GridEX1->rowCount(), 2);
    other->GridEX1->setCurrentRow(1);
    paste(other, "O+HO2<=>OH+O2 2.0E13 0 0 ! pasted\n", "POPRDBPaste");
    EXPECT_EQ(column(other, "R1"), QStringList({"O", "O", "HCO+"}));
    EXPECT_EQ(column(other, "Reference"), QStringList({"<null>", "pasted", "<null>"}));
    QStringList mixedSelT;
    for (const QVariantList &row : rows(mixed))
        mixedSelT << row[field("SelT")].toString();
    EXPECT_EQ(mixedSelT, QStringList({"0", "1", "2", "0", "4", "0"}));
}

// Paste Special: a small mechanism written with each E unit of the dialog, with A per mole and per
// molecule (cm-sec), is stored with the same A and E as the plain paste of its mol-cm-sec, cal/mol
// text, to 1e-12 relative: fall-off with (+M) and (+AR), a third body M, REV and coefficients. Each
// opening of the dialog starts at mol-cm-sec and cal/mol; the coefficient choice stays for later
// plain pastes.
TEST_F(ReactionPasteWindowTest, PasteSpecialConvertsEveryUnitToMolCmSecAndCalories) {
    // Each reaction with the order of A, of the LOW line's A and of the REV line's A.
    struct Line {
        QString format; // %1 A, %2 E, %3 second A, %4 second E
        double A, E, A2 = 0, E2 = 0;
        int order, order2 = 0;
    };
    const QList<Line> mechanism = {
        {"H+O2(+M)<=>HO2(+M) %1 0.44 %2\nLOW/%3 -1.72 %4/\nTROE/0.5 1E-30 1E30/\nH2/2.0/ H2O/14.0/", 4.65e12,
         524.8, 6.366e20, 1024.8, 1, 2},
        {"H+O2(+AR)<=>HO2(+AR) %1 0.44 %2\nLOW/%3 -1.5 %4/", 4.65e12, 300.0, 9.04e19, 490.4, 1, 2},
        {"2O+M<=>O2+M %1 -1.0 %2\nH2/2.4/ H2O/15.4/ AR/0.83/", 1.2e17, 150.0, 0, 0, 2},
        {"H2+O2<=>2OH %1 0 %2\nREV/%3 0.3 %4/", 1.7e13, 47780.0, 1.2e11, 4000.0, 1, 1},
        {"H2O2<=>OH+OH %1 0 %2", 3.0e14, 48460.0, 0, 0, 0},
        {"2CH3(+M)<=>C2H6(+M) %1 -0.97 %2\nLOW/%3 -9.67 %4/\nTROE/0.5325 151 1038 4970/", 2.12e16, 620.0,
         1.77e50, 6220.0, 1, 2},
    };
    const double na = Globals::AvogadroNumber, rCal = Globals::RGasCal, rJ = Globals::RGasJ;
    const QList<std::pair<QString, double>> eUnits = {
        {"cal/mol", 1.0},     {"kcal/mol", 1000.0},
        {"J/mol", rCal / rJ}, {"kJ/mol", 1000.0 * rCal / rJ},
        {"K", rCal},          {"eV", 1.602176634E-19 * na * rCal / rJ}};
    const auto text = [&](double eFactor, bool perMolecule) {
        const auto g = [](double v) { return QString::number(v, 'g', 17); };
        QString all;
        for (const Line &l : mechanism) {
            QString block =
                l.format.arg(g(l.A / (perMolecule ? std::pow(na, l.order) : 1.0)), g(l.E / eFactor));
            if (l.A2 != 0)
                block = block.arg(g(l.A2 / (perMolecule ? std::pow(na, l.order2) : 1.0)), g(l.E2 / eFactor));
            all += block + "\n";
        }
        return all;
    };

    const QString path = reactionDatabase("units.mdb", {});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    paste(window, text(1.0, false));
    const QList<QVariantList> reference = rows(path);
    ASSERT_EQ(reference.size(), mechanism.size());
    EXPECT_EQ(reference[2][field("R2")], "O");
    EXPECT_EQ(reference[4][field("P2")], "OH");
    EXPECT_EQ(reference[5][field("R2")], "CH3");

    QStringList dialogUnits;
    for (bool perMolecule : {false, true}) {
        for (const auto &[unit, factor] : eUnits) {
            SCOPED_TRACE((unit + (perMolecule ? " per molecule" : " per mole")).toStdString());
            window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
            setClipboard(text(factor, perMolecule));
            Prompt::Script::modal([&, unit = unit, perMolecule = perMolecule](QDialog *d) {
                EXPECT_EQ(d->windowTitle(), "Reactions Paste Special");
                auto *aUnits = d->findChild<QComboBox *>("Combo1");
                auto *eUnitsBox = d->findChild<QComboBox *>("Combo2");
                dialogUnits << aUnits->currentText() + " " + eUnitsBox->currentText();
                aUnits->setCurrentIndex(perMolecule ? 1 : 0);
                eUnitsBox->setCurrentText(unit);
                d->findChild<QPushButton *>("Command1")->click();
            });
            window->item("PASTSSPPecial")->trigger();
            settle(window);
            const QList<QVariantList> all = rows(path);
            ASSERT_EQ(all.size() % mechanism.size(), 0);
            const QList<QVariantList> got = all.mid(all.size() - mechanism.size());
            for (int r = 0; r < mechanism.size(); ++r) {
                for (const char *name : {"A", "E", "AL", "EL"}) {
                    const QVariant want = reference[r][field(name)], have = got[r][field(name)];
                    ASSERT_EQ(want.isNull(), have.isNull()) << r << name;
                    if (want.isNull())
                        continue;
                    const double a = want.toDouble(), b = have.toDouble();
                    EXPECT_LE(std::abs(a - b), 1e-12 * std::max(std::abs(a), std::abs(b))) << r << name;
                }
                for (const char *name : {"R1", "R2", "R3", "P1", "P2", "P3", "n", "nL", "Type", "Ta", "Tb",
                                         "Tc", "Td", "S1", "E1", "Info"})
                    EXPECT_EQ(got[r][field(name)].toString(), reference[r][field(name)].toString())
                        << r << name;
            }
        }
    }
    EXPECT_EQ(dialogUnits, QStringList(12, "mol-cm-sec cal/mol"));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

    // The coefficient choice of the dialog stays for the plain pastes that follow; its units do not.
    window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
    setClipboard("2O+M<=>O2+M 1.2E17 -1.0 1\n");
    Prompt::Script::modal([](QDialog *d) {
        d->findChild<QComboBox *>("Combo2")->setCurrentText("kJ/mol");
        d->findChild<QCheckBox *>("Check1")->setChecked(false);
        d->findChild<QPushButton *>("Command1")->click();
    });
    window->item("PASTSSPPecial")->trigger();
    settle(window);
    window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
    paste(window, "2O+M<=>O2+M 1.2E17 -1.0 1\n");
    const QList<QVariantList> last = rows(path).mid(rows(path).size() - 2);
    EXPECT_EQ(last[0][field("R1")], "2O");
    EXPECT_EQ(last[0][field("E")].toDouble(), 1000 * rCal / rJ);
    EXPECT_EQ(last[0][field("Info")].toInt(), -1);
    EXPECT_EQ(last[1][field("R1")], "2O");
    EXPECT_EQ(last[1][field("E")].toDouble(), 1.0);

    // A REACTIONS line with units sets those of its own block alone: the plain REACTIONS block after
    // it is read in the dialog's units again.
    window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
    setClipboard("REACTIONS KCAL/MOLE\nH2+O2<=>OH+OH 1.7E13 0 2\nEND\nREACTIONS\nO+H2<=>H+OH 3.87E4 2.7 3\nEND\n");
    Prompt::Script::modal([](QDialog *d) {
        d->findChild<QComboBox *>("Combo2")->setCurrentText("kJ/mol");
        d->findChild<QPushButton *>("Command1")->click();
    });
    window->item("PASTSSPPecial")->trigger();
    settle(window);
    const QList<QVariantList> blocks = rows(path).mid(rows(path).size() - 2);
    EXPECT_EQ(blocks[0][field("E")].toDouble(), 2000.0);
    EXPECT_EQ(blocks[1][field("R1")], "O");
    EXPECT_EQ(blocks[1][field("E")].toDouble(), 3 * 1000 * rCal / rJ);
}

// Each faulty block is asked about with its message, its lines and the question; the good blocks
// around it are stored; the error file lists every faulty block and opens when the user says so.
TEST_F(ReactionPasteWindowTest, FaultyBlocksAreAskedAboutAndReportedAndTheOthersStored) {
    struct Faulty {
        const char *what;
        QString block;
        QString message;
    };
    const QList<Faulty> faulty = {
        {"(+M) without LOW", "H+O2(+M)<=>HO2(+M) 4.65E12 0.44 0\n",
         "The pressure dependent reaction must contain a line with the LOW keyword."},
        {"LOW on a plain reaction", "H+O2<=>HO2 1E13 0 0\nLOW/1E16 0 0/\n",
         "Reaction of this type must not contain line with the LOW keyword."},
        {"LOW with REV", "H+O2(+M)<=>HO2(+M) 4.65E12 0.44 0\nLOW/1E16 0 0/\nREV/1E13 0 0/\n",
         "The keywords LOW and REV cannot be specified in one and the same reaction."},
        {"eleven third bodies",
         "H+O2+M<=>HO2+M 2.8E18 -0.86 0\nH2/2/ O2/2/ H2O/2/ CO/2/ CO2/2/ CH4/2/\nC2H6/2/ AR/2/ N2/2/ HE/2/ "
         "OH/2/\n",
         "The reaction names 11 third bodies with an efficiency other than 1; the reaction table holds ten."},
        {"four reactants", "H+H+H+H<=>H2+H2 1E13 0 0\n",
         "The number of reactants exceeds the maximum allowable value (3)."},
        {"seven products", "C2H6<=>C+C+H+H+H+H+H 1E13 0 0\n",
         "The number of products exceeds the maximum allowable value (6)."},
        {"a letter in A", "O+H2<=>H+OH 3.87Q4 2.7 6260\n", "Arrhenius coefficients, numbers are required."},
        {"two REV lines", "H2+O2<=>OH+OH 1.7E13 0 47780\nREV/1E11 0 0/\nREV/1E11 0 0/\n",
         "The number of lines with the keyword REV more than one."},
        {"PLOG", "H+CH3<=>CH4 1E13 0 0\nPLOG / 0.1 1E13 0 0 /\n",
         "The keyword PLOG is not supported: the reaction table has no place for its data."},
        {"a name of 17 characters", "ABCDEFGHIJKLMNOPQ+H<=>C2H5 1E13 0 0\n",
         "The species name 'ABCDEFGHIJKLMNOPQ' is longer than 16 characters. A species name can have at "
         "most 16 characters."},
    };
    QString text;
    QStringList goodReferences;
    for (int i = 0; i <= faulty.size(); ++i) {
        goodReferences << QStringLiteral("good %1").arg(i);
        text += QStringLiteral("O+HO2<=>OH+O2 2.0E13 0 %1 ! good %1\n").arg(i);
        if (i < faulty.size())
            text += faulty[i].block;
    }
    const QString path = reactionDatabase("faults.mdb", {{{"O", "H2"}, {"H", "OH"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    QList<QuestionSeen> seen;
    for (int i = 0; i < faulty.size(); ++i)
        answerQuestion("Command1", &seen);
    Prompt::Script::answer(Prompt::Yes);
    paste(window, text);

    ASSERT_EQ(seen.size(), faulty.size());
    for (int i = 0; i < faulty.size(); ++i) {
        SCOPED_TRACE(faulty[i].what);
        EXPECT_EQ(seen[i].message, faulty[i].message);
        EXPECT_EQ(seen[i].lines, QString(faulty[i].block).replace("\n", "\r\n"));
        EXPECT_EQ(seen[i].question, QuestionText);
    }
    const QList<QVariantList> stored = rows(path);
    ASSERT_EQ(stored.size(), 1 + goodReferences.size());
    QStringList references;
    for (const QVariantList &row : stored.mid(1))
        references << row[field("Reference")].toString();
    EXPECT_EQ(references, goodReferences);

    ASSERT_EQ(Prompt::Script::shown().last().kind, "msgbox");
    EXPECT_EQ(Prompt::Script::shown().last().title, PasteTitle);
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Information);
    EXPECT_EQ(Prompt::Script::texts().last(),
              "Errors have been found in 10 reactions. The error messages have "
              "been written in file\r\n'" +
                  errorFile() + "'.\r\n\r\nOpen the file?");
    QString reports;
    for (const Faulty &f : faulty)
        reports += f.message + "\r\n" + QString(f.block).replace("\n", "\r\n") + "\r\n";
    const QString written = QString::fromUtf8(TempProgram::readAll(errorFile()));
    EXPECT_TRUE(written.startsWith("QUORVEL Reactions   "));
    EXPECT_EQ(written.section("\r\n", 1), "\r\n" + reports + "\r\n");

    // "Yes" to "Open the file?": the file opens in a text window a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        for (RES_ShowFile *text : textWindows())
            if (text->windowTitle() == "ErrorMsg.txt")
                return true;
        return false;
    }));
}

// "Cancel" at a faulty block enters nothing, writes no file and leaves the marks of the last paste;
// "No" enters what was read before it, reports the block and reads no further. With "Do not show
// this window again" the answer stands for the blocks and pastes that follow, and the summary says
// where the reading stopped.
TEST_F(ReactionPasteWindowTest, CancelChangesNothingAndNoStopsTheReading) {
    const QString path =
        reactionDatabase("answers.mdb", {{{"O", "H2"}, {"H", "OH"}}, {{"H", "O2"}, {"O", "OH"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    paste(window, "O+HO2<=>OH+O2 2.0E13 0 0\n");
    const QList<QVariantList> before = rows(path);
    ASSERT_EQ(before.size(), 3);
    const int shown = window->GridEX1->rowCount();
    const QString good = "H2O2+H<=>HO2+H2 1.21E7 2 5200\n", bad = "H+O2(+M)<=>HO2(+M) 1 0 0\n";

    QList<QuestionSeen> seen;
    Prompt::Script::reset();
    answerQuestion("Command3", &seen);
    paste(window, good + bad + good);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(errorFile()));
    expectSameRows(rows(path), before);
    EXPECT_EQ(window->GridEX1->rowCount(), shown);
    EXPECT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());

    // "No", and the window not to be shown again.
    answerQuestion("Command2", nullptr, true);
    paste(window, good + bad + good + bad);
    QList<QVariantList> after = rows(path);
    ASSERT_EQ(after.size(), 4);
    // After the row of the last paste, which was current.
    EXPECT_EQ(after[2][field("R1")], "H2O2");
    EXPECT_EQ(after[2][field("UPaste")], 1);
    EXPECT_EQ(Prompt::Script::texts().last(),
              "Errors have been found in 1 reaction. The error messages have been written in file\r\n'" +
                  errorFile() + "'.\r\n\r\nOpen the file?");
    EXPECT_EQ(QString::fromUtf8(TempProgram::readAll(errorFile())).section("\r\n", 1),
              "\r\n" + ReactionTextReader::NeedsLowMessage + "\r\nH+O2(+M)<=>HO2(+M) 1 0 0\r\n\r\n\r\n");

    // The remembered "No" stops the next paste at its first faulty block without a question.
    Prompt::Script::reset();
    paste(window, bad + good);
    EXPECT_EQ(rows(path).size(), 4);
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList{"Errors have been found in 1 reaction. The input was stopped at reaction 1 of 2. The "
                    "error messages have been written in file\r\n'" +
                    errorFile() + "'.\r\n\r\nOpen the file?"});
    EXPECT_EQ(Prompt::Script::shown().size(), 1);
}

// Texts without reaction data are refused with the paste's messages, and the table stays as it was.
TEST_F(ReactionPasteWindowTest, TextsWithoutReactionDataAreRefused) {
    const QString path = reactionDatabase("refused.mdb", {{{"O", "H2"}, {"H", "OH"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    const QString longLine = "LOW / 1.0E16 0.0 0.0 / and a long tail of words without an equals sign....";
    ASSERT_GT(longLine.size(), 58);
    struct Case {
        QString text;
        QString message;
    };
    const QList<Case> cases = {
        {"", NotFound},
        {" x \n", NotFound},
        {"! only a comment\nEND\n\n", NotFound},
        {"LOW / 1E16 0 0 /\nH+O2=HO2 1 0 0\n",
         "In the clipboard, reaction data aren't identified, the symbol '=' not found in the first line. The "
         "input is terminated.\r\n\r\n'LOW / 1E16 0 0 /'"},
        {longLine + "\n",
         "In the clipboard, reaction data aren't identified, the symbol '=' not found in the first line. The "
         "input is terminated.\r\n\r\n'" +
             longLine.left(60) + "...'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Prompt::Script::reset();
        paste(window, c.text);
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        EXPECT_EQ(Prompt::Script::shown()[0].text, c.message);
        EXPECT_EQ(Prompt::Script::shown()[0].title, PasteTitle);
        EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
        expectSameRows(rows(path), before);
        EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    }
}

// Undo Paste takes back exactly the rows of the last paste and is offered no more; each reaction
// window keeps its own Undo Paste state across activations.
TEST_F(ReactionPasteWindowTest, UndoPasteRemovesThePastedRows) {
    const QString path = reactionDatabase(
        "undo.mdb", {{{"O", "H2"}, {"H", "OH"}}, {{"H", "O2"}, {"O", "OH"}}, {{"OH", "H2"}, {"H", "H2O"}}});
    const QString otherPath = reactionDatabase("other.mdb", {{{"O", "H2"}, {"H", "OH"}}});
    RDB *other = open(otherPath);
    ASSERT_NE(other, nullptr);
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    window->GridEX1->setCurrentRow(2);
    paste(window, "O+HO2<=>OH+O2 2.0E13 0 0\nH+HO2<=>O2+H2 4.48E13 0 1068\n");
    ASSERT_EQ(rows(path).size(), 5);
    ASSERT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());

    other->bringForward();
    settle(other);
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    window->bringForward();
    settle(window);
    EXPECT_TRUE(toolbarButton("RDB_UNDOPSR")->isEnabled());

    toolbarButton("RDB_UNDOPSR")->trigger();
    settle(window);
    expectSameRows(withoutMarks(rows(path)), withoutMarks(before));
    EXPECT_EQ(column(window, "R1"), QStringList({"O", "H", "OH"}));
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    EXPECT_TRUE(window->RDB_SAVEBL());
    EXPECT_EQ(window->Text2->text(), "3 reactions");
}

// Text written as published mechanisms write it, through Edit > Paste into a window whose THERMO
// table holds a species named with leading digits: the heading's units, the irreversible arrow,
// signed numbers, an ion, a coefficient apart, the digit name and efficiencies on a DUPLICATE line
// are stored as CHEMKIN reads them; a copy of the irreversible row pastes back irreversible.
TEST_F(ReactionPasteWindowTest, PublishedReactionTextIsStoredAsChemkinReadsIt) {
    {
        // 2-C2H4: the record of C2H4 under a name that begins with digits.
        const QString text = QString::fromLatin1(
            TempProgram::readAll(TempProgram::publishedData(QStringLiteral("gri30/thermo30.dat"))));
        QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        QString record;
        for (qsizetype i = 0; i + 3 < lines.size() && record.isEmpty(); ++i)
            if (lines[i].startsWith(QStringLiteral("C2H4 ")) && lines[i].size() >= 80) {
                QStringList four = lines.mid(i, 4);
                four[0].replace(0, 6, QStringLiteral("2-C2H4"));
                record = four.join(QLatin1Char('\n'));
            }
        ASSERT_FALSE(record.isEmpty());
        Connection db(thermo);
        const Recordset view = db.query(QStringLiteral("SELECT * FROM [Trm] ORDER BY Num;"));
        ThermoPasteLoader::Target target;
        target.thermoPath = thermo;
        for (int r = 0; r < view.recordCount(); ++r)
            target.viewBookmarks.append(view.bookmarkAt(r));
        target.CurrentRow = target.CurrentNum = view.recordCount();
        ThermoPaste::Options options;
        options.Quiet = true;
        ASSERT_EQ(ThermoPaste::paste(record, target, options).PastedCount, 1);
    }
    const QString path = reactionDatabase("published.mdb", {});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    paste(window, "REACTIONS  KJOULES/MOLE\n"
                  "CH2+O2=>OH+H+CO 5.0E12 0 6.276\n"
                  "2 O + M <=> O2 + M 1.2E17 -1 0\n"
                  "2-C2H4+H<=>C2H5 1E13 0 0\n"
                  "H2+M<=>H+H+M +4.577E+019 -1.4E+000 +1.044E+002\n"
                  "DUPLICATE H2O/12/ AR/0.5/\n"
                  "H2+M<=>H+H+M 1E17 0 0\n"
                  "DUPLICATE\n"
                  "HCO+ + H2O <=> H3O+ + CO 1.5E15 -0.09 0\n");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    const QList<QVariantList> stored = rows(path);
    ASSERT_EQ(stored.size(), 6);
    const double kJ = 1000 * Globals::RGasCal / Globals::RGasJ;
    EXPECT_EQ(stored[0][field("Type")], "Irrev");
    EXPECT_EQ(stored[0][field("E")].toDouble(), 6.276 * kJ);
    EXPECT_EQ(stored[0][field("Info")].toInt(), 0);
    EXPECT_EQ(QStringList({stored[1][field("R1")].toString(), stored[1][field("R2")].toString(),
                           stored[1][field("R3")].toString()}),
              QStringList({"O", "O", "M"}));
    EXPECT_EQ(stored[1][field("Info")].toInt(), 0);
    EXPECT_EQ(stored[2][field("R1")], "2-C2H4");
    EXPECT_EQ(stored[2][field("Info")].toInt(), 0);
    EXPECT_EQ(stored[3][field("A")].toDouble(), 4.577e19);
    EXPECT_EQ(stored[3][field("n")].toDouble(), -1.4);
    EXPECT_EQ(stored[3][field("E")].toDouble(), 104.4 * kJ);
    EXPECT_EQ(stored[3][field("S1")], "H2O");
    EXPECT_EQ(stored[3][field("E1")].toDouble(), 12.0);
    EXPECT_EQ(stored[3][field("S2")], "AR");
    EXPECT_EQ(stored[3][field("Comment")], "Duplicate ");
    EXPECT_EQ(stored[5][field("R1")], "HCO+");
    EXPECT_EQ(stored[5][field("P1")], "H3O+");

    // The irreversible row copied and pasted back stays irreversible.
    window->GridEX1->setCurrentRow(1);
    window->item("RDBPOPCopy")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("CH2 + O2 => OH + H + CO")) << copied.toStdString();
    window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
    paste(window, copied);
    const QList<QVariantList> after = rows(path);
    ASSERT_EQ(after.size(), 7);
    EXPECT_EQ(after[6][field("Type")], "Irrev");
    for (const char *name : {"R1", "R2", "P1", "P2", "P3", "A", "n", "E", "Reaction", "Info"})
        EXPECT_EQ(after[6][field(name)], stored[0][field(name)]) << name;
    // The input window shows the pasted copy with its Irreversible box set.
    window->GridEX1->setCurrentRow(7);
    window->item("INPUTFORMREAC")->trigger();
    RDB_InputForm *form = RDB_InputForm::instance();
    ASSERT_NE(form, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->Check2->isChecked());
    EXPECT_FALSE(form->Check3->isChecked());
    RDB_InputForm::unload();
    Globals::RDB_InputOpen = false;
}

// A comment copied from the grid and pasted back is stored as it was, its blanks too, and its first
// word alone decides the DUPLICATE line of the copy: DUP or DUPLICATE followed by a blank, a digit,
// a mark or nothing marks it; a longer word does not.
TEST_F(ReactionPasteWindowTest, CommentsComeBackThroughCopyAndPaste) {
    struct Case {
        const char *comment;
        bool duplicate;
    };
    const Case cases[] = {
        {"Duplicate ", true},          {"Dup1", true},
        {"dup2 pair", true},           {"DUP.", true},
        {"Duplex flow reactor", false}, {"Duplicated entry", false},
        {"  a note with blanks ", false},
    };
    QList<StoredReaction> stored;
    for (const Case &c : cases)
        stored.append({{"O", "H2"}, {"H", "OH"}, {{"Comment", QString::fromLatin1(c.comment)}}});
    const QString path = reactionDatabase("comments.mdb", stored);
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        const Case &c = cases[r];
        SCOPED_TRACE(c.comment);
        window->GridEX1->setCurrentRow(r + 1);
        window->item("RDBPOPCopy")->trigger();
        const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
        EXPECT_EQ(lines.contains("    DUPLICATE"), c.duplicate) << lines.join("|").toStdString();
        EXPECT_EQ(lines.value(lines.size() - 2), "! " + QString::fromLatin1(c.comment));
        window->GridEX1->setCurrentRow(window->GridEX1->rowCount());
        paste(window, QGuiApplication::clipboard()->text());
        const QList<QVariantList> after = rows(path);
        ASSERT_EQ(after.size(), qsizetype(std::size(cases)) + r + 1);
        EXPECT_EQ(after.last()[field("Comment")].toString(), QString::fromLatin1(c.comment));
        EXPECT_EQ(after.last()[field("Info")].toInt(), 0);
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// The paste opens its error file afresh by closing the window that shows it; a user's own file of the
// same name in another folder, with typed text, is another file and stays open as it was.
TEST_F(ReactionPasteWindowTest, AFaultyPasteClosesOnlyTheWindowOfItsOwnErrorFile) {
    const QString path = reactionDatabase("own.mdb", {{{"O", "H2"}, {"H", "OH"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QString userFile = program->file("notes/ErrorMsg.txt");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFile).path()));
    TempProgram::writeAll(userFile, "my own list\r\n");
    main->openDocument(userFile);
    QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    QPointer<RES_ShowFile> users = texts[0];
    users->RichTextBox1->moveCursor(QTextCursor::End);
    users->RichTextBox1->insertPlainText("typed, not saved");
    users->ResMustSave = true;

    const QString faulty = "O+HO2<=>OH+O2 2.0E13 0 0\nH+O2(+M)<=>HO2(+M) 1 0 0\n";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Prompt::Script::reset();
        answerQuestion("Command1");
        Prompt::Script::answer(Prompt::Yes);
        paste(window, faulty);
        // The paste's own file opens once, the earlier window of it giving way.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            int own = 0;
            for (RES_ShowFile *text : textWindows())
                own += text->ResPath == errorFile();
            return own == 1;
        }));
        QTest::qWait(50);
        int own = 0;
        for (RES_ShowFile *text : textWindows())
            own += text->ResPath == errorFile();
        EXPECT_EQ(own, 1);
        ASSERT_FALSE(users.isNull());
        EXPECT_TRUE(users->ResMustSave);
        EXPECT_TRUE(users->RichTextBox1->toPlainText().endsWith("typed, not saved"));
        EXPECT_EQ(TempProgram::readAll(userFile), "my own list\r\n");
    }
    users->ResMustSave = false;
}

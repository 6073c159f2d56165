// File > "Reaction Mechanism in CHEMKIN Format" of the reaction window: the layout dialog, the
// document of the current view in a text window, and the document read back by the program's own
// readers.

#include "ReactionWindowFixture.h"

#include "common/text/LineEnds.h"
#include "common/text/Masks.h"
#include "reactions/ReactionFilter.h"
#include "reactions/window/RDB_SelSp.h"
#include "search/ReactionDialogs.h"
#include "support/GriReactions.h"
#include "textio/CoefficientFormat.h"
#include "textio/RDB_TextRDB.h"
#include "textio/ReactionTextReader.h"
#include "thermo/ThermoDatabase.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <cmath>

namespace {

struct Layout {
    const char *name;
    bool thermo = true;
    bool thermoComments = false;
    bool reference = true;
    bool comments = false;
    bool noAngleBrackets = false;
    bool noBlanks = false;
    bool atColumn = true;
};

void setBox(QCheckBox *box, bool on) {
    if (box->isChecked() != on)
        box->click();
}

// The value as a mask prints it, read back.
double printed(double value, const QString &mask) { return Masks::toDouble(Masks::format(value, mask)); }
double printedCoefficient(double value) { return Masks::toDouble(CoefficientFormat::format(value)); }

// A number read back from the document agrees with the stored one to the digits its field prints:
// it is off by no more than the field's mask rounds it (nothing when the field prints it whole).
bool toPrintedDigits(double read, double stored, double maskPrinted) {
    return std::fabs(read - stored) <= std::fabs(maskPrinted - stored) * (1 + 1e-12);
}

// Rows read back from a document agree with the stored rows field by field: species slots, type,
// third bodies, reference and comment as the layout writes them, numbers to the printed digits.
void expectSameReactions(const QList<QVariantList> &read, const QList<QVariantList> &stored,
                         const Layout &layout) {
    ASSERT_EQ(read.size(), stored.size());
    int mismatches = 0;
    for (int i = 0; i < stored.size() && mismatches < 10; ++i) {
        const QVariantList &got = read[i];
        const QVariantList &row = stored[i];
        auto report = [&](const char *field, const QVariant &value, const QVariant &expected) {
            ++mismatches;
            ADD_FAILURE() << "reaction " << i + 1 << " " << field << ": read "
                          << value.toString().toStdString() << ", expected "
                          << expected.toString().toStdString();
        };
        auto expect = [&](const char *field, const QVariant &expected) {
            const QVariant value = got[reactionColumn(field)];
            if (expected.isNull() ? !value.isNull() : value.toString() != expected.toString())
                report(field, value, expected);
        };
        auto number = [&](const char *field, auto print) {
            const QVariant expected = row[reactionColumn(field)];
            const QVariant value = got[reactionColumn(field)];
            if (expected.isNull() ? !value.isNull()
                                  : value.isNull() || !toPrintedDigits(value.toDouble(), expected.toDouble(),
                                                                       print(expected.toDouble())))
                report(field, value, expected);
        };
        for (const char *slot : {"R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6", "Type"})
            expect(slot, row[reactionColumn(slot)]);
        for (const char *field : {"A", "AL"})
            number(field, [](double v) { return printed(v, "0.00E+00"); });
        for (const char *field : {"E", "EL"})
            number(field, [](double v) { return printed(v, "0"); });
        for (const char *field : {"n", "nL", "Ta", "Tb", "Tc", "Td", "Te"})
            number(field, printedCoefficient);
        for (int k = 1; k <= 10; ++k) {
            const QByteArray s = "S" + QByteArray::number(k), e = "E" + QByteArray::number(k);
            expect(s.constData(), row[reactionColumn(s.constData())]);
            number(e.constData(), [](double v) { return printed(v, "0.##"); });
        }
        const QString reference = row[reactionColumn("Reference")].toString().trimmed();
        expect("Reference", layout.reference && !reference.isEmpty() ? QVariant(reference) : QVariant());
        // GRI-Mech comments are the duplicate marks: with comments the document writes each as
        // typed (trimmed) beside its DUPLICATE line; without, the DUPLICATE line gives the mark back.
        const QVariant comment = row[reactionColumn("Comment")];
        expect("Comment", layout.comments && !comment.isNull() ? QVariant(comment.toString().trimmed()) : comment);
    }
}

// The lines of a section: from the keyword line (not included) to its END (not included).
QStringList section(const QStringList &lines, const QString &keyword) {
    const auto start = std::find_if(lines.begin(), lines.end(), [&](const QString &l) {
        return l.split(' ', Qt::SkipEmptyParts).value(0) == keyword;
    });
    if (start == lines.end())
        return {};
    const auto end = std::find(start + 1, lines.end(), QStringLiteral("END"));
    return QStringList(start + 1, end);
}

// The keyword lines of the document in order: the sections and their END lines.
QStringList keywordLines(const QStringList &lines) {
    QStringList keywords;
    for (const QString &line : lines) {
        const QString word = line.split(' ', Qt::SkipEmptyParts).value(0);
        if (QStringList{"ELEMENTS", "SPECIES", "THERMO", "REACTIONS", "END"}.contains(word))
            keywords << word;
    }
    return keywords;
}

// The species names of thermo30.dat, in the order of the file.
QStringList gri30Names() {
    QStringList names;
    const QString text =
        QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat")));
    for (const QString &line : LineEnds::lines(text))
        if (line.size() >= 80 && line[79] == '1')
            names << line.left(18).trimmed();
    return names;
}

} // namespace

class MechanismDocumentTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        Globals::ChemkinThermoCreate = 1;
        Globals::ChemkinThermoComments = 0;
        Globals::ChemkinReacReference = 1;
        Globals::ChemkinReacComments = 0;
        Globals::ChemkinNoAngleBrackets = 0;
        Globals::ChemkinNoBlanks = 0;
        Globals::ChemkinCoefAtColumn = true;
    }
    void TearDown() override {
        for (RES_ShowFile *text : textWindows())
            text->ResMustSave = false;
        ReactionWindowFixture::TearDown();
    }

    // The menu command with the layout chosen in its dialog and "Create" pressed; the text of the
    // text window it opens (empty when none opened).
    QString document(RDB *window, const Layout &layout) {
        Prompt::Script::modal([layout](QDialog *d) {
            auto *dialog = qobject_cast<RDB_TextRDB *>(d);
            ASSERT_NE(dialog, nullptr);
            setBox(dialog->Check1, layout.thermo);
            if (layout.thermo)
                setBox(dialog->Check2, layout.thermoComments);
            setBox(dialog->Check4, layout.reference);
            setBox(dialog->Check3, layout.comments);
            setBox(dialog->Check5, layout.noAngleBrackets);
            setBox(dialog->Check6, layout.noBlanks);
            (layout.atColumn ? dialog->Option2 : dialog->Option1)->click();
            dialog->Command1->click();
        });
        // The menu is the active window's: a text window opened by the last document is in front.
        main->mdiArea()->setActiveSubWindow(window->subWindow());
        const qsizetype before = textWindows().size();
        window->item("RDB_TXTFORM")->trigger();
        if (textWindows().size() == before)
            return {};
        return textWindows().last()->RichTextBox1->toPlainText();
    }

    // The rows of a reaction database in Num order, every field.
    static QList<QVariantList> reactionRows(const QString &path) { return rows(path); }
};

TEST_F(MechanismDocumentTest, GriMechanismReadsBackToTheSameTablesInEveryLayout) {
    const QString path = griReactionsDatabase(*program, "gri.mdb");
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> stored = reactionRows(path);
    ASSERT_EQ(stored.size(), GriReactionCount);
    QStringList species = gri30Names();
    ASSERT_EQ(species.size(), 53);
    std::sort(species.begin(), species.end());
    int withReference = 0;
    for (const QVariantList &row : stored)
        withReference += row[reactionColumn("Reference")].toString().trimmed().isEmpty() ? 0 : 1;

    const Layout layouts[] = {
        {"Standard"},
        {"CommentsWithoutReferences", true, true, false, true},
        {"WithoutAngleBrackets", true, false, true, false, true},
        {"WithoutBlanks", true, false, true, false, false, true},
        {"CoefficientsAfterTheFormula", true, false, true, false, false, false, false},
        {"WithoutThermo", false},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        Prompt::Script::reset();
        const QString text = document(window, layout);
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        EXPECT_FALSE(QFile::exists(program->assist("QVRM04.TMP")));
        const QStringList lines = LineEnds::lines(text);
        ASSERT_GT(lines.size(), 400);

        // A complete CHEMKIN mechanism: the sections in order, each closed by END.
        EXPECT_EQ(keywordLines(lines),
                  layout.thermo ? QStringList({"ELEMENTS", "END", "SPECIES", "END", "THERMO", "END",
                                               "REACTIONS", "END"})
                                : QStringList({"ELEMENTS", "END", "SPECIES", "END", "REACTIONS", "END"}));
        EXPECT_EQ(lines.last(), "END");
        // The atomic weights with the digits the table holds.
        EXPECT_EQ(section(lines, "ELEMENTS"), QStringList({"O / 15.9994 /", "H / 1.00794 /", "C / 12.011 /",
                                                           "N / 14.0067 /", "AR / 39.948 /"}));
        EXPECT_TRUE(lines.contains("!Species 53"));
        const QStringList speciesLines = section(lines, "SPECIES");
        for (const QString &line : speciesLines)
            EXPECT_LE(line.size(), 80);
        EXPECT_EQ(speciesLines.join("  ").split("  "), species);
        EXPECT_TRUE(lines.contains("!Reactions 325;  A-units (mol-cm-sec)  E-units (cal/mol)"));
        EXPECT_EQ(lines.filter(QRegularExpression("^REACTIONS ")),
                  QStringList{"REACTIONS     MOLES         CAL/MOLE"});

        // THERMO: the default temperatures, then four numbered 80-column lines per species.
        const QStringList thermoLines = section(lines, "THERMO");
        if (layout.thermo) {
            ASSERT_EQ(thermoLines.size(), 1 + 4 * 53);
            EXPECT_EQ(thermoLines[0], "   200.000  1000.000  6000.000");
            for (int i = 1; i < thermoLines.size(); ++i) {
                ASSERT_EQ(thermoLines[i].size(), 80) << thermoLines[i].toStdString();
                EXPECT_EQ(thermoLines[i][79], QChar('1' + (i - 1) % 4));
            }
        } else {
            EXPECT_TRUE(thermoLines.isEmpty());
            EXPECT_FALSE(text.contains("!Thermodynamic DataBase: "));
        }

        // REACTIONS: every "/" of a detail line is paired, every reaction line follows the layout.
        const QStringList reactions = section(lines, "REACTIONS");
        int reactionLines = 0, referenced = 0, irreversible = 0;
        for (const QString &line : reactions) {
            if (line.startsWith(' ')) {
                EXPECT_EQ(line.count('/') % 2, 0) << line.toStdString();
                continue;
            }
            if (line.startsWith('!'))
                continue;
            ++reactionLines;
            const qsizetype arrow = line.indexOf('=');
            ASSERT_GT(arrow, 0) << line.toStdString();
            // An irreversible reaction keeps "=>" in every layout.
            if (line.contains("=>") && !line.contains("<=>")) {
                ++irreversible;
            } else {
                EXPECT_EQ(line.contains("<=>"), !layout.noAngleBrackets) << line.toStdString();
            }
            const QString equation = line.left(line.indexOf("  "));
            EXPECT_EQ(equation.contains(' '), !layout.noBlanks) << line.toStdString();
            if (layout.atColumn && equation.size() <= 48) {
                EXPECT_EQ(line.left(50).trimmed(), equation)
                    << "an equation field of 50 columns: " << line.toStdString();
            }
            if (!layout.atColumn) {
                EXPECT_LT(line.indexOf(QRegularExpression("\\d\\.\\d+E[+-]\\d\\d")), equation.size() + 12)
                    << line.toStdString();
            }
            if (line.contains(" ! "))
                ++referenced;
        }
        EXPECT_EQ(reactionLines, GriReactionCount);
        EXPECT_EQ(irreversible, 16);
        EXPECT_EQ(referenced, layout.reference ? withReference : 0);

        // The REACTIONS section read by the reaction text reader gives the stored rows, field by
        // field, numbers to the digits the document prints.
        const ReactionTextReader::ClipText clip = ReactionTextReader::readText(reactions.join('\n'));
        ASSERT_EQ(clip.status, ReactionTextReader::ClipText::Status::Read);
        const std::vector<ReactionTextReader::Block> blocks = ReactionTextReader::parse(clip.lines, {});
        ASSERT_EQ(int(blocks.size()), GriReactionCount);
        QList<QVariantList> readRows;
        for (const ReactionTextReader::Block &block : blocks) {
            ASSERT_TRUE(block.error.isEmpty()) << block.reportText().toStdString();
            readRows << block.reaction.values();
        }
        expectSameReactions(readRows, stored, layout);

        // Pasted into an empty reaction database through the reaction window, the REACTIONS section
        // or the whole document, the same rows; the whole document is said to be one, once.
        const struct {
            const char *what;
            QString text;
            QStringList said;
        } pastes[] = {
            {"section", reactions.join("\r\n"), {}},
            {"document", text,
             {QString("The text is a whole mechanism: its %1 skipped and the reactions of its REACTIONS block "
                      "read.")
                  .arg(layout.thermo ? "ELEMENTS, SPECIES and THERMO blocks were" : "ELEMENTS and SPECIES blocks were")}},
        };
        for (const auto &p : pastes) {
            SCOPED_TRACE(p.what);
            Prompt::Script::reset();
            QGuiApplication::clipboard()->setText(p.text);
            const QString empty = reactionDatabase(QString("paste_%1_%2.mdb").arg(layout.name, p.what), {});
            RDB *pasteWindow = open(empty);
            ASSERT_NE(pasteWindow, nullptr);
            pasteWindow->item("RDB_PASTE")->trigger();
            settle(pasteWindow);
            EXPECT_EQ(Prompt::Script::texts(), p.said);
            const QList<QVariantList> pasted = rows(empty);
            ASSERT_EQ(pasted.size(), GriReactionCount);
            expectSameReactions(pasted, stored, layout);
            for (const QVariantList &row : pasted)
                EXPECT_EQ(row[reactionColumn("Info")].toInt(), 0);
            pasteWindow->MustSave = false;
            pasteWindow->unloadWindow();
        }

        // The THERMO section pasted into an empty database gives the species of the mechanism,
        // field by field, coefficients to the printed digits.
        if (!layout.thermo)
            continue;
        const QString copy = griElementsThermo(*program, QString("copy_%1.mdb").arg(layout.name));
        ThermoPasteLoader::Target target;
        target.thermoPath = copy;
        ThermoPaste::Options options;
        options.Quiet = true;
        ASSERT_EQ(ThermoPaste::paste(text, target, options).PastedCount, 53);
        std::map<QString, TrmRecord> source;
        for (const auto &r : ThermoDatabase(thermo).loadRows())
            source[r.record.Species.value_or(QString())] = r.record;
        for (const auto &r : ThermoDatabase(copy).loadRows()) {
            const TrmRecord &got = r.record;
            const QString name = got.Species.value_or(QString());
            ASSERT_TRUE(source.count(name)) << name.toStdString();
            const TrmRecord &s = source[name];
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(got.Reference, s.Reference);
            EXPECT_EQ(got.St, s.St);
            EXPECT_EQ(got.Ch, s.Ch);
            for (int k = 1; k <= 10; ++k)
                EXPECT_EQ(got.elementCount(k), s.elementCount(k)) << "N" << k;
            EXPECT_EQ(got.Tmin, printed(*s.Tmin, "0.00"));
            EXPECT_EQ(got.Tmax, printed(*s.Tmax, "0.00"));
            EXPECT_EQ(got.Tbound, printed(*s.Tbound, "0.0"));
            for (int k = 1; k <= 14; ++k)
                EXPECT_EQ(got.coefficient(k), printed(*s.coefficient(k), "0.00000000E+00")) << "A" << k;
            EXPECT_EQ(got.Info, 0);
        }
    }
    EXPECT_EQ(int(textWindows().size()), int(std::size(layouts)));
}

TEST_F(MechanismDocumentTest, SavedDocumentIsACompleteMechanismFile) {
    const QString path =
        reactionDatabase("mech.mdb", {{{"O", "H2"}, {"H", "OH"}},
                                      {{"H", "O2", "M"}, {"HO2", "M"}, {{"S1", "AR"}, {"E1", 0.7}}},
                                      {{"HCO+"}, {"H", "CO"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(document(window, {"Standard"}).isEmpty());
    RES_ShowFile *text = textWindows().last();
    // The window is captioned by the database it shows, not by the scratch file.
    EXPECT_EQ(text->windowTitle(), "Reaction Mechanism of mech.mdb");
    // The document's save dialogs propose the database's name as a text file beside it, never the
    // scratch file the document was shown from; Save writes nothing without asking.
    const QString proposed = QFileInfo(path).absolutePath() + "/mech.txt";
    Prompt::Script::file(std::nullopt);
    text->item("SAVERES")->trigger();
    ASSERT_FALSE(Prompt::Script::fileRequests().isEmpty());
    EXPECT_EQ(Prompt::Script::fileRequests().last().fileName, proposed);
    EXPECT_FALSE(QFile::exists(program->assist("QVRM04.TMP")));
    const QString file = program->file("mechanism.txt");
    Prompt::Script::file(file);
    bool cancelled = true;
    text->SAVEAS(cancelled);
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(Prompt::Script::fileRequests().last().fileName, proposed);
    const QStringList lines = LineEnds::lines(QString::fromUtf8(TempProgram::readAll(file)));
    EXPECT_EQ(keywordLines(lines),
              QStringList({"ELEMENTS", "END", "SPECIES", "END", "THERMO", "END", "REACTIONS", "END"}));
    // The invalid cation reaction is left out with its species; AR comes with the third body.
    EXPECT_EQ(section(lines, "ELEMENTS"), QStringList({"O / 15.9994 /", "H / 1.00794 /", "AR / 39.948 /"}));
    EXPECT_EQ(section(lines, "SPECIES"), QStringList{"AR  H  H2  HO2  O  O2  OH"});
    EXPECT_EQ(section(lines, "THERMO").size(), 1 + 4 * 7);
    const QStringList reactions = section(lines, "REACTIONS");
    EXPECT_EQ(reactions.size(), 3);
    EXPECT_TRUE(
        reactions[0].startsWith("O + H2 <=> H + OH" + QString(33, ' ') + "  1.00E+13         0      1000"))
        << reactions[0].toStdString();
    EXPECT_TRUE(reactions[1].startsWith("H + O2 + M <=> HO2 + M")) << reactions[1].toStdString();
    EXPECT_EQ(reactions[2], "    AR/0.7/ ");
}

TEST_F(MechanismDocumentTest, FilteredViewWritesItsValidRowsAndTheirSpeciesOnly) {
    const QString path = mixedDatabase();
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);

    // The filter by names: the reactions with the reactant O, one valid and one invalid.
    window->FilterRE();
    settle(window);
    RDB_SelSp *filter = RDB_SelSp::instance();
    ASSERT_NE(filter, nullptr);
    filter->Text1[0]->setText("O");
    filter->Command1->click();
    settle(window);
    Module1::UnloadReactionDialogs(QString());
    ASSERT_EQ(column(window, "Num"), QStringList({"1", "2"}));
    EXPECT_EQ(window->RDB_Selstring(), ReactionFilter::FilterTail)
        << "the pattern is no part of the view's query";

    const QStringList lines = LineEnds::lines(document(window, {"Standard"}));
    EXPECT_EQ(section(lines, "SPECIES"), QStringList{"H  H2  O  OH"});
    EXPECT_TRUE(lines.contains("!Reactions 1;  A-units (mol-cm-sec)  E-units (cal/mol)"));
    EXPECT_EQ(section(lines, "REACTIONS").size(), 1);
    // The marks stay: the valid row of the view only.
    QList<int> red;
    for (const QVariantList &row : rows(path))
        red << row[reactionColumn("Red")].toInt();
    EXPECT_EQ(red, QList<int>({1, 0, 0, 0, 0}));

    // A view of invalid reactions only: nothing is marked and the document is empty.
    window->IncoirrectShow();
    settle(window);
    ASSERT_EQ(column(window, "Num"), QStringList({"2", "4"}));
    EXPECT_EQ(document(window, {"Standard"}), QString());
    EXPECT_EQ(textWindows().size(), 2);
    red.clear();
    for (const QVariantList &row : rows(path))
        red << row[reactionColumn("Red")].toInt();
    EXPECT_EQ(red, QList<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(Connection(thermo).query("SELECT * FROM [Trm] WHERE TDB = 1;").recordCount(), 0);
}

TEST_F(MechanismDocumentTest, DocumentFileThatCannotBeMadeIsRefused) {
    RDB *window = open(mixedDatabase());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QDir().mkdir(program->assist("QVRM04.TMP")));
    EXPECT_EQ(document(window, {"Standard"}), QString());
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"The Path/File name is wrong."});
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Exclamation);
    EXPECT_EQ(Prompt::Script::shown().last().title, "QUORVEL");
    EXPECT_TRUE(textWindows().isEmpty());
}

TEST_F(MechanismDocumentTest, NewTextDocumentOfTheReactionWindow) {
    RDB *window = open(mixedDatabase());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->item("RDB_TXTDOC")->isEnabled());
    window->item("RDB_TXTDOC")->trigger();
    ASSERT_EQ(textWindows().size(), 1);
    EXPECT_TRUE(textWindows().first()->RichTextBox1->toPlainText().isEmpty());
    EXPECT_TRUE(textWindows().first()->windowTitle().startsWith("Text Doc"));
}

// The document of a view with invalid rows names them, as the solver file does: in its header's
// comments and in a box; a view of invalid rows only gives no document and the box.
TEST_F(MechanismDocumentTest, DocumentNamesTheRowsItLeavesOut) {
    const QString path = mixedDatabase();
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QString named = "2 (O + H2 = OH): The element 'H' does not balance.\n"
                          "4 (HCO+ = H + CO): The electronic charge does not balance.";

    Prompt::Script::reset();
    const QStringList lines = LineEnds::lines(document(window, {"Standard"}));
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The document leaves out 2 of the 5 reactions of the view, which are invalid:\n" + named});
    for (const Prompt::Shown &shown : Prompt::Script::shown()) {
        if (shown.kind == QLatin1String("msgbox")) {
            EXPECT_EQ(shown.icon, Prompt::Information) << shown.text.toStdString();
        }
    }
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines.mid(4, 4), QStringList({"!The document leaves out 2 of the 5 reactions of the view, which are "
                                            "invalid:",
                                            "!2 (O + H2 = OH): The element 'H' does not balance.",
                                            "!4 (HCO+ = H + CO): The electronic charge does not balance.", "!"}));
    EXPECT_TRUE(lines.contains("!Reactions 3;  A-units (mol-cm-sec)  E-units (cal/mol)"));
    EXPECT_EQ(section(lines, "REACTIONS").size(), 3);

    window->IncoirrectShow();
    settle(window);
    Prompt::Script::reset();
    EXPECT_EQ(document(window, {"Standard"}), QString());
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The document leaves out 2 of the 2 reactions of the view, which are invalid:\n" + named});
}

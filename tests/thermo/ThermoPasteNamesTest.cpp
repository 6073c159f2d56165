// Thermo text pasted through the THERMO window as CHEMKIN files write it: names followed by notes
// or dates within their eighteen columns, records without a common temperature under a THERMO
// heading, a name given twice in one text, and NASA-9 records, which are refused.

#include "Gri30Thermo.h"
#include "TDBFixture.h"

#include "textio/TDB_TextImport.h"
#include "textio/ThermoTextReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

namespace {

const QStringList Coefficients = {
    " 3.28253784E+00 1.48308754E-03-7.57966669E-07 2.09470555E-10-2.16717794E-14    2",
    "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3",
    "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00                   4"};

// A record: columns 1-18 and 19-24 as given, the elements, and the common temperature (blank when
// empty); its A1 tells the records of one name apart.
QStringList record(const QString &name18, const QString &date6, const QString &elements20,
                   const QString &common8, const QString &a1 = QStringLiteral(" 3.28253784E+00")) {
    const QString first = name18.leftJustified(18) + date6.leftJustified(6) + elements20.leftJustified(20) +
                          QStringLiteral("G   200.000  3500.000") + common8.rightJustified(8) +
                          QStringLiteral("      1");
    QStringList lines{first};
    lines << a1 + Coefficients[0].mid(15) << Coefficients[1] << Coefficients[2];
    return lines;
}

const QString H2Elements = QStringLiteral("H   2    0    0    0");
const QString OHElements = QStringLiteral("O   1H   1    0    0");

void setClipboard(const QStringList &lines) { QGuiApplication::clipboard()->setText(lines.join("\n") + "\n"); }

} // namespace

class ThermoPasteNamesTest : public TDBFixture {
protected:
    void SetUp() override {
        TDBFixture::SetUp();
        Globals::ThermoPasteNoAsk = false;
        Globals::PasteNameBy16 = true;
        Prompt::Script::reset();
        path = makeRecordDatabase("names.mdb", {}, Gri30Thermo::elementsRows());
        window = open(path);
        ASSERT_NE(window, nullptr);
    }

    void plainPaste() {
        TDB::button("PASTE_TDB")->trigger();
        settle(window);
    }

    // Species, Reference, Comment, Tbound and A1 of the stored rows in Num order.
    QList<QVariantList> stored() const {
        return rows(path, "SELECT Species, Reference, Comment, Tbound, A1 FROM [Trm] ORDER BY Num;");
    }

    QString path;
    TDB *window = nullptr;
};

// The plain paste takes the first word of columns 1-18 as the name and the rest as comment;
// columns 19-24 stay the reference. A blank common temperature takes the heading's.
TEST_F(ThermoPasteNamesTest, PlainPasteReadsNamesAndCommonTemperaturesAsChemkinDoes) {
    setClipboard(QStringList{"THERMO ALL", "   300.000  1200.000  5000.000"} +
                 record("H2  REF ELEMENT", "RUS 78", H2Elements, "") +
                 record("OH  7/13/98", "THERMC", OHElements, "1000.000") +
                 record("HO2", "L 5/89", "H   1O   2    0    0", "") + QStringList{"END"});
    plainPaste();

    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    const QList<QVariantList> got = stored();
    ASSERT_EQ(got.size(), 3);
    const struct {
        const char *name, *reference, *comment;
        double common;
    } expected[] = {{"H2", "RUS 78 ", "REF ELEMENT ", 1200},
                    {"OH", "THERMC ", "7/13/98 ", 1000},
                    {"HO2", "L 5/89 ", " ", 1200}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(got[i][0].toString().toStdString(), expected[i].name);
        EXPECT_EQ(got[i][1].toString().toStdString(), expected[i].reference);
        EXPECT_EQ(got[i][2].toString().toStdString(), expected[i].comment);
        EXPECT_EQ(got[i][3].toDouble(), expected[i].common);
    }
    // Every pasted species is valid: no name kept a blank.
    EXPECT_EQ(window->Text2->text(), "3 Species");
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Info < 0;").size(), 0);
}

// Without a heading, or with one that gives no temperatures, the common temperature is 1000 K.
TEST_F(ThermoPasteNamesTest, BlankCommonTemperatureWithoutHeadingTemperaturesIs1000K) {
    const QStringList h2 = record("H2", "RUS 78", H2Elements, "");
    for (const QStringList &text : {h2, QStringList{"THERMO"} + h2}) {
        SCOPED_TRACE(text.first().toStdString());
        Connection(path).execute("DELETE FROM [Trm];");
        setClipboard(text);
        plainPaste();
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        const QList<QVariantList> got = stored();
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0][0].toString(), "H2");
        EXPECT_EQ(got[0][3].toDouble(), 1000.0);
    }
}

// Paste Special still offers the first 16 characters as the name.
TEST_F(ThermoPasteNamesTest, PasteSpecialStillTakesSixteenCharacters) {
    setClipboard(record("H2  REF ELEMENT", "RUS 78", H2Elements, "1000.000"));
    Prompt::Script::modal([](QDialog *d) {
        auto *dialog = qobject_cast<TDB_TextImport *>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->Option1->click(); // "The first 16 characters"
        dialog->Command1->click();
    });
    window->item("TDB_PASTESPEC")->trigger();
    settle(window);
    const QList<QVariantList> got = stored();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0][0].toString(), "H2  REF ELEMENT");
    EXPECT_EQ(got[0][1].toString(), "RUS 78 ");
}

// Two records of one name in one text: the first is stored, the later one is a fault of the report.
TEST_F(ThermoPasteNamesTest, RepeatedEntryKeepsTheFirstRecordAndReportsTheLater) {
    const QStringList later = record("OH", "RUS 78", OHElements, "1000.000", " 9.99999999E+00");
    setClipboard(record("OH", "RUS 78", OHElements, "1000.000") + record("H2", "RUS 78", H2Elements, "1000.000") +
                 later);
    QString asked;
    Prompt::Script::modal([&](QDialog *d) {
        asked = d->findChild<QLabel *>("Label1")->text();
        d->findChild<QPushButton *>("Command1")->click();
    });
    Prompt::Script::answer(Prompt::No); // "Open the file?"
    plainPaste();

    const QString message = "Repeated entry: the species 'OH' is given earlier in the text; the first record of "
                            "the name is stored.";
    EXPECT_EQ(asked, message);
    const QList<QVariantList> got = stored();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0][0].toString(), "OH");
    EXPECT_EQ(got[0][4].toDouble(), 3.28253784);
    EXPECT_EQ(got[1][0].toString(), "H2");
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Info < 0;").size(), 0);
    const QString report = QString::fromUtf8(TempProgram::readAll(program->file("ErrorMsg.txt")));
    EXPECT_TRUE(
        report.contains("The description of 1 species has errors; the species is not entered.\r\n\r\n" +
                        message + "\r\n" + later.join("\r\n") + "\r\n"))
        << report.toStdString();
}

// NASA-9 records (nine coefficients per interval, the powers of T on each interval's first line)
// are refused with a message that says so; nothing is stored.
TEST_F(ThermoPasteNamesTest, Nasa9TextIsRefusedWithItsMessage) {
    const QStringList nasa9Record = {
        "H2                Ref-Elm. Gurvich,1978 pt1 p103 pt2 p31.",
        " 3 tpis78 H   2.00    0.00    0.00    0.00    0.00 0    2.0158800          0.000",
        "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8468.102",
        " 4.078323210D+04-8.009186040D+02 8.214702010D+00-1.269714457D-02 1.753605076D-05",
        "-1.202860270D-08 3.368093490D-12 0.000000000D+00 2.682484665D+03-3.043788844D+01"};
    const QString message = ThermoTextReader::Nasa9Message;
    EXPECT_TRUE(message.contains("NASA-9 records are not read"));
    for (const QStringList &text :
         {QStringList{"thermo", "    200.000  1000.000  6000.000 20000.000   9/09/04"} + nasa9Record,
          QStringList{"THERMO NASA9", "    200.000  1000.000  6000.000"} + record("H2", "", H2Elements, "")}) {
        SCOPED_TRACE(text.first().toStdString());
        Prompt::Script::reset();
        setClipboard(text);
        plainPaste();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{message});
        EXPECT_EQ(stored().size(), 0);
    }
}

// What the main window's status area shows while the THERMO window pastes or cuts many species:
// the status text at each move of the progress bar, and at each step of a cut.

#include "thermo/TDBFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

// The four 80-column lines of a made-up species of hydrogen and oxygen named name.
QStringList record(const QString &name) {
    return {name.leftJustified(18) + "   OWNH   2O   1          G   300.000  5000.000 1000.00      1",
            "-3.17100000E-08-1.89320000E-11-7.69610000E-09-2.41760000E-11 7.37470000E-06    2",
            "-8.32510000E+01-1.47290000E-05-7.36720000E+01-7.93600000E-09 8.05410000E-11    3",
            " 1.38790000E+00-8.10740000E-05-8.16150000E-08-3.78700000E-08                   4"};
}

// count records named P1, P2 ..., LF after every line.
QString records(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines += record(QStringLiteral("P%1").arg(i));
    return lines.join('\n') + '\n';
}

QList<Species> table(int count) {
    QList<Species> species;
    for (int i = 1; i <= count; ++i)
        species.append({QStringLiteral("T%1").arg(i), {2, 1, 0, 0, 0}});
    return species;
}

QList<int> tenths() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; }

} // namespace

class ThermoStatusTest : public TDBFixture {
protected:
    struct Seen {
        QString text; // the status text beside the bar
        int value;    // the bar
        bool barShown;
    };
    // Every move of the progress bar with what the status area showed at that moment.
    void watchBar() {
        moves.clear();
        main->ProgressBar1->reset();
        QObject::connect(main->ProgressBar1, &QProgressBar::valueChanged, main, [this](int value) {
            moves.append({main->Label1[2]->text(), value, main->ProgressBar1->isVisible()});
        });
    }
    QList<Seen> moves;
};

TEST_F(ThermoStatusTest, LongPastesShowTheirStatusAndTheBarInTenthsThroughEachStep) {
    struct Case {
        const char *label;
        int tableRows;
        int pasted;     // records pasted; 0: Insert New Row, which pastes one record quietly
        QString status; // shown at every move of the bar; empty: the bar does not move
        QList<int> values;
    };
    const Case cases[] = {
        // 3000 records of 324 characters: the reading of the text, of the records and the
        // writing of the table each move the bar from 0 to 10.
        {"a text of 972000 characters", 0, 3000, "Pasting thermodynamic data (972KB)",
         tenths() + tenths() + tenths()},
        {"a short text that makes the table 502 rows", 500, 2, "Preparing thermodynamic data...", tenths()},
        {"a short text that makes the table 501 rows", 500, 1, "", {}},
        {"a new row in a table of 600 rows", 600, 0, "", {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = makeDatabase(QStringLiteral("status%1.mdb").arg(++n), table(c.tableRows));
        TDB *window = open(path);
        ASSERT_NE(window, nullptr);
        watchBar();
        Prompt::Script::reset();
        if (c.pasted > 0) {
            QGuiApplication::clipboard()->setText(records(c.pasted));
            window->item("TDB_PASTE")->trigger();
        } else {
            window->item("ADDROW")->trigger();
        }
        settle(window);
        QObject::disconnect(main->ProgressBar1, nullptr, main, nullptr);

        EXPECT_EQ(window->gridRowCount(), c.tableRows + std::max(c.pasted, 1));
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        QList<int> values;
        for (const Seen &seen : moves) {
            values.append(seen.value);
            EXPECT_EQ(seen.text, c.status) << "at " << seen.value;
            EXPECT_TRUE(seen.barShown) << "at " << seen.value;
        }
        EXPECT_EQ(values, c.values);
        // Afterwards the status area shows the database again, without the bar.
        EXPECT_EQ(main->Label1[2]->text(), path);
        EXPECT_FALSE(main->ProgressBar1->isVisible());
        window->MustSave = false;
        window->unloadWindow();
        QTest::qWait(1);
    }
}

TEST_F(ThermoStatusTest, CutOfManySpeciesSaysWhatItIsDoing) {
    struct Case {
        const char *label;
        int rows;
        QString copying, deleting; // the status text while the text is copied, and when rows go
    };
    const Case cases[] = {
        {"600 species", 600, "Please wait, copying thermodynamic data...",
         "Please wait, deleting thermodynamic data..."},
        {"500 species", 500, "", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = makeDatabase(QStringLiteral("cut%1.mdb").arg(++n), table(c.rows + 1));
        TDB *window = open(path);
        ASSERT_NE(window, nullptr);
        const QString idle = main->Label1[2]->text();
        for (int row = 1; row <= c.rows; ++row)
            window->GridEX1->setRowSelected(row, true);
        QString whileCopying, whileDeleting;
        bool deleted = false;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, main,
                         [&] { whileCopying = main->Label1[2]->text(); });
        auto rowsGo = [&] {
            if (!deleted)
                whileDeleting = main->Label1[2]->text();
            deleted = true;
        };
        QAbstractItemModel *model = window->GridEX1->model();
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, main, rowsGo);
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, main, rowsGo);
        window->item("CUTCLIP")->trigger();
        settle(window);
        QObject::disconnect(QGuiApplication::clipboard(), nullptr, main, nullptr);
        QObject::disconnect(model, nullptr, main, nullptr);

        EXPECT_EQ(window->gridRowCount(), 1);
        EXPECT_EQ(QGuiApplication::clipboard()->text().count("\r\n"), 4 * c.rows);
        EXPECT_EQ(whileCopying, c.copying.isEmpty() ? idle : c.copying);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(whileDeleting, c.deleting.isEmpty() ? idle : c.deleting);
        EXPECT_EQ(main->Label1[2]->text(), path);
        window->MustSave = false;
        window->unloadWindow();
        QTest::qWait(1);
    }
}

#pragma once
// The THERMO window on a private program folder: a main window (built, not started), Toolbar1
// wired to the THERMO window, and THERMO databases made from the empty template.

#include "support/TableRows.h"
#include "common/storage/Connection.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "shell/ThermoConnection.h"
#include "support/MainWindowFixture.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/window/TDB.h"
#include "thermo/window/TDBToolbar.h"
#include "thermo/ThermoDatabase.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

struct Species {
    QVariant name;
    std::array<double, 5> counts{}; // H, O, C, N, Ar (slots 1..5)
    double charge = 0;
    QVariant Tmin = 300.0, Tmax = 5000.0, Tcom = 1000.0;
    bool coefficients = true;
};

class TDBFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        Globals::ThermoDbSound = true;
        Module1::InitForbiddenSymbols();
        MainWindowFixture::SetUp();
        main->resize(1200, 800);
    }

    void TearDown() override {
        if (TDB *window = TDB::instance()) {
            window->MustSave = false;
            window->unloadWindow();
        }
        MainWindowFixture::TearDown();
    }

    // A copy of the empty template with the elements H, O, C, N, Ar and the species in Num order.
    QString makeDatabase(const QString &name, const QList<Species> &species) {
        QList<TrmRecord> records;
        int num = 1;
        for (const Species &s : species) {
            TrmRecord r;
            r.SelT = 0;
            r.Num = num++;
            r.Species = s.name.isNull() ? std::optional<QString>() : s.name.toString();
            r.TDB = 0;
            r.St = QStringLiteral("G");
            if (s.charge != 0)
                r.Ch = s.charge;
            for (int k = 0; k < 5; ++k)
                if (s.counts[k] != 0)
                    r.elementCount(k + 1) = s.counts[k];
            for (int k = 1; k <= 15; ++k)
                r.coefficient(k) = s.coefficients ? 1.5 + k : 0.0;
            r.Tmin = TrmRecord::numeric(s.Tmin);
            r.Tmax = TrmRecord::numeric(s.Tmax);
            r.Tbound = TrmRecord::numeric(s.Tcom);
            r.Info = 0;
            r.Pol = 0;
            r.Reference = QStringLiteral("REF%1").arg(num);
            r.UPaste = 0;
            records.append(r);
        }
        return makeRecordDatabase(name, records,
                                  {{1, "H", 1.00794, 0},
                                   {2, "O", 15.9994, 0},
                                   {3, "C", 12.011, 0},
                                   {4, "N", 14.0067, 0},
                                   {5, "Ar", 39.948, 0}});
    }

    // A copy of the empty template with the given element rows (Num, Element, AW, Info) and the
    // records in Num order; flags a record leaves open are 0.
    QString makeRecordDatabase(const QString &name, QList<TrmRecord> records,
                               const QList<QVariantList> &elements) {
        const QString path = program->path() + "/" + name;
        EXPECT_TRUE(QFile::copy(ThermoDatabase::templatePath(), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        Connection db(path);
        Transaction t(db);
        for (const QVariantList &row : elements)
            db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?", {row[1], row[2], row[0]});
        Recordset rs = db.query("SELECT * FROM [Trm];");
        int num = 1;
        for (TrmRecord &r : records) {
            for (std::optional<int> *flag : {&r.SelT, &r.TDB, &r.Info, &r.Pol, &r.UPaste})
                if (!*flag)
                    *flag = 0;
            if (!r.Num)
                r.Num = num;
            ++num;
            rs.addNew(r.toValues());
        }
        rs.updateBatch();
        t.commit();
        return path;
    }

    // The acceptance set of species.
    QString makeAcceptanceDatabase(const QString &name = QStringLiteral("A.mdb")) {
        return makeDatabase(name, {
                                      {"H2", {2, 0, 0, 0, 0}},
                                      {"CO", {0, 1, 1, 0, 0}},
                                      {"CO", {0, 1, 1, 0, 0}},
                                      {"co", {0, 1, 1, 0, 0}},
                                      {"H2 O", {2, 1, 0, 0, 0}},
                                      {"OH", {1, 1, 0, 0, 0}, 0, 1000.0, 1000.0, 1000.0},
                                      {"N2", {0, 0, 0, 2, 0}},
                                      {"N2", {0, 0, 0, 2, 0}, 0, 0.0},
                                      {"E", {0, 0, 0, 0, 0}, 1},
                                      {"NEW<", {1, 0, 0, 0, 0}},
                                      {"O2", {0, 2, 0, 0, 0}, 0, 300.0, 5000.0, 1000.0, false},
                                  });
    }

    TDB *open(const QString &path) {
        Globals::ThermoPath = path;
        EXPECT_TRUE(ThermoConnection::OpenThermoWindow(path));
        TDB *window = TDB::instance();
        if (window)
            settle(window);
        return window;
    }

    // A child window named as the reaction window, made active and then left again: the THERMO
    // window sees an open reaction window when it is activated.
    QMdiSubWindow *openReactionWindow(TDB *window) {
        auto *reactions = new QWidget;
        reactions->setObjectName("RDB");
        QMdiSubWindow *reactionFrame = main->mdiArea()->addSubWindow(reactions);
        reactionFrame->setAttribute(Qt::WA_DeleteOnClose);
        reactionFrame->show();
        main->mdiArea()->setActiveSubWindow(reactionFrame);
        main->mdiArea()->setActiveSubWindow(window->subWindow());
        settle(window);
        return reactionFrame;
    }

    // Lets the deferred work after an activation or a view change run out.
    static void settle(TDB *window) {
        EXPECT_TRUE(QTest::qWaitFor([window] {
            return !window->Timer2->isActive() && !window->Timer3->isActive() &&
                   !window->Timer4->isActive() && !window->Timer5->isActive();
        }));
        QTest::qWait(20);
    }

    // Grid column values of the view in display order.
    static QStringList column(TDB *window, int col) {
        QStringList values;
        for (int row = 1; row <= window->gridRowCount(); ++row) {
            const QVariant value = window->gridValue(row, col);
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        return values;
    }
    static QStringList names(TDB *window) { return column(window, 3); }

    static QList<QVariantList> rows(const QString &path,
                                    const QString &sql = "SELECT * FROM [Trm] ORDER BY Num;") {
        return rowsOf(path, sql);
    }

    // The stored name of the species numbered num.
    static QString species(const QString &path, int num) {
        Connection db(path);
        return db.query("SELECT Species FROM [Trm] WHERE Num = ?;", {num}).valueAt(0, 0).toString();
    }

    // Writes a cell of the current view as the user's edit does.
    static void editCell(TDB *window, int row, const QString &key, const QVariant &value) {
        GridEX *grid = window->GridEX1;
        const int field = grid->columnNumber(key) - 1;
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(row - 1, field), value, Qt::EditRole));
    }

    bool shown(const QString &text) const { return Prompt::Script::texts().contains(text); }
};

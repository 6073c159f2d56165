#pragma once
// A program folder with empty THERMO databases whose elements are those of GRI-Mech 3.0
// (O, H, C, N, AR), and helpers to paste thermo text into them and read their rows back.

#include "support/TempProgram.h"
#include "textio/ThermoPaste.h"

#include "common/storage/TrmRecord.h"
#include "thermo/ElementSlots.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

class TextioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty database "name" in the program folder, with the GRI-Mech elements.
    QString newDatabase(const QString &name);

    // Pastes text after the current row (0: none) of a view showing all rows in Num order.
    ThermoPaste::Result paste(const QString &db, const QString &text, int currentRow = 0,
                              const ThermoPaste::Options &options = {});

    // The element slots such a database holds, made without a database.
    static ElementSlots gri30Slots();

    static std::vector<TrmRecord> rows(const QString &db);
    static QList<qint64> viewBookmarks(const QString &db);
    static QString gri30Text(); // thermo30.dat as published
    // The four lines of a species' record in thermo30.dat.
    static QStringList gri30Record(const QString &name);
    QString errorFile() const { return program->file(QStringLiteral("ErrorMsg.txt")); }

    std::unique_ptr<TempProgram> program;
};

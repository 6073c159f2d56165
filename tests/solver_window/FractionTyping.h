#pragma once
// Typing an initial fraction into the run dialog's grid, as the user edits the cell.

#include "solver/window/SOL_RUN.h"
#include "solver/window/UnboundGrid.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

// Types text into the fraction cell of the species' row, as the user edits the cell.
inline void typeFraction(UnboundGrid *grid, const QString &name, const QString &text) {
    const int nameColumn = grid->columnNumber(QStringLiteral("Species"));
    const int fractionColumn = grid->columnNumber(QStringLiteral("Inval"));
    ASSERT_GT(nameColumn, 0);
    ASSERT_GT(fractionColumn, 0);
    int row = 0;
    for (int r = 1; r <= grid->rowCount() && row == 0; ++r)
        if (grid->text(r, nameColumn) == name)
            row = r;
    ASSERT_GT(row, 0) << name.toStdString();
    grid->setCurrentCell(row, fractionColumn);
    grid->edit(grid->currentIndex());
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(5);
    // The dialog holds what was typed for the species of that row.
    SOL_RUN *dialog = SOL_RUN::loaded();
    ASSERT_NE(dialog, nullptr);
    const int species = grid->unboundRow(row);
    ASSERT_GT(species, 0);
    const SOL_RUN::SpeciesFraction &held = dialog->SpeciesFractions[std::size_t(species - 1)];
    EXPECT_EQ(held.name.toStdString(), name.toStdString());
    EXPECT_EQ(held.fraction.toString().toStdString(), text.toStdString());
}

#pragma once
// Grid cells typed over as the user does: F2 opens the cell's own editor, the text replaces what
// it held (an empty text deletes it), Enter confirms.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The cell editor that is open now (closed ones wait for their deletion).
inline QLineEdit *openCellEditor(QAbstractItemView *view) {
    for (QLineEdit *editor : view->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Enter confirms unless told not to; the editor then stays open.
inline void typeOverCell(QAbstractItemView *view, const QModelIndex &cell, const QString &text, bool confirm = true) {
    view->setFocus();
    view->setCurrentIndex(cell);
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit *editor = openCellEditor(view);
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    if (confirm) {
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([view] { return openCellEditor(view) == nullptr; }));
    }
}

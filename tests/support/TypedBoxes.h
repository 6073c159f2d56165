#pragma once
// Boxes filled as a user fills them: keys typed over a selection, lines with Enter between them,
// text pasted with Ctrl+V from the clipboard. Unlike setText, these are edits of the user's.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

// Everything in the box selected, then the text typed key by key (a letter beyond ASCII as the
// keyboard gives it: a key event carrying the letter).
inline void typeOver(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The box emptied, then the lines typed with Enter between them.
inline void typeLines(QPlainTextEdit *box, const QStringList &lines) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
}

// Text pasted with Ctrl+V at the end of the box.
inline void pasteAtEnd(QPlainTextEdit *box, const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

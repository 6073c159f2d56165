#pragma once
// The main window on a private program folder, with the text toolbar wired, and helpers to open,
// edit and close text windows the way the user does.

#include "common/widgets/Prompt.h"
#include "documents/RES_FIND.h"
#include "documents/TextToolbar.h"
#include "documents/clsUndo.h"
#include "shell/DocumentOpening.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <support/MainWindowFixture.h>

class TextWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        Globals::TxtFntSize = 11;
        MainWindowFixture::SetUp();
    }

    void TearDown() override {
        RES_FIND::unload();
        MainWindowFixture::TearDown();
    }

    QString file(const QString &name) const { return program->file(name); }

    RES_ShowFile *open(const QString &path) {
        Module1::OpenDocument(path);
        return RES_ShowFile::active();
    }

    RES_ShowFile *newDocument() {
        QString caption;
        return Module1::NewTextDocument(caption, true);
    }

    // Waits until the undo timer has taken its snapshot.
    static bool settled(RES_ShowFile *window) {
        auto *timer = window->findChild<QTimer *>(QStringLiteral("UndoTimer_RichTextBox1"));
        return timer && QTest::qWaitFor([timer] { return !timer->isActive(); }, 5000);
    }

    // Types text into the editor as one burst of keys, then lets the snapshot be taken.
    static void type(RES_ShowFile *window, const QString &text) {
        QTest::keyClicks(window->RichTextBox1, text);
        settled(window);
    }

    static QString text(RES_ShowFile *window) { return window->RichTextBox1->toPlainText(); }

    QAction *button(const char *key) const {
        for (QAction *action : main->Toolbar5->actions())
            if (action->objectName() == QLatin1String(key))
                return action;
        return nullptr;
    }

    // Drops the data on the editor, at its start, as a drag from elsewhere does.
    static void drop(QTextEdit *editor, const QMimeData *data) {
        const QPoint at = editor->cursorRect(QTextCursor(editor->document())).center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &move);
        QDropEvent event(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &event);
    }

    // Closes the window's frame as the close box does; true when it closed.
    static bool closeWindow(RES_ShowFile *window) {
        QPointer<RES_ShowFile> guard = window;
        const bool closed = window->unloadWindow();
        QTest::qWait(1);
        return closed && !guard;
    }
};

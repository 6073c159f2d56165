#pragma once
// The main window on a private program folder, with the text toolbar wired, and helpers to open,
// edit and close text windows the way the user does.

#include "common/Globals.h"
#include "common/Prompt.h"
#include "documents/RES_FIND.h"
#include "documents/RES_ShowFile.h"
#include "documents/TextToolbar.h"
#include "documents/clsUndo.h"
#include "shell/DocumentOpening.h"
#include "shell/MDIForm1.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>
#include <support/TempProgram.h>

class TextWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<TempProgram>();
        Globals::ThermoPath.clear();
        Globals::UnloadCancel = false;
        Globals::TxtFntSize = 11;
        Globals::SolFileOpening = false;
        main = new MDIForm1;
        bool failed = false;
        main->OptionOpen(failed);
        main->show();
    }

    void TearDown() override {
        RES_FIND::unload();
        delete main;
        QTest::qWait(1);
        program.reset();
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

    QList<RES_ShowFile *> windows() const {
        QList<RES_ShowFile *> list;
        for (QMdiSubWindow *child : main->mdiArea()->subWindowList())
            if (auto *window = qobject_cast<RES_ShowFile *>(child->widget()))
                list.append(window);
        return list;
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

    // Closes the window's frame as the close box does; true when it closed.
    static bool closeWindow(RES_ShowFile *window) {
        QPointer<RES_ShowFile> guard = window;
        const bool closed = window->unloadWindow();
        QTest::qWait(1);
        return closed && !guard;
    }

    std::unique_ptr<TempProgram> program;
    MDIForm1 *main = nullptr;
};

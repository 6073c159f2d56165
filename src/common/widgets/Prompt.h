#pragma once
// Every message box, input box, file, colour and font dialog and every modal window of the
// program goes through here, so that tests can script the answers and read back every text
// the user would have seen.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace Prompt {

// Icon and button values as the message boxes of the original program numbered them.
enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Buttons {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // Added to a button set: which button is the default (Enter, and the scripted answer when
    // nothing is queued); the first when none is named.
    DefaultButton2 = 256,
    DefaultButton3 = 512
};
enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline const QString Title = QStringLiteral("QUORVEL");
inline const QString AppTitle = QStringLiteral("Quorvel-I");

// Shows a message box; returns the Answer of the pressed button. Closing the box with its
// close button or Esc answers Cancel where there is one, else No, else the only/first button.
int msgBox(const QString &text, int buttons = OKOnly, int icon = NoIcon, const QString &title = Title);

// InputBox: returns nullopt when cancelled.
std::optional<QString> inputBox(const QString &text, const QString &title, const QString &initial);

// File, colour and font dialogs. They return nullopt when the user cancels.
struct FileRequest {
    bool save = false;
    QString filter;          // "Text (*.txt)|*.txt|All Files (*.*)|*.*" as the callers write it
    int filterIndex = 1;     // 1-based as the callers count it
    QString fileName;        // initial file name (may be a full path)
    bool confirmOverwrite = false;
    QString title;           // what the dialog does; "Open" or "Save As" when empty
};
struct FileAnswer {
    QString path;
    int filterIndex = 1;
};
std::optional<FileAnswer> fileDialog(const FileRequest &request);

std::optional<QColor> colourDialog(const QColor &initial);

struct FontRequest {
    QString family;
    double size = 10;
    bool bold = false;
    bool italic = false;
    double minSize = 0, maxSize = 0;  // 0, 0: any size
};
struct FontAnswer {
    QString family;
    double size = 10;
    bool bold = false;
    bool italic = false;
};
std::optional<FontAnswer> fontDialog(const FontRequest &request);

// Runs a window modally. In scripted mode the next queued modal handler runs once the
// window's modal loop has started; the handler drives the window (clicks its buttons).
int exec(QDialog *dialog);

// --- Scripting, for tests ------------------------------------------------------------
struct Shown {
    QString kind;  // "msgbox", "input", "file", "colour", "font", "modal"
    QString title;
    int icon = 0;
    QString text;  // the box text; a file dialog's initial name; a modal window's objectName
    int buttons = 0;
};

namespace Script {
// From enable() on no real box is shown: answers come from the queues below. A box whose
// queue is empty takes its default (OK, Yes for questions without OK, cancel for dialogs)
// and is marked unanswered in the record.
void enable();
void disable();
bool enabled();
void reset();  // clears queues and the record

void answer(int answer);  // the next msgBox
void close();             // the next msgBox is closed with its close button
void input(std::optional<QString> text);
void file(std::optional<QString> path, int filterIndex = 1);
void colour(std::optional<QColor> colour);
void font(std::optional<FontAnswer> font);
void modal(std::function<void(QDialog *)> handler);

const QList<Shown> &shown();
QStringList texts();       // the texts of every msgBox shown, in order
int unanswered();          // boxes that took their default because nothing was queued
QList<FileRequest> fileRequests();  // every file dialog's request, in order
} // namespace Script

} // namespace Prompt

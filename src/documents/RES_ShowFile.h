#pragma once
// The text document window: one plain or rich text document in the editor RichTextBox1, with its
// menus (shown on the main menu bar while it is active), snapshot undo and redo, find and replace,
// and the main window's text toolbar Toolbar5, which every text window shares. Any number of these
// windows can be open. In solver-file mode the editor is read-only and tinted. The file behind the
// window is read and written by TextFile.

#include "common/frame/DocumentWindow.h"
#include "common/text/CheckedWrite.h"
#include "documents/RtfReader.h"
#include "documents/TextFile.h"
#include "documents/TextWindowCommands.h"

#include <QString>
#include <array>
#include <utility>

class clsUndo;
class QMenu;
class QTextEdit;
class QTextDocument;

class RES_ShowFile : public DocumentWindow, public TextWindowCommands {
    Q_OBJECT
    Q_INTERFACES(TextWindowCommands)
public:
    explicit RES_ShowFile(QWidget *parent = nullptr);
    ~RES_ShowFile() override;

    // The text window of the main window's active child, or null.
    static RES_ShowFile *active();

    // --- Window events ---------------------------------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;
    void ResActiv();

    // --- Members other windows and dialogs call ---------------------------------------------
    void ResBBFalse() { OutputOpen = false; }
    // Reaction Kinetics > Solver Output Dialog: the result window on this document's solver file;
    // this window, and no other, closes it again when it closes.
    void TXT_OUTPUT_Click();
    bool GetIsSolFile() const { return IsSolFile; }
    // A solver file's read-only window holds no edits of its own: where another program changed
    // the file since it was read, the window reads it again. True when it did.
    bool showSolverFileAsItIs();
    void IsSolferFile(bool flag);
    QString GetPathRE() const { return ResPath; }
    void TEXT_COPY() override;
    void TEXT_CUT() override;
    void Rich_Undo() override;
    void Rich_Redo() override;
    void FinfTxSol();
    void ClipInRich(bool selectPasted) override;
    void SAVEAS(bool &cancelled);
    void SVTXT(bool &cancelled) override;
    void FntSize(long size);
    bool SelZxBB() const;
    void Find_Rich(const QString &findText, int options, bool showEnd);
    void Replace_Rich(const QString &replaceText);
    void Replace_ALL(const QString &findText, const QString &replaceText, int options);
    void SolMenu(bool solver);
    void EnabThermoFunc();
    void TxShowBar();

    // --- Printing -----------------------------------------------------------------------------
    // Closes the open previews and shows the page setup; its Print Preview comes back to Print_Rch.
    void PrintTxt() override;
    void Get_Page_SetUp(QString &heading, long &numbersShown, long &firstNumber) const;
    // The page heading of this document: "Quorvel, " with the date and time of the load and the
    // window's caption, until the user gives one of his own in the page setup, which it then keeps.
    QString pageHeading() const;
    void setPageHeading(const QString &heading);
    // The preview of the selection, or of the whole text when nothing is selected.
    void Print_Rch();
    void RTF1_TO_RTF2_Normal(bool selected, QTextEdit *source, QTextEdit *buffer);

    // --- Opening and saving -----------------------------------------------------------------
    void OPEN_Rich(const QString &path, bool &failed);
    void NewPath(bool &cancelled, QString &path);
    // The file the save dialog of a window without a file of its own starts from: a document the
    // program wrote for something else (the mechanism of a reaction database) is saved beside it.
    void proposeSavePath(const QString &path) { SaveProposal = path; }

    // --- Menu commands ------------------------------------------------------------------------
    void EditDelete();
    void SelectAll();
    void DateTime();
    void WordWrap();
    void SetTextSize(long size);

    // The editor's right margin in twips: 0 wraps at the window edge.
    void setRightMargin(long twipsValue);
    long rightMargin() const { return ResRightMargin; }

    // --- Window state -------------------------------------------------------------------------
    // The text differs from the window's file: set by every change of the document, cleared by
    // loading the file and by saving it.
    bool ResMustSave = false;
    long FindPos = 0;
    bool IsSolTmp = false;
    bool IsSolFile = false;
    QString ResPath;
    QString ResName;
    long ResRightMargin = 0;
    long ResFntSize = 0;
    long LoadErrNum = 0;
    long FindStart = 0;
    long ResKind = 1;
    long PasteStart = 0;
    bool CtrlDown = false;
    bool OutputOpen = false;
    clsUndo *Undo = nullptr;
    QString SaveProposal;
    // The encoding and line end the plain text was read in, which its saves keep.
    TextFile::PlainForm ResForm;
    // The window's file as it was read or last saved here: a Save over a file another window or
    // program has changed since asks first.
    CheckedWrite::Stamp ResStamp;
    // What the window's rich-text file holds that the window cannot show; a write over the file
    // without it asks first. Empty once the file no longer holds it.
    QList<RtfReader::Unshown> ResUnshown;

    // --- Controls -------------------------------------------------------------------------------
    QTextEdit *RichTextBox1 = nullptr;
    QTextEdit *RichTextBox2 = nullptr;
    QMenu *POP = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QString proposedPath() const;
    void buildMenus();
    void selChange();
    void keyDown(int keyCode, Qt::KeyboardModifiers shift);
    void keyUp(int keyCode);
    void Undo_StateChanged();
    // Follows the editor's document: a change of its text sets the changed flag, and any change
    // forgets the known text size.
    void watchDocument(QTextDocument *document);
    // Writes the text to path; a plain text that no longer fits its code page goes as UTF-8, and the
    // status area says so.
    // The document positions of the matches Replace All replaces, first to last: where each starts
    // and ends.
    QList<std::pair<int, int>> matchesToReplace(const QString &findText, const QString &replaceText, int options) const;
    // False when the user chose not to write a rich text as plain text.
    bool writeText(const QString &path, bool rich, TextFile::PlainForm &form);
    // A write of the text over path, where that is the window's file and it holds what the window
    // cannot show, asks first: false when the user keeps the file as it is.
    bool unshownDropAgreed(const QString &path);
    // While set, changes of the document are changes of the text's look (font, size) alone: the
    // text itself stays, so they are no edit.
    bool formatting = false;
    QString headingStamp;
    QString ownHeading;
    bool headingGiven = false;
};

#include "documents/PrintReports.h"
#include "documents/RES_ShowFile.h"

#include "common/widgets/AboutQUORVEL.h"
#include "common/frame/ChartDialogs.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/widgets/HelpViewer.h"
#include "common/text/KeyCodes.h"
#include "common/frame/MainWindowServices.h"
#include "common/text/Masks.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "common/state/REP_Module4.h"
#include "common/widgets/StandardDialogs.h"
#include "common/frame/ToolbarAndStatus.h"
#include "common/frame/Twips.h"
#include "documents/LinePieces.h"
#include "documents/RES_FIND.h"
#include "documents/RtfLists.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"
#include "documents/TextDialogs.h"
#include "documents/TextDocuments.h"
#include "documents/TextFile.h"
#include "documents/clsUndo.h"
#include "search/ReactionDialogs.h"
#include "search/ThermoDialogs.h"

#include <QScopedValueRollback>
#include <optional>
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QTextFrame>
#include <QUrl>
#include <QApplication>
#include <QMimeData>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QMimeData>
#include <QTextEdit>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString FontName = QStringLiteral("Courier New");

// The solver result window belongs to a layer above this one; the main window closes it.
void unloadResultWindow() {
    if (MainWindowServices *main = MainWindowServices::instance())
        main->unloadResultWindow();
}

Qt::KeyboardModifiers shiftState(const QKeyEvent *event) { return event->modifiers() & ~Qt::KeypadModifier; }

void selectRange(QTextEdit *editor, long start, long length) {
    const int last = editor->document()->characterCount() - 1;
    const int from = std::clamp(static_cast<int>(start), 0, last);
    const int to = std::clamp(static_cast<int>(start + length), from, last);
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

long caret(const QTextEdit *editor) { return editor->textCursor().selectionStart(); }

QFont editorFont(double size) {
    QFont font(FontName);
    font.setPointSizeF(size);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// The main window's status area is on show.
bool statusAreaShown() {
    MainWindowServices *main = MainWindowServices::instance();
    QWidget *area = main ? main->statusArea() : nullptr;
    return area && !area->isHidden();
}

// A file with the extension "rtf", in any letter case, holds rich text; any other file plain text.
bool richExtension(const QString &extension) { return extension.toLower() == QLatin1String("rtf"); }

} // namespace

RES_ShowFile::RES_ShowFile(QWidget *parent)
    : DocumentWindow(MainWindowServices::TextBar, QSize(twips(12000), twips(7500)), QSize(320, 200), parent) {
    // Before the menus: the registry of commands not built yet knows the items by this owner.
    setObjectName(QStringLiteral("RES_ShowFile"));
    setWindowTitle(QStringLiteral("Text Editor"));
    buildControls();
    buildMenus();
}

RES_ShowFile::~RES_ShowFile() = default;

RES_ShowFile *RES_ShowFile::active() { return MainWindowServices::active<RES_ShowFile>(); }

namespace {

// The editor of a text window. A plain text's paragraph separators and the noncharacters U+FDD0
// and U+FDD1 stand in the document as other characters (the document would take them for the ends
// of its paragraphs); a copy or a drag takes the characters of the file, not their stand-ins.
// A plain-text window takes a paste or a drop as the plain text it will save.
class DocumentEdit : public QTextEdit {
public:
    DocumentEdit(QWidget *parent, const TextFile::PlainForm &form, const long &kind)
        : QTextEdit(parent), form(form), kind(kind) {
        // In an emptied row the editor takes the format of the row's own break, which may continue
        // a long line: typed text and the breaks Enter makes never continue a line.
        connect(this, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat &format) {
            if (format.hasProperty(LinePieces::ContinuesLine) && !textCursor().hasSelection()) {
                QTextCharFormat typed = format;
                typed.clearProperty(LinePieces::ContinuesLine);
                setCurrentCharFormat(typed);
            }
        });
    }

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override {
        return QTextEdit::canInsertFromMimeData(source) ||
               (kind == 0 && source && (source->hasImage() || !richTextOf(source).isEmpty()));
    }

    void insertFromMimeData(const QMimeData *source) override {
        if (kind == 0 && source) {
            insertRich(source);
            return;
        }
        if (!source) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        // Only text goes into a plain text, a long line shown in pieces.
        QString text = source->hasText()   ? source->text()
                       : source->hasHtml() ? QTextDocumentFragment::fromHtml(source->html()).toPlainText()
                                           : QString();
        if (!picturesLeftOut(source, text))
            return;
        text = LineEnds::toLf(std::move(text));
        if (text.isEmpty())
            return;
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        LinePieces::Writer writer(cursor, cursor.charFormat());
        writer.add(text);
        cursor.endEditBlock();
        setTextCursor(writer.cursor());
        ensureCursorVisible();
    }

    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Cut))
            LinePieces::keepLineApart(textCursor());
        QTextEdit::keyPressEvent(event);
    }

    QMimeData *createMimeDataFromSelection() const override {
        // A plain text gives its text alone; the text of a rich one too is each line shown in
        // pieces as the one line it is.
        QMimeData *data = kind == 0 ? QTextEdit::createMimeDataFromSelection() : new QMimeData;
        bool listed = false; // the plain text then carries the list marks, the line pieces joined
        if (data && kind == 0) {
            // The editor's own copy names only the formats it makes itself until it has made them,
            // so the rich text beside them would go unseen: its formats are made here, once.
            auto *whole = new QMimeData;
            for (const QString &format : data->formats())
                whole->setData(format, data->data(format));
            delete data;
            data = whole;
            QTextDocument copy;
            selectionInto(copy);
            data->setData(QLatin1String(RichTextFormats[0]), RtfWriter::write(&copy));
            // Other programs take the numbers and bullets of a list as text.
            for (QTextBlock block = copy.begin(); block.isValid() && !listed; block = block.next())
                listed = block.textList() != nullptr;
            if (listed) {
                QString text = TextFile::plainCharacters(&copy);
                for (const QChar end : {QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
                    text.replace(end, QLatin1Char('\n'));
                data->setText(text.replace(QChar(QChar::Nbsp), QLatin1Char(' ')));
            }
        }
        if (const QTextCursor selection = textCursor(); data && !listed)
            data->setText(LinePieces::plainText(document(), selection.selectionStart(), selection.selectionEnd()));
        if (!data || form.standIns.isEmpty())
            return data;
        const QString originals = TextFile::heldApart();
        const auto restored = [&](QString text) {
            for (qsizetype i = 0; i < form.standIns.size() && i < originals.size(); ++i)
                text.replace(form.standIns[i], originals[i]);
            return text;
        };
        if (data->hasHtml())
            data->setHtml(restored(data->html()));
        if (data->hasText())
            data->setText(restored(data->text()));
        return data;
    }

private:
    // The pictures (and other objects) of a rich text pasted into a plain text are named first: true
    // when the paste goes on, then text holds no mark of them.
    static bool picturesLeftOut(const QMimeData *source, QString &text) {
        const bool rich = source->hasHtml() || !richTextOf(source).isEmpty() || source->hasImage();
        const qsizetype objects = rich ? text.count(QChar::ObjectReplacementCharacter) : 0;
        if (objects == 0 && !(text.isEmpty() && source->hasImage()))
            return true;
        text.remove(QChar::ObjectReplacementCharacter);
        if (text.isEmpty()) {
            Prompt::msgBox(QStringLiteral("Plain text cannot hold a picture: nothing is pasted."), Prompt::OKOnly,
                           Prompt::Exclamation, Prompt::Title);
            return false;
        }
        const QString what = objects == 1 ? QStringLiteral("1 picture or object")
                                          : QString::number(objects) + QStringLiteral(" pictures or objects");
        return Prompt::msgBox(QStringLiteral("Plain text cannot hold the ") + what +
                                  QStringLiteral(" of the pasted text: they are left out.\n\nDo you want to "
                                                 "paste the text without them? No pastes nothing."),
                              Prompt::YesNo | Prompt::DefaultButton2, Prompt::Question, Prompt::Title) == Prompt::Yes;
    }

    // The names other programs and this one give rich text on the clipboard.
    static constexpr const char *RichTextFormats[] = {"text/rtf", "application/rtf", "text/richtext"};

    static QByteArray richTextOf(const QMimeData *source) {
        for (const char *format : RichTextFormats)
            if (source->hasFormat(QLatin1String(format)))
                if (const QByteArray bytes = source->data(QLatin1String(format)); RtfReader::looksLikeRtf(bytes))
                    return bytes;
        return QByteArray();
    }

    // The selection as a document of its own, which Copy writes as this program's rich text: every
    // run's font and size, raised text, each picture with its own bytes, tables, and the lists with
    // the document's list tables.
    void selectionInto(QTextDocument &copy) const {
        copy.setDefaultFont(document()->defaultFont());
        QTextFrameFormat tables = document()->rootFrame()->frameFormat();
        // Of the document's own groups only its lists go with a selection.
        tables.setProperty(RtfProperty::DocumentWords,
                           RtfLists::tablesOf(tables.property(RtfProperty::DocumentWords).toByteArray()));
        copy.rootFrame()->setFrameFormat(tables);
        QTextCursor start(&copy);
        RtfReader::insertWithPictures(start, textCursor().selection(), document());
    }

    // The lists of a paste go by the document's list tables: joined into them, each pasted item
    // takes the number its list has in them.
    void joinLists(const QTextDocument &pasted, int from, int to) {
        const QByteArray lists =
            RtfLists::tablesOf(pasted.rootFrame()->frameFormat().property(RtfProperty::DocumentWords).toByteArray());
        if (lists.isEmpty())
            return;
        QTextFrameFormat own = document()->rootFrame()->frameFormat();
        QByteArray words = own.property(RtfProperty::DocumentWords).toByteArray();
        const std::map<int, int> numbers = RtfLists::join(words, lists);
        own.setProperty(RtfProperty::DocumentWords, words);
        document()->rootFrame()->setFrameFormat(own);
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            const auto number = numbers.find(format.intProperty(RtfProperty::ListOverride));
            if (!format.hasProperty(RtfProperty::ListOverride) || number == numbers.end() ||
                number->first == number->second)
                continue;
            QTextBlockFormat renumbered;
            renumbered.setProperty(RtfProperty::ListOverride, number->second);
            QTextCursor(block).mergeBlockFormat(renumbered);
        }
    }

    void insertRich(const QMimeData *source) {
        QTextCursor cursor = textCursor();
        const int from = cursor.selectionStart();
        if (const QByteArray bytes = richTextOf(source); !bytes.isEmpty()) {
            QTextDocument pasted;
            QList<RtfReader::Unshown> unshown;
            if (RtfReader::read(bytes, &pasted, nullptr, nullptr, &unshown)) {
                // The pictures come with their bytes, under names of their bytes.
                RtfReader::insertWithPictures(cursor, QTextDocumentFragment(&pasted), &pasted);
                joinLists(pasted, from, cursor.position());
                setTextCursor(cursor);
                if (!unshown.isEmpty())
                    Prompt::msgBox(QStringLiteral("The pasted text holds what this window cannot show: ") +
                                       RtfReader::describe(unshown) + QStringLiteral(". They are not pasted."),
                                   Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                return;
            }
        }
        if (!source->hasText() && !source->hasHtml() && source->hasImage()) {
            // A picture alone comes in as a picture the file keeps, in PNG.
            const QImage image = qvariant_cast<QImage>(source->imageData());
            if (image.isNull())
                return;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QBuffer::WriteOnly);
            image.save(&buffer, "PNG");
            const QString name = QStringLiteral("rtf-picture:") +
                                 QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
            document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat picture;
            picture.setName(name);
            picture.setWidth(image.width());
            picture.setHeight(image.height());
            picture.setProperty(RtfProperty::PictureBytes, png);
            picture.setProperty(RtfProperty::PictureKind, int(PictureKind::Png));
            cursor.insertImage(picture);
            setTextCursor(cursor);
            return;
        }
        QTextEdit::insertFromMimeData(source);
        // Text from elsewhere keeps its fonts and sizes for the file and shows in the window's.
        RtfReader::keepFontsApart(document(), from, textCursor().position());
    }

    const TextFile::PlainForm &form;
    const long &kind; // the window's ResKind: 0 rich text
};

} // namespace

void RES_ShowFile::buildControls() {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(twips(70), twips(100), twips(70), twips(70));
    column->setSpacing(0);

    RichTextBox1 = new DocumentEdit(this, ResForm, ResKind);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAcceptRichText(true);
    QFont font(FontName, 10);
    font.setStyleHint(QFont::TypeWriter);
    RichTextBox1->document()->setDefaultFont(font);
    watchDocument(RichTextBox1->document());
    RichTextBox1->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    column->addWidget(RichTextBox1, 1);

    // The buffer through which the document is printed; never shown.
    RichTextBox2 = new QTextEdit(this);
    RichTextBox2->setObjectName(QStringLiteral("RichTextBox2"));
    RichTextBox2->hide();

    connect(RichTextBox1, &QTextEdit::selectionChanged, this, &RES_ShowFile::selChange);
}

void RES_ShowFile::buildMenus() {
    auto on = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    const auto thermoCommand = [](MainWindowServices::ThermoCommand command) {
        if (MainWindowServices *main = MainWindowServices::instance())
            main->runThermoCommand(command);
    };
    // Paste, Delete and Select All of the Edit menu and of the pop-up menu; Select All reports its
    // errors under the code of its menu.
    const auto paste = [this] { ClipInRich(true); };
    const auto deleteSelection = [this] { ErrorTrap::run("17#010. ", [this] { EditDelete(); }); };
    const auto selectAll = [this](const char *errorCode) {
        return [this, errorCode] { ErrorTrap::run(errorCode, [this] { SelectAll(); }); };
    };
    // The commands of the menu bar that open, save, close or change the document first close the
    // print previews, so that none goes on showing a text that is about to change or go.
    const auto closing = [&on](QAction *action, auto handler) {
        on(action, [handler] {
            ReportPreview::UnloadReportPreviews();
            handler();
        });
    };

    QMenu *file = addBarMenu("FOLE", QStringLiteral("File"));
    QMenu *newMenu = addSubMenu(file, "NEWFILE", QStringLiteral("New"));
    closing(addItem(newMenu, "TEXTDOC", QStringLiteral("Text Document")), [] {
        ErrorTrap::run("17#001. ", [] {
            QString caption;
            Module1::NewTextDocument(caption, true);
        });
    });
    closing(addItem(newMenu, "NEWREACDB", QStringLiteral("Reaction Database")), [] {
        ErrorTrap::run("17#021 ", [] {
            if (MainWindowServices *main = MainWindowServices::instance())
                main->newReactionDatabase();
        });
    });
    closing(addItem(file, "OPENRES", QStringLiteral("Open...")), [] {
        ErrorTrap::run("17#022. ", [] {
            if (MainWindowServices *main = MainWindowServices::instance())
                main->openDocument(QString());
        });
    });
    closing(addItem(file, "CLOSERES", QStringLiteral("Close")),
            [this] { ErrorTrap::run("17#004. ", [this] { unloadWindow(); }); });
    file->addSeparator();
    QMenu *thermo = addSubMenu(file, "RES_THERMODatabase", QStringLiteral("THERMO Database"));
    on(addItem(thermo, "RESTHERMShow", QStringLiteral("Show")), [thermoCommand] {
        ErrorTrap::run("17#033. ",
                       [thermoCommand] { thermoCommand(MainWindowServices::ThermoCommand::Show); });
    });
    on(addItem(thermo, "RESTHERMOpen", QStringLiteral("Connect")),
       [thermoCommand] { thermoCommand(MainWindowServices::ThermoCommand::Connect); });
    on(addItem(thermo, "RESTHERMNew", QStringLiteral("New")),
       [thermoCommand] { thermoCommand(MainWindowServices::ThermoCommand::New); });
    file->addSeparator();
    closing(addItem(file, "SAVERES", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S)), [this] {
        bool cancelled = false;
        SVTXT(cancelled);
    });
    closing(addItem(file, "SAVEASRES", QStringLiteral("Save as...")), [this] {
        bool cancelled = false;
        SAVEAS(cancelled);
    });
    file->addSeparator();
    on(addItem(file, "PAGESETUP", QStringLiteral("Print...")), [this] { PrintTxt(); });
    file->addSeparator();
    closing(addItem(file, "EXITRES", QStringLiteral("Exit")),
            [] { ErrorTrap::run("17#011. ", [] { REP_Module4::EndProgram(); }); });

    QMenu *edit = addBarMenu("EditRES", QStringLiteral("Edit"));
    closing(addItem(edit, "CUTTX", QStringLiteral("Cut\tCtrl+X")),
            [this] { ErrorTrap::run("17#007. ", [this] { TEXT_CUT(); }); });
    closing(addItem(edit, "COPYTX", QStringLiteral("Copy\tCtrl+C")),
            [this] { ErrorTrap::run("17#005. ", [this] { TEXT_COPY(); }); });
    closing(addItem(edit, "PASTETX", QStringLiteral("Paste\tCtrl+V")), paste);
    closing(addItem(edit, "EDIT_DEL", QStringLiteral("Delete\tDel")), deleteSelection);
    edit->addSeparator();
    closing(addItem(edit, "SELALL", QStringLiteral("Select All\tCtrl+A")), selectAll("17#031. "));
    edit->addSeparator();
    closing(addItem(edit, "RICH_FIND", QStringLiteral("Find/Replace...")), [] { RES_FIND::showDialog(); });
    edit->addSeparator();
    closing(addItem(edit, "DATATIME", QStringLiteral("Date/Time")),
            [this] { ErrorTrap::run("17#009. ", [this] { DateTime(); }); });

    QMenu *format = addBarMenu("TXTFormat", QStringLiteral("Format"));
    QAction *wrap = addItem(format, "TXTWORDWRAP", QStringLiteral("Word Wrap"));
    wrap->setCheckable(true);
    closing(wrap, [this] { WordWrap(); });
    QMenu *sizes = addSubMenu(format, "Viewer_FONTSIZE", QStringLiteral("Text Size"));
    for (auto [name, caption, size] :
         {std::tuple{"FNT_LargeX", "Large", 14L}, std::tuple{"FONT_MediumX", "Medium", 11L},
          std::tuple{"FONT_SmallX", "Small", 9L}}) {
        QAction *action = addItem(sizes, name, QString::fromLatin1(caption));
        action->setCheckable(true);
        const long chosen = size;
        closing(action, [this, chosen] { SetTextSize(chosen); });
    }

    QMenu *kinetics = addBarMenu("TXT_REKINET", QStringLiteral("Reaction Kinetics"));
    on(addItem(kinetics, "TXT_OUTPUT", QStringLiteral("Solver Output Dialog")),
       [this] { TXT_OUTPUT_Click(); });

    addWindowMenu("WINDOWLIST", QStringLiteral("Window"),
                  {{{"TILYHOR", "Tile Horizontally", 1, "17#035. "},
                    {"TILEVERT", "Tile Vertically", 2, "17#034. "},
                    {"CASCADE", "Cascade", 0, "17#003. "},
                    {"ARANGEICONS", "Arrange Icons", 3, "17#002. "}}});

    QMenu *help = addBarMenu("RESHELP", QStringLiteral("Help"));
    on(addItem(help, "RES_USGUID", QStringLiteral("User Guide")),
       [] { SOL_Module::ShowHelpFile(HelpTopic::TextDocuments); });
    help->addSeparator();
    on(addItem(help, "RES_ABOUT", QStringLiteral("About")), [] { ErrorTrap::skip([] { AboutQUORVEL::showModal(); }); });

    POP = addPopupMenu("POP", QStringLiteral("POP"));
    on(addItem(POP, "RICH_CUT", QStringLiteral("Cut")), [this] { TEXT_CUT(); });
    on(addItem(POP, "RICH_COPY", QStringLiteral("Copy")), [this] { TEXT_COPY(); });
    on(addItem(POP, "RICH_PASTE", QStringLiteral("Paste")), paste);
    on(addItem(POP, "RICH_DELETE", QStringLiteral("Delete")), deleteSelection);
    POP->addSeparator();
    on(addItem(POP, "RICH_SELECTALL", QStringLiteral("Select All")), selectAll("17#031-2 "));
}

// --- Load, activation, unload ---------------------------------------------------------------------

void RES_ShowFile::Form_Load() {
    ErrorTrap::run("17#019. ", [this] {
        Undo = new clsUndo(this);
        connect(Undo, &clsUndo::StateChanged, this, &RES_ShowFile::Undo_StateChanged);
        Undo->Create(this, RichTextBox1, 250);
        // Installed after the undo object's, so the window sees Ctrl+Z and Ctrl+Y first.
        RichTextBox1->installEventFilter(this);
        RichTextBox1->viewport()->installEventFilter(this);

        Module1::ShowToolbarSet(5);
        IsSolTmp = false;
        Module1::UnloadThermoDialogs(QString());
        Module1::UnloadReactionDialogs(QString());
        Module1::UnloadChartDialogs();

        ResMustSave = false;
        for (const char *name : {"CUTTX", "COPYTX", "EDIT_DEL", "RICH_CUT", "RICH_COPY", "RICH_DELETE"})
            setItemEnabled(name, false);
        setButtonEnabled("TXT_CUT", false);
        setButtonEnabled("TXT_COPY", false);

        RichTextBox2->hide();
        CtrlDown = false;

        ResFntSize = Globals::TxtFntSize;
        FntSize(ResFntSize);

        // The caption is given after the load (the file's name, or the new document's): the heading
        // takes the date and time of the load and the caption the window has when it is printed.
        headingStamp = QStringLiteral("Quorvel, ") + Masks::formatDate(QDate::currentDate(), "mmm d yyyy") +
                       QStringLiteral(", ") + QLocale().toString(QTime::currentTime(), QLocale::LongFormat) +
                       QStringLiteral(", ");
        Globals::PageHeadTxt = pageHeading();
        Globals::PageNumShow = 1;
        Globals::PageNumFirst = 1;

        ResKind = 1;
        FindStart = 0;

        ResRightMargin = 0;
        setRightMargin(0);
        if (QAction *wrap = item(QStringLiteral("TXTWORDWRAP")))
            wrap->setChecked(true);

        if (QMdiSubWindow *frame = subWindow(); Globals::SolFileOpening && frame) {
            // Normal state without showing the window yet: its opener shows it once the file is in.
            frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            frame->move(twips(400), twips(300));
        }
        EnabThermoFunc();
    });
}

void RES_ShowFile::Form_Activate() {
    showSolverFileAsItIs();
    if (statusAreaShown())
        TxShowBar();
    ResActiv();
}

void RES_ShowFile::ResActiv() {
    ErrorTrap::run("17#018. ", [this] {
        Module1::ShowToolbarSet(5);
        FinfTxSol();
        Module1::UnloadThermoDialogs(QString());
        Module1::UnloadReactionDialogs(QString());
        Module1::UnloadChartDialogs();
        SolMenu(IsSolFile);
        const bool selected = RichTextBox1->textCursor().hasSelection();
        setButtonEnabled("TXT_CUT", selected && !IsSolFile);
        setButtonEnabled("TXT_COPY", selected);
        setButtonEnabled("RICH_UNDO", Undo && Undo->canUndo());
        setButtonEnabled("RICH_REDO", Undo && Undo->canRedo());
        ResFntSize = Globals::TxtFntSize;
        FntSize(ResFntSize);
        EnabThermoFunc();
    });
}

void RES_ShowFile::Form_Unload(bool &cancel) {
    cancel = false;
    const auto toolbar5Visible = [this](bool visible) {
        if (QToolBar *bar = toolbar())
            bar->setVisible(visible);
    };
    // The result window this window opened goes with it.
    if (OutputOpen)
        ErrorTrap::skip([] { unloadResultWindow(); });
    const bool noPrompt = (IsSolFile && !IsSolTmp) || LoadErrNum == 75;
    if (!noPrompt) {
        ErrorTrap::skip([this] { RichTextBox2->clear(); });
        Globals::UnloadCancel = false;
        const bool mustSave = ResMustSave;
        if (mustSave) {
            ErrorTrap::skip([this] {
                if (QMdiSubWindow *frame = subWindow(); frame && frame->isMinimized())
                    frame->showNormal();
                showAndActivate();
                RichTextBox1->setFocus();
            });
            // The question names the file Yes writes; a window without one asks for it.
            const QString question =
                !ResPath.isEmpty()
                    ? QStringLiteral("Do you want to save changes to '") + ResName + QStringLiteral("'?")
                    : QStringLiteral("Do you want to save the text document '") + windowTitle() +
                          QStringLiteral("'?");
            const int answer = Prompt::msgBox(question, Prompt::YesNoCancel, Prompt::Question, Prompt::Title);
            bool keepOpen = answer == Prompt::Cancel;
            if (answer == Prompt::Yes) {
                bool saveCancelled = false;
                SVTXT(saveCancelled);
                keepOpen = saveCancelled;
            }
            if (keepOpen) {
                toolbar5Visible(true);
                Globals::UnloadCancel = true;
                cancel = true;
                return;
            }
        }
        // The result window of the run that wrote the program folder's solver file goes too.
        if (IsSolTmp)
            ErrorTrap::skip([] { unloadResultWindow(); });
    }
    // The find dialog and the toolbar serve whichever text window is active: another one keeps them
    // (the window that becomes active next sets the toolbar it needs), the last one takes them along.
    const QList<RES_ShowFile *> windows = MainWindowServices::documentWindows<RES_ShowFile>();
    const bool lastTextWindow =
        std::all_of(windows.begin(), windows.end(), [this](const RES_ShowFile *window) { return window == this; });
    if (lastTextWindow)
        toolbar5Visible(false);
    ErrorTrap::skip([lastTextWindow] {
        Module1::UnloadTextDialogs(lastTextWindow ? QString() : QStringLiteral("RES_FIND"));
    });
    ErrorTrap::skip([] { Module1::ShowStatusArea(-1, false, QString()); });
}

void RES_ShowFile::TXT_OUTPUT_Click() {
    // The text and the results beside it show the same file.
    ErrorTrap::skip([this] { showSolverFileAsItIs(); });
    // Each step goes on when the one before failed.
    for (RES_ShowFile *window : MainWindowServices::documentWindows<RES_ShowFile>())
        ErrorTrap::skip([window] { window->ResBBFalse(); });
    ErrorTrap::skip([] { unloadResultWindow(); });
    ErrorTrap::skip([this] {
        if (MainWindowServices *main = MainWindowServices::instance())
            main->showSolverOutput(ResPath, false);
    });
    OutputOpen = true;
}

bool RES_ShowFile::showSolverFileAsItIs() {
    if (!IsSolFile || ResPath.isEmpty() || ResMustSave)
        return false;
    const CheckedWrite::Stamp now = CheckedWrite::stampOf(ResPath);
    // A file that is gone leaves the window as it was: there is nothing newer to show.
    if (!now.exists || now == ResStamp)
        return false;
    bool failed = false;
    OPEN_Rich(ResPath, failed);
    return !failed;
}

// --- Modes and menus --------------------------------------------------------------------------------

void RES_ShowFile::IsSolferFile(bool flag) {
    IsSolFile = flag;
    SolMenu(IsSolFile);
}

void RES_ShowFile::SolMenu(bool solver) {
    RichTextBox1->setReadOnly(solver);
    const bool selected = RichTextBox1->textCursor().hasSelection();
    // Cut and Delete also need a selection.
    for (const char *name : {"CUTTX", "EDIT_DEL", "RICH_CUT", "RICH_DELETE"})
        setItemEnabled(name, !solver && selected);
    for (const char *name : {"PASTETX", "DATATIME", "RICH_PASTE"})
        setItemEnabled(name, !solver);
    setItemEnabled("SAVERES", !solver && !IsSolTmp);
    if (active() == this) {
        setButtonEnabled("SAVE", !solver);
        setButtonEnabled("TXT_CUT", !solver && selected);
        setButtonEnabled("TXT_PASTE", !solver);
    }
    if (QAction *kinetics = item(QStringLiteral("TXT_REKINET")))
        kinetics->setEnabled(solver);
    if (solver) {
        const QColor tint(180, 190, 210);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, tint);
        setPalette(palette);
        setAutoFillBackground(true);
        QPalette editorPalette = RichTextBox1->palette();
        editorPalette.setColor(QPalette::Base, tint);
        RichTextBox1->setPalette(editorPalette);
    }
}

void RES_ShowFile::selChange() {
    ErrorTrap::run("17#028. ", [this] {
        const bool selected = RichTextBox1->textCursor().hasSelection();
        for (const char *name : {"CUTTX", "COPYTX", "EDIT_DEL", "RICH_CUT", "RICH_COPY", "RICH_DELETE"})
            setItemEnabled(name, selected);
        if (active() == this) {
            setButtonEnabled("TXT_CUT", selected);
            setButtonEnabled("TXT_COPY", selected);
        }
        if (IsSolFile)
            SolMenu(true);
    });
}

void RES_ShowFile::EnabThermoFunc() {
    const bool databaseWindowOpen = MainWindowServices::databaseWindowOpen();
    setItemEnabled("RESTHERMOpen", !databaseWindowOpen);
    setItemEnabled("RESTHERMNew", !databaseWindowOpen);
    setItemEnabled("RESTHERMShow", true);
}

void RES_ShowFile::TxShowBar() {
    MainWindowServices *main = MainWindowServices::instance();
    if (!main)
        return;
    Module1::ShowStatusArea(2, false, IsSolFile ? QStringLiteral("So:") : QStringLiteral("Te:"));
    QLabel *label = main->statusSlot(2);
    if (!label)
        return;
    label->setText(ResPath.isEmpty() ? QStringLiteral("Text Document") : ResPath);
    label->resize(std::max(0, main->mainWidget()->width() - twips(500)), label->height());
    label->setVisible(true);
}

void RES_ShowFile::FinfTxSol() {
    ErrorTrap::skip([this] {
        if (RES_FIND *dialog = RES_FIND::instance())
            dialog->IsSol(IsSolFile);
    });
}

void RES_ShowFile::Undo_StateChanged() {
    ErrorTrap::run("17#015. ", [this] {
        // Only the active window's state belongs on the toolbar.
        RES_ShowFile *current = active();
        if (current && current != this)
            return;
        setButtonEnabled("RICH_UNDO", Undo->canUndo());
        setButtonEnabled("RICH_REDO", Undo->canRedo());
    });
}

// --- Editor events ---------------------------------------------------------------------------------

bool RES_ShowFile::eventFilter(QObject *watched, QEvent *event) {
    if (watched == RichTextBox1) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F1) {
                SOL_Module::ShowHelpFile(HelpTopic::TextDocuments);
                return true;
            }
            keyDown(KeyCodes::virtualKey(key), shiftState(key));
        } else if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The editor handles the release first, so the caret is where the key left it.
            const bool handled = QWidget::eventFilter(watched, event);
            keyUp(KeyCodes::virtualKey(key));
            return handled;
        }
    } else if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        ErrorTrap::run("17#026. ", [this] { FindStart = caret(RichTextBox1); });
        if (mouse->button() == Qt::RightButton)
            POP->popup(mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

// Keys do not decide whether the text changed: the document itself tells (watchDocument), so a
// paste by Shift+Insert, a drop or a key that changes nothing are all judged by what they did.
void RES_ShowFile::keyDown(int code, Qt::KeyboardModifiers shift) {
    ErrorTrap::run("17#027. ", [&] {
        CtrlDown = shift == Qt::ControlModifier;
        if (CtrlDown && code == 'V')
            PasteStart = caret(RichTextBox1);
    });
}

void RES_ShowFile::keyUp(int code) {
    FindStart = caret(RichTextBox1);
    if (code == 'V' && CtrlDown) {
        const long end = RichTextBox1->textCursor().position();
        selectRange(RichTextBox1, PasteStart, end - PasteStart);
    }
    CtrlDown = false;
}

// --- Clipboard and edit commands -----------------------------------------------------------------

void RES_ShowFile::TEXT_COPY() {
    // The copy replaces the clipboard's content whole; with nothing selected the clipboard keeps
    // what it holds.
    ErrorTrap::run("17#006. ", [this] { RichTextBox1->copy(); });
}

void RES_ShowFile::TEXT_CUT() {
    ErrorTrap::run("17#008. ", [this] {
        if (RichTextBox1->isReadOnly())
            return;
        LinePieces::keepLineApart(RichTextBox1->textCursor());
        RichTextBox1->cut();
    });
}

void RES_ShowFile::EditDelete() {
    if (RichTextBox1->isReadOnly())
        return;
    LinePieces::keepLineApart(RichTextBox1->textCursor());
    RichTextBox1->textCursor().removeSelectedText();
}

void RES_ShowFile::SelectAll() { RichTextBox1->selectAll(); }

bool RES_ShowFile::SelZxBB() const {
    const QAction *copy = item(QStringLiteral("COPYTX"));
    return copy && copy->isEnabled();
}

void RES_ShowFile::ClipInRich(bool selectPasted) {
    ErrorTrap::run("17#023. ", [this, selectPasted] {
        if (RichTextBox1->isReadOnly())
            return;
        RichTextBox1->setUpdatesEnabled(false);
        const long start = RichTextBox1->document()->isEmpty() ? 0 : caret(RichTextBox1);
        RichTextBox1->paste();
        if (selectPasted)
            selectRange(RichTextBox1, start, RichTextBox1->textCursor().position() - start);
        else
            selectRange(RichTextBox1, 0, 0);
        RichTextBox1->setUpdatesEnabled(true);
    });
}

// The date and time go straight into the document: the clipboard keeps whatever it held.
void RES_ShowFile::DateTime() {
    if (RichTextBox1->isReadOnly())
        return;
    const QString text = Masks::formatDate(QDate::currentDate(), "mmm d yyyy") + QStringLiteral(", ") +
                         QLocale().toString(QTime::currentTime(), QLocale::LongFormat);
    QTextCursor cursor = RichTextBox1->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    selectRange(RichTextBox1, start, text.size());
}

// --- Text size and wrapping --------------------------------------------------------------------------

void RES_ShowFile::FntSize(long size) {
    ErrorTrap::run("17#032. ", [this, size] {
        // The window shows every text in Courier New at the size chosen: the document's default
        // font, which no character overrides. The text and its formats stay as they are.
        const QScopedValueRollback<bool> look(formatting, true);
        QTextDocument *doc = RichTextBox1->document();
        const QFont font = editorFont(static_cast<double>(size));
        if (doc->defaultFont() != font)
            doc->setDefaultFont(font);
        for (auto [name, itemSize] :
             {std::pair{"FONT_SmallX", 9L}, std::pair{"FONT_MediumX", 11L}, std::pair{"FNT_LargeX", 14L}}) {
            if (QAction *action = item(QString::fromLatin1(name)))
                action->setChecked(size == itemSize);
        }
    });
}

void RES_ShowFile::watchDocument(QTextDocument *document) {
    connect(document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!formatting && (removed != 0 || added != 0))
            ResMustSave = true;
    });
}

void RES_ShowFile::SetTextSize(long size) {
    ResFntSize = size;
    Globals::TxtFntSize = size;
    FntSize(size);
}

void RES_ShowFile::WordWrap() {
    QAction *wrap = item(QStringLiteral("TXTWORDWRAP"));
    // The item's check has already flipped when its trigger arrives.
    const bool wrapNow = wrap ? wrap->isChecked() : ResRightMargin != 0;
    setRightMargin(wrapNow ? 0 : 200000);
    if (wrap)
        wrap->setChecked(wrapNow);
}

void RES_ShowFile::setRightMargin(long twipsValue) {
    ResRightMargin = twipsValue;
    if (twipsValue == 0) {
        RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        RichTextBox1->setLineWrapMode(QTextEdit::FixedPixelWidth);
        RichTextBox1->setLineWrapColumnOrWidth(twips(static_cast<double>(twipsValue)));
    }
}

// --- Undo and redo -----------------------------------------------------------------------------------

void RES_ShowFile::Rich_Undo() {
    ErrorTrap::run("17#016. ", [this] {
        RichTextBox1->setUpdatesEnabled(false);
        Undo->Undo();
        RichTextBox1->setUpdatesEnabled(true);
    });
}

void RES_ShowFile::Rich_Redo() {
    ErrorTrap::run("17#017. ", [this] {
        RichTextBox1->setUpdatesEnabled(false);
        const long start = caret(RichTextBox1);
        Undo->Redo();
        if (!Undo->canRedo())
            selectRange(RichTextBox1, start, 0);
        RichTextBox1->setUpdatesEnabled(true);
    });
}

// --- Find and replace ----------------------------------------------------------------------------------

void RES_ShowFile::Find_Rich(const QString &findText, int options, bool showEnd) {
    ErrorTrap::run("17#036. ", [&] {
        const int from =
            std::clamp(static_cast<int>(FindStart), 0, RichTextBox1->document()->characterCount() - 1);
        const QTextCursor match = RES_FIND::findIn(RichTextBox1->document(), findText, from, options);
        // A match across the edge of two pieces of a line holds the break between them too.
        if (match.isNull()) {
            FindPos = -1;
        } else {
            FindPos = match.selectionStart();
            RichTextBox1->setTextCursor(match);
            FindStart = match.selectionEnd();
        }
        if (FindPos == -1) {
            if (showEnd)
                Prompt::msgBox(QStringLiteral("End of search."), Prompt::OKOnly, Prompt::NoIcon,
                               Prompt::AppTitle);
            FindStart = 0;
        }
    });
}

void RES_ShowFile::Replace_Rich(const QString &replaceText) {
    ErrorTrap::run("17#037. ", [&] {
        if (FindPos < 0 || RichTextBox1->isReadOnly())
            return;
        QTextCursor match = RichTextBox1->textCursor();
        LinePieces::replace(match, match.selectionStart(), match.selectionEnd(), replaceText);
        selectRange(RichTextBox1, FindPos, replaceText.size());
        FindStart = FindPos + replaceText.size();
    });
}

QList<std::pair<int, int>> RES_ShowFile::matchesToReplace(const QString &findText, const QString &replaceText,
                                                          int options) const {
    QList<std::pair<int, int>> matches;
    if (findText.isEmpty())
        return matches;
    QTextDocument *document = RichTextBox1->document();
    // A text over several lines: the matches one Find Next after another meets.
    if (findText.contains(QLatin1Char('\n'))) {
        for (QTextCursor match;
             !(match = RES_FIND::findIn(document, findText, matches.isEmpty() ? 0 : matches.back().second, options))
                  .isNull();)
            matches.append({match.selectionStart(), match.selectionEnd()});
        return matches;
    }
    const Qt::CaseSensitivity sensitivity = options & 4 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = options & 2;
    const auto wordCharacter = [](QChar c) { return !c.isNull() && c.isLetterOrNumber(); };
    for (QTextBlock block = document->begin(); block.isValid();) {
        // A line shown in pieces is searched whole: pieces[k] is where the k-th piece starts in
        // the line's text and in the document.
        QString text = block.text();
        std::vector<std::pair<qsizetype, int>> pieces{{0, block.position()}};
        for (block = block.next(); LinePieces::continues(block); block = block.next()) {
            pieces.emplace_back(text.size(), block.position());
            text += block.text();
        }
        const auto position = [&pieces](qsizetype at) {
            const auto piece = std::prev(std::upper_bound(pieces.begin(), pieces.end(), at,
                                                          [](qsizetype a, const auto &p) { return a < p.first; }));
            return piece->second + int(at - piece->first);
        };
        // The search sees a no-break space as a blank, as Find Next does.
        text.replace(QChar::Nbsp, QLatin1Char(' '));
        // The matches are those one Find Next and Replace after another would meet: a whole word is
        // judged by the text around it as the replacements before it have left it. consumed: where
        // the last replacement ended; before: the character in front of that point by then.
        qsizetype consumed = 0;
        QChar before;
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(findText, from, sensitivity)) >= 0;) {
            const qsizetype end = at + findText.size();
            if (wholeWord) {
                const QChar previous = at > consumed ? text[at - 1] : before;
                const QChar next = end < text.size() ? text[end] : QChar();
                if (wordCharacter(previous) || wordCharacter(next)) {
                    from = at + 1;
                    continue;
                }
            }
            matches.append({position(at), position(end - 1) + 1});
            if (!replaceText.isEmpty())
                before = replaceText.back();
            else if (at > consumed)
                before = text[at - 1];
            consumed = from = end;
        }
    }
    return matches;
}

void RES_ShowFile::Replace_ALL(const QString &findText, const QString &replaceText, int options) {
    ErrorTrap::run("17#038. ", [&] {
        if (RichTextBox1->isReadOnly())
            return;
        // A long text takes a while: the pointer and the status area say so until it is done.
        MousePointer::busy();
        Module1::ShowStatusText(QStringLiteral("Replacing every '") + findText + QStringLiteral("' with '") +
                                    replaceText + QStringLiteral("' in the document..."),
                                false, IsSolFile ? QStringLiteral("So:") : QStringLiteral("Te:"));
        const auto done = [this] {
            MousePointer::normal();
            RichTextBox1->setUpdatesEnabled(true);
            TxShowBar();
        };
        long count = 0;
        try {
            selectRange(RichTextBox1, 0, 0);
            RichTextBox1->setUpdatesEnabled(false);
            const QList<std::pair<int, int>> matches = matchesToReplace(findText, replaceText, options);
            count = matches.size();
            // One edit: the editor lays the text out once, not once for every replacement, and the
            // text between the matches keeps its look. A match across the edge of two pieces of a
            // line leaves the pieces apart.
            QTextCursor edit(RichTextBox1->document());
            edit.beginEditBlock();
            int shift = 0;
            int last = -1;
            for (const auto &[start, end] : matches) {
                last = start + shift;
                shift = LinePieces::replace(edit, last, end + shift, replaceText) - end;
            }
            edit.endEditBlock();
            // The last replacement is left selected.
            if (last >= 0)
                selectRange(RichTextBox1, last, replaceText.size());
            FindPos = -1;
            FindStart = 0;
        } catch (...) {
            done();
            throw;
        }
        done();
        Prompt::msgBox(QStringLiteral("In the document, ") + QString::number(count) +
                           QStringLiteral(" replacement(s) have been made."),
                       Prompt::OKOnly, Prompt::NoIcon, Prompt::AppTitle);
    });
}

// --- Opening and saving --------------------------------------------------------------------------------

void RES_ShowFile::OPEN_Rich(const QString &path, bool &failed) {
    failed = false;
    QString readNote;
    QList<RtfReader::Unshown> unshown;
    try {
        QString extension;
        if (path.startsWith(QLatin1Char('$'))) {
            setCaption(path.mid(1));
            ResPath.clear();
        } else {
            ResPath = path;
            // Taken before the read: a change made while it reads counts as a change too.
            ResStamp = CheckedWrite::stampOf(path);
            long count = 0;
            Module1::SplitFileName(path, ResName, extension, count);
            setCaption(ResName);
        }
        RichTextBox1->setUpdatesEnabled(false);
        selectRange(RichTextBox1, 0, 0);
        if (!ResPath.isEmpty()) {
            ResKind = richExtension(extension) ? 0 : 1;
            // The text is put together in a document of its own, already in the window's font, and
            // handed to the editor whole: the editor then lays it out once, in the background.
            const auto newDocument = [this] {
                auto *doc = new QTextDocument(RichTextBox1);
                doc->setUndoRedoEnabled(false);
                doc->setDefaultFont(editorFont(static_cast<double>(ResFntSize)));
                return doc;
            };
            QTextDocument *doc = newDocument();
            // Shown in the document's default font: the text carries no font of its own.
            const QTextCharFormat format;
            try {
                if (ResKind == 0) {
                    QString reason;
                    if (!RtfReader::read(TextFile(ResPath).read(), doc, &reason, &readNote, &unshown)) {
                        // A damaged rich text says where it is damaged.
                        const QString invalid = QStringLiteral("Invalid file format");
                        throw TextFile::LoadError{321, reason == RtfReader::notRtfMessage()
                                                           ? invalid
                                                           : invalid + QStringLiteral(". ") + reason};
                    }
                } else {
                    // A plain file goes in as it is read, a piece at a time; a long line is shown in
                    // pieces.
                    std::optional<LinePieces::Writer> writer;
                    ResForm = TextFile(ResPath).readPlainText(
                        [&doc, &format, &writer](const QString &piece) {
                            if (!writer)
                                writer.emplace(QTextCursor(doc), format);
                            writer->add(piece);
                        },
                        [&doc, &newDocument, &writer] {
                            writer.reset();
                            delete doc;
                            doc = newDocument();
                        });
                    readNote = ResForm.note;
                }
            } catch (...) {
                delete doc;
                throw;
            }
            QPointer<QTextDocument> previous = RichTextBox1->document();
            RichTextBox1->setDocument(doc);
            watchDocument(doc);
            if (previous && previous != doc)
                previous->deleteLater();
        }
        selectRange(RichTextBox1, 0, 0);
        RichTextBox1->setUpdatesEnabled(true);

        IsSolTmp = TextFile::isSolverTmp(ResPath);
        setItemEnabled("SAVERES", !IsSolTmp && !IsSolFile);
        // A scratch file of the program is deleted once shown or at the exit: Save asks where
        // the text should go instead of writing there.
        if (TextFile::isScratch(ResPath))
            ResPath.clear();
        if (statusAreaShown())
            TxShowBar();
        ResMustSave = false;
        ResUnshown = unshown;
        // The text is shown as read; what was not read, or may be missing, is named.
        if (!readNote.isEmpty())
            Prompt::msgBox(readNote, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        if (!unshown.isEmpty())
            Prompt::msgBox(QStringLiteral("The file '") + ResName +
                               QStringLiteral("' holds what this window cannot show: ") +
                               RtfReader::describe(unshown) +
                               QStringLiteral(". They are not shown, and Save asks before it writes the file "
                                              "without them."),
                           Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
    } catch (const TextFile::LoadError &error) {
        RichTextBox1->setUpdatesEnabled(true);
        LoadErrNum = error.number;
        Prompt::msgBox(error.description, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        failed = true;
    } catch (const std::exception &error) {
        RichTextBox1->setUpdatesEnabled(true);
        LoadErrNum = 5;
        Prompt::msgBox(QString::fromUtf8(error.what()), Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        failed = true;
    }
}

void RES_ShowFile::NewPath(bool &cancelled, QString &path) {
    ErrorTrap::run("17#020. ", [&] {
        const QString filter = QStringLiteral("All Files (*.*)|*.*|Text files (*.txt)|*.txt");
        // Rich text asks for the third entry of a two-entry filter; the dialog then shows the first.
        const long filterIndex = ResKind == 1 ? 2 : 3;
        for (;;) {
            cancelled = false;
            int dialogCancelled = 0;
            Module1::ShowSaveDialog(1, path, filterIndex, dialogCancelled, filter, QStringLiteral("Save As"),
                                    proposedPath());
            if (dialogCancelled != 0) {
                cancelled = true;
                return;
            }
            QString name, extension;
            long count = 0;
            Module1::SplitFileName(path, name, extension, count);
            extension = extension.toLower();
            if (const int answer = TextFileNames::refuseExtension(extension)) {
                if (answer == Prompt::Cancel) {
                    cancelled = true;
                    return;
                }
                continue;
            }
            if (TextFile::isSolverTmp(path)) {
                Prompt::msgBox(
                    QStringLiteral("The file '") + path +
                        QStringLiteral("' is an internal QUORVEL file. Please enter another file path."),
                    Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
                continue;
            }
            if (extension.isEmpty())
                path += QStringLiteral(".txt");
            // The rule judges the file written, whatever the dialog asked; the dialog asked about
            // the name as typed, not about the one with ".txt".
            if (OutputFiles::refused(path) || (extension.isEmpty() && !OutputFiles::replaceAgreed(path)))
                continue;
            return;
        }
    });
}

// The window's own file; for a window without one, the file proposed for it, else its caption,
// never the name of a scratch file of the program.
QString RES_ShowFile::proposedPath() const {
    if (!ResPath.isEmpty())
        return ResPath;
    if (!SaveProposal.isEmpty())
        return SaveProposal;
    return TextFile::isScratchName(windowTitle()) ? QString() : windowTitle();
}

void RES_ShowFile::SVTXT(bool &cancelled) {
    cancelled = false;
    const bool ran = ErrorTrap::run("17#030. ", [&] {
        if (ResPath.isEmpty()) {
            QString path;
            NewPath(cancelled, path);
            if (cancelled)
                return;
            QString name, extension;
            long count = 0;
            Module1::SplitFileName(path, name, extension, count);
            const long kind = richExtension(extension) ? 0 : 1;
            // The window takes the file's name only once the file holds its text.
            if (!writeText(path, kind == 0, ResForm)) {
                cancelled = true;
                return;
            }
            ResStamp = CheckedWrite::stampOf(path);
            ResPath = path;
            ResName = name;
            ResKind = kind;
            setCaption(ResName);
            ResMustSave = false;
            return;
        } else if (const QString refusal = OutputFiles::ownFileRefusal(ResPath); !refusal.isEmpty()) {
            // A file of the program shown in a window is not written back over.
            OutputFiles::showRefusal(refusal);
            cancelled = true;
            return;
        } else if (!OutputFiles::changedAgreed(ResPath, ResStamp) || !unshownDropAgreed(ResPath)) {
            cancelled = true;
            return;
        }
        if (!writeText(ResPath, ResKind == 0, ResForm)) {
            cancelled = true;
            return;
        }
        ResUnshown.clear();
        ResStamp = CheckedWrite::stampOf(ResPath);
        ResMustSave = false;
    });
    // A save that failed has not kept the text: whoever asked for it must not go on as if it had.
    if (!ran)
        cancelled = true;
}

// A copy: the window stays bound to its own file, which its caption, its close question and its
// Save go on naming and writing.
void RES_ShowFile::SAVEAS(bool &cancelled) {
    const bool ran = ErrorTrap::run("17#029. ", [&] {
        QString path;
        NewPath(cancelled, path);
        if (cancelled)
            return;
        QString name, extension;
        long count = 0;
        Module1::SplitFileName(path, name, extension, count);
        if (!unshownDropAgreed(path)) {
            cancelled = true;
            return;
        }
        TextFile::PlainForm form = ResForm;
        if (!writeText(path, richExtension(extension), form)) {
            cancelled = true;
            return;
        }
        if (FileIdentity::same(path, ResPath))
            ResUnshown.clear();
    });
    if (!ran)
        cancelled = true;
}

bool RES_ShowFile::unshownDropAgreed(const QString &path) {
    if (ResUnshown.isEmpty() || !FileIdentity::same(path, ResPath))
        return true;
    return Prompt::msgBox(QStringLiteral("The file '") + path + QStringLiteral("' holds what this window cannot show (") +
                              RtfReader::describe(ResUnshown) +
                              QStringLiteral("). Saving writes the file without them.\n\nDo you want to save it "
                                             "anyway? No leaves the file as it is; Save As can write the text to "
                                             "another file."),
                          Prompt::YesNo + Prompt::DefaultButton2, Prompt::Question, Prompt::Title) == Prompt::Yes;
}

bool RES_ShowFile::writeText(const QString &path, bool rich, TextFile::PlainForm &form) {
    // A rich text written as plain text: what plain text cannot hold is named first.
    if (const QString lost = rich || ResKind != 0 ? QString() : TextFile::plainLeavesOut(RichTextBox1->document());
        !lost.isEmpty() &&
        Prompt::msgBox(QStringLiteral("Plain text cannot hold all of this rich text: ") + lost +
                           QStringLiteral(".\n\nDo you want to save it as plain text to '") + path +
                           QStringLiteral("' anyway? No writes nothing; a name ending in .rtf keeps them."),
                       Prompt::YesNo | Prompt::DefaultButton2, Prompt::Question, Prompt::Title) != Prompt::Yes)
        return false;
    if (TextFile(path).write(RichTextBox1->document(), rich, form, &form.lines))
        return true;
    form.windows1252 = false;
    Module1::ShowStatusText(
        QStringLiteral("Saved as UTF-8: the text holds characters Windows-1252 cannot hold."), false,
        IsSolFile ? QStringLiteral("So:") : QStringLiteral("Te:"));
    return true;
}

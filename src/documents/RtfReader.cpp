#include "documents/RtfReader.h"

#include "documents/RtfReaderCodePages.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

// Keep: a group of the document the window keeps as the file gives it (styles, lists, information);
// Probe: a group that is not shown, counted only where it holds something.
// Shape: a drawing object, whose text is not shown but whose picture (the property pib) is.
// ListText: a list item's number or bullet as text, up to its tab; words after the tab (some
// writers put the item's whole paragraph in the group) are the item's text.
// Numbering: a paragraph's bullet or number of the older form, kept as the file gives it.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture, Keep, Probe, Shape, ListText, Numbering };

// Content the document cannot show, in the order of the table of names below.
enum class Loss {
    Footnote,
    HeaderFooter,
    Hidden,
    Field,
    Comment,
    Picture,
    Object,
    Drawing,
    NestedRow,
    MergedRow,
    CodePage,
    Count
};

struct LossName {
    const char *kind;
    const char *plural;
};
constexpr LossName LossNames[int(Loss::Count)] = {
    {"footnote", "footnotes"},
    {"header or footer", "headers or footers"},
    {"piece of hidden text", "pieces of hidden text"},
    {"field instruction", "field instructions"},
    {"comment", "comments"},
    {"picture of a kind the window cannot show", "pictures of a kind the window cannot show"},
    {"embedded object", "embedded objects"},
    {"drawing object", "drawing objects"},
    {"row of a table inside a table", "rows of tables inside tables"},
    {"table row with merged cells", "table rows with merged cells"},
    {"letter in a code page the window cannot read", "letters in a code page the window cannot read"},
};

// The underline words besides the single line \ul, each with how the window shows it.
struct UnderlineKind {
    const char *word;
    QTextCharFormat::UnderlineStyle shown;
};
constexpr UnderlineKind UnderlineKinds[] = {
    {"ul", QTextCharFormat::SingleUnderline},      {"uld", QTextCharFormat::DotLine},
    {"uldash", QTextCharFormat::DashUnderline},    {"uldashd", QTextCharFormat::DashDotLine},
    {"uldashdd", QTextCharFormat::DashDotDotLine}, {"uldb", QTextCharFormat::SingleUnderline},
    {"ulhwave", QTextCharFormat::WaveUnderline},   {"ulldash", QTextCharFormat::DashUnderline},
    {"ulth", QTextCharFormat::SingleUnderline},    {"ulthd", QTextCharFormat::DotLine},
    {"ulthdash", QTextCharFormat::DashUnderline},  {"ulthdashd", QTextCharFormat::DashDotLine},
    {"ulthdashdd", QTextCharFormat::DashDotDotLine}, {"ulthldash", QTextCharFormat::DashUnderline},
    {"ululdbwave", QTextCharFormat::WaveUnderline}, {"ulw", QTextCharFormat::SingleUnderline},
    {"ulwave", QTextCharFormat::WaveUnderline},
};

// A paragraph's format as the file gives it.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
    int lineSpacing = 0;                                       // \sl: twips, negative exactly
    bool lineMultiple = false;
    bool breakBefore = false; // \pagebb
    int style = -1;
    int list = 0, level = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType tabType = QTextOption::LeftTab; // of the next tab stop
    QByteArray words; // the paragraph's words the window keeps as they are
    QByteArray numbering; // the paragraph's bullet or number of the older form (\pn), as the file gives it

    bool operator==(const ParagraphState &) const = default;
};

// Everything a group saves and restores when it ends.
struct GroupState {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int underlineKind = 0; // into UnderlineKinds
    int caps = 0;          // 1 small capitals, 2 all capitals
    int highlight = 0;     // index into the colour table; 0 none
    int charStyle = -1;
    QByteArray charWords; // the run's words the window keeps as they are
    int vertical = 0; // 1 superscript, 2 subscript
    int raise = 0;    // half points up (negative: down)
    int color = 0; // index into the colour table; 0 is the automatic colour
    int unicodeSkip = 1;
    ParagraphState paragraph;
    bool inTable = false; // the paragraph is in a table (\intbl)
    Destination destination = Destination::Text;
    qsizetype openedAt = 0; // the byte of the brace that opened the group

    bool sameCharacterFormat(const GroupState &o) const {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               underline == o.underline && strike == o.strike && vertical == o.vertical && raise == o.raise &&
               color == o.color && underlineKind == o.underlineKind && caps == o.caps && highlight == o.highlight &&
               charStyle == o.charStyle && charWords == o.charWords;
    }
};

// The number format (as \levelnfc gives it) of a bullet or number of the older form, -1 for a
// paragraph that continues an item and shows none.
int numberingKind(const QByteArray &group) {
    const auto has = [&group](const char *word) {
        const QByteArray w = QByteArray("\\") + word;
        for (qsizetype at = group.indexOf(w); at >= 0; at = group.indexOf(w, at + 1)) {
            const qsizetype end = at + w.size();
            if (end >= group.size() || !QChar::isLetter(char32_t(uchar(group[end]))))
                return true;
        }
        return false;
    };
    if (has("pnlvlcont"))
        return -1;
    if (has("pnlvlblt"))
        return 23;
    const std::pair<const char *, int> kinds[] = {{"pnucrm", 1}, {"pnlcrm", 2}, {"pnucltr", 3}, {"pnlcltr", 4}};
    for (const auto &[word, kind] : kinds)
        if (has(word))
            return kind;
    return 0;
}

enum class Word {
    Par,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Down,
    InTable,
    TableLevel,
    RowDefaults,
    CellEdge,
    Border,
    BorderNone,
    Merged,
    NestedRow,
    PictureGroup,
    PictureFormat, // character: the PictureKind, 0 for kinds the window cannot show
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    ShapePicture, // a group the star marks as optional that holds a picture the window can show
    Shape,        // a drawing object: shown where it holds a picture, counted where it does not
    ShapeInstructions, // the star group of a shape's properties, its picture among them
    ListText,          // an item's number or bullet as text, which the list shows
    Numbering,         // a paragraph's bullet or number of the older form
    Unshown,      // character: the Loss; the group is skipped
    FontSize,
    Font,
    ColorIndex,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Unicode,
    UnicodeSkip,
    Tab,
    Line,
    DefaultFont,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    Binary,
    Cell,
    Row,
    SkipDestination,
    Character, // a word that stands for one character (\emdash, \bullet ...)
    Ignored,   // the header's own words (\rtf1, \ansi)
    CodePage,
    FontCharset,
    FontCodePage,
    FontFamily,
    FontPitch,
    KeptChar,  // a run's word the window keeps as it is
    KeptPara,  // a paragraph's word the window keeps as it is
    Indent,    // character: which (ParagraphMeasure); the word is kept as it is too
    TabStop,
    TabKind,   // character: the QTextOption::TabType
    TabLeader, // kept as it is
    PageBefore,
    ParagraphStyle,
    CharacterStyle,
    ListNumber,
    ListLevelNumber,
    Highlight,
    Capitals, // character: 1 small, 2 all
    Page,
    Section,
    KeepDestination,
    ProbeDestination, // character: the Loss counted where the group holds something
    ListDefinition,   // in the list table: \list, \listlevel, \levelnfc, \listid, \listoverride
    ListLevelGroup,
    LevelFormat,
    ListId,
    ListOverrideGroup,
};

enum class ParagraphMeasure : char16_t { Left, Right, First, Before, After, LineSpacing, LineMultiple };

struct WordInfo {
    Word word;
    char16_t character = 0;
};

const QHash<QByteArray, WordInfo> &wordTable() {
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        t.insert("par", {Word::Par});
        t.insert("sect", {Word::Section});
        t.insert("page", {Word::Page});
        for (const char *own : {"rtf", "ansi", "mac", "pc", "pca"})
            t.insert(own, {Word::Ignored});
        t.insert("ansicpg", {Word::CodePage});
        t.insert("fcharset", {Word::FontCharset});
        t.insert("cpg", {Word::FontCodePage});
        for (const char *family : {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi"})
            t.insert(family, {Word::FontFamily});
        t.insert("fprq", {Word::FontPitch});
        for (const char *kept : {"lang", "langfe", "langnp", "langfenp", "kerning", "expnd", "expndtw", "charscalex",
                                 "outl", "shad", "embo", "impr", "noproof", "ltrch", "rtlch", "loch", "hich", "dbch",
                                 "afs", "ab", "ai", "alang", "fittext", "webhidden", "cgrid", "snapgrid"})
            t.insert(kept, {Word::KeptChar});
        for (const char *kept :
             {"keep", "keepn", "widctlpar", "nowidctlpar", "hyphpar", "outlinelevel", "sbauto", "saauto",
              "contextualspace", "adjustright", "aspalpha", "aspnum", "faauto", "rtlpar", "ltrpar", "nooverflow",
              "wrapdefault", "noline", "nosnaplinegrid", "brdrt", "brdrb", "brdrl", "brdrr", "brdrw", "brsp",
              "shading", "mirrorindent", "indmirror", "lisa", "lisb", "cufi", "culi", "curi", "qk", "qt"})
            t.insert(kept, {Word::KeptPara});
        const std::pair<const char *, ParagraphMeasure> measures[] = {
            {"li", ParagraphMeasure::Left},        {"lin", ParagraphMeasure::Left},
            {"ri", ParagraphMeasure::Right},       {"rin", ParagraphMeasure::Right},
            {"fi", ParagraphMeasure::First},       {"sb", ParagraphMeasure::Before},
            {"sa", ParagraphMeasure::After},       {"sl", ParagraphMeasure::LineSpacing},
            {"slmult", ParagraphMeasure::LineMultiple}};
        for (const auto &[name, measure] : measures)
            t.insert(name, {Word::Indent, char16_t(measure)});
        t.insert("tx", {Word::TabStop});
        t.insert("tb", {Word::TabStop});
        t.insert("tqr", {Word::TabKind, char16_t(QTextOption::RightTab)});
        t.insert("tqc", {Word::TabKind, char16_t(QTextOption::CenterTab)});
        t.insert("tqdec", {Word::TabKind, char16_t(QTextOption::DelimiterTab)});
        for (const char *leader : {"tldot", "tlmdot", "tlhyph", "tlul", "tlth", "tleq"})
            t.insert(leader, {Word::TabLeader});
        t.insert("pagebb", {Word::PageBefore});
        t.insert("s", {Word::ParagraphStyle});
        t.insert("cs", {Word::CharacterStyle});
        t.insert("ls", {Word::ListNumber});
        t.insert("ilvl", {Word::ListLevelNumber});
        t.insert("highlight", {Word::Highlight});
        t.insert("scaps", {Word::Capitals, 1});
        t.insert("caps", {Word::Capitals, 2});
        for (const char *kept : {"stylesheet", "info", "listtable", "listoverridetable", "userprops", "docvar",
                                 "mmathPr"})
            t.insert(kept, {Word::KeepDestination});
        t.insert("list", {Word::ListDefinition});
        t.insert("listlevel", {Word::ListLevelGroup});
        t.insert("levelnfc", {Word::LevelFormat});
        t.insert("levelnfcn", {Word::LevelFormat});
        t.insert("listid", {Word::ListId});
        t.insert("listoverride", {Word::ListOverrideGroup});
        t.insert("pard", {Word::Pard});
        t.insert("plain", {Word::Plain});
        t.insert("b", {Word::Bold});
        t.insert("i", {Word::Italic});
        for (size_t kind = 0; kind < std::size(UnderlineKinds); ++kind)
            t.insert(UnderlineKinds[kind].word, {Word::Underline, char16_t(kind)});
        t.insert("ulnone", {Word::UnderlineNone});
        t.insert("strike", {Word::Strike});
        t.insert("striked", {Word::Strike});
        t.insert("v", {Word::Hidden});
        t.insert("super", {Word::Super});
        t.insert("sub", {Word::Sub});
        t.insert("nosupersub", {Word::NoSuperSub});
        t.insert("up", {Word::Up});
        t.insert("dn", {Word::Down});
        t.insert("intbl", {Word::InTable});
        t.insert("itap", {Word::TableLevel});
        t.insert("trowd", {Word::RowDefaults});
        t.insert("cellx", {Word::CellEdge});
        for (const char *border : {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot", "brdrdash", "brdrhair",
                                   "brdrtriple", "brdrinset", "brdroutset", "brdrdashsm", "brdrdashd"})
            t.insert(border, {Word::Border});
        t.insert("brdrnone", {Word::BorderNone});
        t.insert("brdrnil", {Word::BorderNone});
        for (const char *merged : {"clmgf", "clmrg", "clvmgf", "clvmrg"})
            t.insert(merged, {Word::Merged});
        t.insert("pict", {Word::PictureGroup});
        t.insert("pngblip", {Word::PictureFormat, char16_t(PictureKind::Png)});
        t.insert("jpegblip", {Word::PictureFormat, char16_t(PictureKind::Jpeg)});
        for (const char *other : {"emfblip", "wmetafile", "macpict", "pmmetafile", "dibitmap", "wbitmap"})
            t.insert(other, {Word::PictureFormat, 0});
        t.insert("picw", {Word::PictureWidth});
        t.insert("pich", {Word::PictureHeight});
        t.insert("picwgoal", {Word::PictureGoalWidth});
        t.insert("pichgoal", {Word::PictureGoalHeight});
        t.insert("picscalex", {Word::PictureScaleX});
        t.insert("picscaley", {Word::PictureScaleY});
        t.insert("shppict", {Word::ShapePicture});
        t.insert("shp", {Word::Shape});
        t.insert("shpinst", {Word::ShapeInstructions});
        t.insert("listtext", {Word::ListText});
        t.insert("pntext", {Word::ListText});
        t.insert("pn", {Word::Numbering});
        t.insert("fs", {Word::FontSize});
        t.insert("f", {Word::Font});
        t.insert("cf", {Word::ColorIndex});
        t.insert("ql", {Word::AlignLeft});
        t.insert("qc", {Word::AlignCenter});
        t.insert("qr", {Word::AlignRight});
        t.insert("qj", {Word::AlignJustify});
        t.insert("qd", {Word::AlignJustify});
        t.insert("u", {Word::Unicode});
        t.insert("uc", {Word::UnicodeSkip});
        t.insert("tab", {Word::Tab});
        t.insert("line", {Word::Line});
        t.insert("deff", {Word::DefaultFont});
        t.insert("fonttbl", {Word::FontTable});
        t.insert("colortbl", {Word::ColorTable});
        t.insert("red", {Word::Red});
        t.insert("green", {Word::Green});
        t.insert("blue", {Word::Blue});
        t.insert("bin", {Word::Binary});
        t.insert("cell", {Word::Cell});
        t.insert("nestcell", {Word::Tab});
        t.insert("row", {Word::Row});
        t.insert("nestrow", {Word::NestedRow});
        t.insert("emdash", {Word::Character, 0x2014});
        t.insert("endash", {Word::Character, 0x2013});
        t.insert("bullet", {Word::Character, 0x2022});
        t.insert("lquote", {Word::Character, 0x2018});
        t.insert("rquote", {Word::Character, 0x2019});
        t.insert("ldblquote", {Word::Character, 0x201C});
        t.insert("rdblquote", {Word::Character, 0x201D});
        t.insert("emspace", {Word::Character, 0x2003});
        t.insert("enspace", {Word::Character, 0x2002});
        t.insert("qmspace", {Word::Character, 0x2005});
        // Groups whose content is not document text.
        // Groups that hold what the document cannot show: skipped, and counted.
        const std::pair<const char *, Loss> unshown[] = {
            {"footnote", Loss::Footnote},
            {"fldinst", Loss::Field}, {"annotation", Loss::Comment}, {"object", Loss::Object},
            {"do", Loss::Drawing}};
        for (const auto &[name, loss] : unshown)
            t.insert(name, {Word::Unshown, char16_t(loss)});
        // A header or footer that holds nothing (one empty paragraph) is no loss.
        for (const char *probed : {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"})
            t.insert(probed, {Word::ProbeDestination, char16_t(Loss::HeaderFooter)});
        static const char *const skipped =
            "objdata atnid atnauthor xe tc txe rxe themedata "
            "colorschememapping datastore xmlnstbl revtbl "
            "rsidtbl generator filetbl pgdsctbl shprslt shptxt nonshppict "
            "bkmkstart bkmkend template ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn pntxta pntxtb "
            "listpicture private passwordhash";
        for (const QByteArray &d : QByteArray(skipped).split(' '))
            t.insert(d, {Word::SkipDestination});
        return t;
    }();
    return table;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
public:
    Parser(const QByteArray &data, qsizetype start, QTextDocument *doc)
        : data(data), pos(start), cursor(doc) {}

    void run();
    // The kinds of content met that the document cannot show, in the order first met.
    QList<RtfReader::Unshown> unshown() const;
    // Why the input cannot be read whole, naming its line; empty when it was read.
    const QString &damage() const { return damaged; }
    // What was read around and what the file may lack, each naming its line; empty when there is none.
    QString notes() const;

private:
    static constexpr int maxDepth = 512;
    static constexpr int maxWordLength = 32;
    static constexpr int parameterLimit = 1000000000;
    // The most bytes of the document's own words and groups kept (styles, lists, page): far more
    // than any word processor's header, so paper and margins after the biggest list table stay.
    static constexpr qsizetype keptLimit = 16 * 1024 * 1024;
    // The most columns a table takes (the widest a common editor makes); cells beyond it go into
    // the last one. A row then never costs more than this many cells, however short its text.
    static constexpr int maxColumns = 63;

    void openGroup(qsizetype at);
    void damagedAt(qsizetype at, const QString &why);
    // The line of the input byte at (from 1): CR LF, LF and a lone CR each end one.
    int lineOf(qsizetype at) const;
    // Only white space, NUL bytes and end-of-file marks (Ctrl-Z) from pos to the end of the input.
    bool nothingMore() const;
    bool closeGroup(); // false once the outermost group has ended
    void controlWord(QByteArrayView name, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    void applyWord(const WordInfo &info, QByteArrayView name, bool hasParameter, int parameter);
    // Adds a word to those kept as they are; the same word given again replaces it.
    static void keepWord(QByteArray &words, QByteArrayView name, bool hasParameter, int parameter);
    void enterDestination(Destination destination);
    void emitChar(char16_t c, bool escaped = false);
    void emitByte(unsigned char byte, bool escaped = false);
    void endParagraph();
    void flushRun();
    void newBlock();
    void applyBlockFormat();
    void commitFontName();
    void commitColor();
    const QTextCharFormat &formatOf(const GroupState &s);
    void lose(Loss loss);
    // True for text, a paragraph mark or a picture that is hidden: a hidden stretch is counted once
    // and never shown.
    bool passedAsHidden(bool hidden);
    // Before text or a picture that is shown: into its table cell (or out of the table), and into
    // the new paragraph a paragraph mark left pending.
    void beginShown();
    // Before text or a paragraph mark of the document: into the table cell it belongs to, or out
    // of the table when it belongs to none.
    void placeText();
    void placeInCell();
    void leaveTable();
    void endCell();
    void endRow();
    void endPicture();
    void insertPicture(const QImage &image);

    GroupState &state() { return states.back(); }

    const QByteArray &data;
    qsizetype pos;
    QTextCursor cursor;
    std::vector<GroupState> states{GroupState{}};
    int overflowDepth = 0;
    int skipCount = 0; // fallback characters still to skip after \u
    QString damaged;
    bool documentClosed = false;
    bool documentEnded = false; // the brace that closes the document was met, text may follow it
    int controlLine = 0;        // the first line whose control codes were passed over, 0: none
    int escapeLine = 0;         // the first line with an escape that names no character, 0: none
    QByteArray escapeText;      // that escape as the file has it
    int cutLine = 0;            // the line the input ends on inside the document, 0: it closes
    // The group that is not text (a font table, a skipped destination) closed last, when no text has
    // been read since: -1 when there is none.
    qsizetype destinationClosedAt = -1;

    QString pending;
    GroupState runState;
    bool formatDirty = true;
    bool paragraphPending = false;
    ParagraphState blockFormat; // the format last given to a paragraph
    bool blockFormatGiven = false;
    QByteArray breakBefore; // the break in front of the paragraph being read: "page", "sect" or none
    QByteArray blockBreak;  // the break given with the format last given
    std::vector<std::pair<GroupState, QTextCharFormat>> formats; // recently used, a few at most

    // Content the document cannot show, by kind; the order in which kinds were first met.
    int losses[int(Loss::Count)] = {};
    std::vector<Loss> lossOrder;
    bool inHidden = false; // the last character met was hidden text

    // The table being read: the cell the next text goes into, and whether the cursor is in it.
    QTextTable *table = nullptr;
    int tableRow = 0;
    int tableColumn = 0;
    bool cellPlaced = false;
    std::vector<int> cellEdges; // \cellx of the row being defined
    bool rowBorders = false;
    bool rowMerged = false;
    // The words of the row being defined as the file gives them, while its definition is read; the
    // definition of each row of the table read so far.
    bool rowDefining = false;
    QByteArray rowWords;
    QList<QByteArray> rowsRead;
    void keepRows();

    // The picture being read.
    struct Picture {
        QByteArray bytes;
        int nibble = -1;
        int kind = -1; // PictureKind, 0 for a kind the window cannot show, -1 not said
        int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
    } picture;

    int defaultFont = 0;
    int codePage = 1252; // \ansicpg
    struct Font {
        QString name;
        int charset = -1;
        int codePage = 0; // \cpg
        QByteArray family;
        int pitch = -1;
        // The code page its bytes are letters of; 0: the document's.
        int letters() const {
            if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
                return RtfCodePages::Symbol;
            if (const int page = RtfCodePages::ofCharset(charset))
                return page;
            return codePage;
        }
    };
    QHash<int, Font> fonts;
    QList<int> fontOrder; // the font table's numbers in the order the file gives them
    int fontTableNumber = 0;
    Font fontRead; // the entry of the font table being read
    QString fontName;
    int leadByte = -1; // the first byte of a letter of two
    int lettersOf(const GroupState &s) const;

    // What the document keeps as the file gives it.
    QByteArray documentWords;
    bool bodyStarted = false; // text or a paragraph mark has been read
    void keepDocumentWord(QByteArrayView name, bool hasParameter, int parameter);
    void putDocumentProperties();

    // The list tables: each list's number formats by level, and the list each \ls stands for.
    std::map<int, std::vector<int>> listFormats;
    std::map<int, int> listOverrides;
    std::vector<int> levelsRead;
    bool inOverride = false;
    int overrideList = 0;
    std::map<std::pair<int, int>, QTextList *> textLists;
    // The lists shown for bullets and numbers of the older form, by their group as the file gives it.
    std::map<QByteArray, QTextList *> oldLists;

    // A group that is not shown, counted where it holds something.
    size_t probeDepth = 0;
    bool probeContent = false;
    Loss probeLoss = Loss::HeaderFooter;

    bool shapePicture = false; // the drawing object being read holds a picture

    // The number or bullet of the list item being read, and whether its tab has ended it.
    QString listMark;
    bool listMarkEnded = false;
    // Text of the paragraph in a list item's mark group: the group is the paragraph's from here,
    // its mark shown as text where no list of the file numbers the paragraph.
    void showListText();
    // The mark of the paragraph's item is shown as text where neither a list nor a number of the
    // older form shows it: read before the paragraph's first text or its end.
    bool listMarkPending = false;
    void placeListMark();

    bool rowOpen = false; // a row is defined (\trowd) and not ended (\row)
    std::vector<QColor> colors;
    int red = -1, green = -1, blue = -1;
};

void Parser::run() {
    const qsizetype n = data.size();
    const char *bytes = data.constData();
    // One edit block: the cursor then skips laying out the paragraph after every insertion.
    cursor.beginEditBlock();
    while (pos < n) {
        const char c = bytes[pos];
        if (c == '{') {
            ++pos;
            openGroup(pos - 1);
        } else if (c == '}') {
            ++pos;
            if (!closeGroup())
                break;
        } else if (c == '\\') {
            ++pos;
            if (pos >= n)
                break;
            const char next = bytes[pos];
            if (isLetter(next)) {
                const qsizetype start = pos;
                while (pos < n && isLetter(bytes[pos]))
                    ++pos;
                const qsizetype length = pos - start;
                bool hasParameter = false;
                bool negative = false;
                qint64 value = 0;
                if (pos + 1 < n && bytes[pos] == '-' && isDigit(bytes[pos + 1])) {
                    negative = true;
                    ++pos;
                }
                while (pos < n && isDigit(bytes[pos])) {
                    hasParameter = true;
                    value = std::min<qint64>(value * 10 + (bytes[pos] - '0'), parameterLimit);
                    ++pos;
                }
                if (pos < n && bytes[pos] == ' ')
                    ++pos;
                if (skipCount > 0) {
                    --skipCount;
                    continue;
                }
                if (length <= maxWordLength)
                    controlWord(QByteArrayView(bytes + start, length), hasParameter,
                                int(negative ? -value : value));
            } else {
                ++pos;
                if (next == '\'') {
                    const qsizetype escapeAt = pos - 2;
                    int high = pos < n ? hexValue(bytes[pos]) : -1;
                    int low = pos + 1 < n ? hexValue(bytes[pos + 1]) : -1;
                    if (high >= 0)
                        ++pos;
                    if (high >= 0 && low >= 0)
                        ++pos;
                    if (skipCount > 0) {
                        --skipCount;
                        continue;
                    }
                    if (high >= 0 && low >= 0)
                        emitByte(static_cast<unsigned char>(high * 16 + low), true);
                    else if (escapeLine == 0 && state().destination == Destination::Text) {
                        // Half an escape stands for no character: what follows it is read as text.
                        escapeLine = lineOf(escapeAt);
                        escapeText = data.mid(escapeAt, pos - escapeAt);
                    }
                } else if (next == '{' || next == '}' || next == '\\') {
                    if (skipCount > 0) {
                        --skipCount;
                        continue;
                    }
                    emitChar(char16_t(next));
                } else if (next == '\r' || next == '\n') {
                    // A backslash before a line end is a paragraph mark.
                    endParagraph();
                } else {
                    if (skipCount > 0) {
                        --skipCount;
                        continue;
                    }
                    controlSymbol(next);
                }
            }
        } else {
            ++pos;
            if (c == '\r' || c == '\n')
                continue;
            if (skipCount > 0) {
                --skipCount;
                continue;
            }
            if (c == '\t')
                emitChar(u'\t');
            else
                emitByte(static_cast<unsigned char>(c));
        }
    }
    flushRun();
    if (!paragraphPending)
        applyBlockFormat();
    keepRows();
    putDocumentProperties();
    cursor.endEditBlock();
    // The input ends inside the document: what stood after that point is not in the file.
    if (!documentEnded)
        cutLine = lineOf(n);
    // A group that is not text (a font table, a skipped destination) and never closes has taken
    // everything after its start: what follows cannot be told from what belongs to it.
    // So has one that takes the closing brace of the document for its own: the document then never
    // closes, and nothing is read after that group.
    if (damaged.isEmpty()) {
        for (size_t i = 2; i < states.size(); ++i) {
            if (states[i].destination != Destination::Text) {
                damagedAt(states[i].openedAt, QStringLiteral("the group that opens there is never closed"));
                break;
            }
        }
    }
    if (damaged.isEmpty() && !documentClosed && destinationClosedAt >= 0)
        damagedAt(destinationClosedAt, QStringLiteral("the group that opens there is never closed"));
}

QString Parser::notes() const {
    QStringList notes;
    if (controlLine > 0)
        notes << QStringLiteral("Line %1 of the rich text holds control codes (such as NUL bytes) where the "
                                "format puts none; they were not read.")
                     .arg(controlLine);
    if (escapeLine > 0)
        notes << QStringLiteral("Line %1 of the rich text holds the escape '%2', which names no character; it "
                                "was not read.")
                     .arg(escapeLine)
                     .arg(QString::fromLatin1(escapeText));
    if (cutLine > 0)
        notes << QStringLiteral("The rich text ends on line %1 before its closing brace: the file may be cut "
                                "short, and all of it that is there is shown.")
                     .arg(cutLine);
    return notes.join(QLatin1Char(' '));
}

void Parser::damagedAt(qsizetype at, const QString &why) {
    if (damaged.isEmpty())
        damaged = QStringLiteral("The rich text is damaged on line ") + QString::number(lineOf(at)) +
                  QStringLiteral(": ") + why + QLatin1Char('.');
}

int Parser::lineOf(qsizetype at) const {
    int line = 1;
    const char *bytes = data.constData();
    for (qsizetype i = 0; i < at && i < data.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= data.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

bool Parser::nothingMore() const {
    for (qsizetype i = pos; i < data.size(); ++i) {
        const char c = data[i];
        // Ctrl-Z is the end-of-file mark older editors put after the text: no part of it.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0' && c != '\x1A')
            return false;
    }
    return true;
}

void Parser::openGroup(qsizetype at) {
    skipCount = 0;
    if (states.size() >= maxDepth) {
        ++overflowDepth;
        return;
    }
    states.push_back(states.back());
    states.back().openedAt = at;
}

bool Parser::closeGroup() {
    skipCount = 0;
    if (overflowDepth > 0) {
        --overflowDepth;
        return true;
    }
    // The first group is the document. What follows its end (a brace too many inside it, or text
    // after it) is read on in the state it ends with; only white space may end the input after it.
    if (states.size() <= 2) {
        documentEnded = true;
        documentClosed = nothingMore();
        return !documentClosed;
    }
    const Destination ended = state().destination;
    const qsizetype openedAt = state().openedAt;
    states.pop_back();
    if (ended != Destination::Text && state().destination == Destination::Text)
        destinationClosedAt = openedAt;
    // A group the document keeps goes as the file gives it, its braces included.
    if (ended == Destination::Keep && state().destination != Destination::Keep &&
        documentWords.size() + (pos - openedAt) <= keptLimit)
        documentWords += QByteArrayView(data).sliced(openedAt, pos - openedAt);
    if (ended == Destination::ListText && state().destination == Destination::Text)
        listMarkPending = !listMark.trimmed().isEmpty();
    if (ended == Destination::Numbering && state().destination == Destination::Text && pos - openedAt <= 4096)
        state().paragraph.numbering = QByteArrayView(data).sliced(openedAt, pos - openedAt).toByteArray();
    if (ended == Destination::Probe && states.size() < probeDepth) {
        if (probeContent)
            lose(probeLoss);
        probeDepth = 0;
    }
    if (ended == Destination::FontTable)
        commitFontName();
    // A drawing object is shown where it holds a picture; one of lines and text boxes is not.
    if (ended == Destination::Shape && state().destination == Destination::Text && !shapePicture)
        lose(Loss::Drawing);
    if (ended == Destination::Picture && state().destination != Destination::Picture)
        endPicture();
    formatDirty = true;
    return true;
}

void Parser::enterDestination(Destination destination) {
    // Destinations live in groups inside the document; at the top level they would swallow everything.
    if (states.size() > 2 && state().destination != Destination::Skip)
        state().destination = destination;
}

void Parser::controlWord(QByteArrayView name, bool hasParameter, int parameter) {
    if (rowDefining && state().destination == Destination::Text) {
        // A row's own words: the row's and its cells' formats, borders and edges.
        // Merges are left out: the window shows a merged cell as a cell of its own, and what is typed
        // there must stay in sight of other programs.
        const bool merge = name == "clmgf" || name == "clmrg" || name == "clvmgf" || name == "clvmrg";
        const bool rowWord = (name.startsWith("tr") && name != "trowd") || (name.startsWith("cl") && !merge) ||
                             name.startsWith("brdr") || name.startsWith("tbl") || name == "brsp" ||
                             name == "cellx" || name == "ltrrow" || name == "rtlrow" || name.startsWith("irow") ||
                             name == "lastrow";
        if (rowWord && rowWords.size() < 64 * 1024) {
            rowWords += '\\' + name.toByteArray();
            if (hasParameter)
                rowWords += QByteArray::number(parameter);
        } else if (name == "pard" || name == "intbl") {
            rowDefining = false;
        }
    }
    const auto &table = wordTable();
    const auto it = table.constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (it != table.constEnd())
        applyWord(it.value(), name, hasParameter, parameter);
    else if (!bodyStarted && states.size() == 2)
        keepDocumentWord(name, hasParameter, parameter);
}

void Parser::keepWord(QByteArray &words, QByteArrayView name, bool hasParameter, int parameter) {
    QByteArray word = '\\' + name.toByteArray();
    const bool tab = name.startsWith("t");
    if (!tab) {
        // The word as it stands, followed by its number or the next word.
        for (qsizetype at = words.indexOf(word); at >= 0; at = words.indexOf(word, at + 1)) {
            qsizetype end = at + word.size();
            if (end < words.size() && isLetter(words[end]))
                continue;
            while (end < words.size() && (isDigit(words[end]) || words[end] == '-'))
                ++end;
            words.remove(at, end - at);
            break;
        }
    }
    if (hasParameter)
        word += QByteArray::number(parameter);
    // A paragraph has only so many tab stops; what grows beyond is no format of the file's.
    if (words.size() + word.size() <= 1024)
        words += word;
}

void Parser::keepDocumentWord(QByteArrayView name, bool hasParameter, int parameter) {
    if (state().destination != Destination::Text || documentWords.size() > keptLimit)
        return;
    documentWords += '\\' + name.toByteArray();
    if (hasParameter)
        documentWords += QByteArray::number(parameter);
}

void Parser::applyWord(const WordInfo &info, QByteArrayView name, bool hasParameter, int parameter) {
    GroupState &s = state();
    const bool on = !hasParameter || parameter != 0;
    switch (info.word) {
    case Word::Par:
        if (s.destination == Destination::ListText)
            showListText();
        endParagraph();
        break;
    case Word::Row:
        endRow();
        break;
    case Word::Pard:
        // The paragraphs begin: what follows is no word of the whole document.
        if (s.destination == Destination::Text)
            bodyStarted = true;
        s.paragraph = ParagraphState{};
        s.inTable = false;
        break;
    case Word::Plain:
        s.font = -1;
        s.halfPoints = 24;
        s.bold = s.italic = s.underline = s.strike = s.hidden = false;
        s.vertical = s.raise = 0;
        s.color = 0;
        s.underlineKind = s.caps = s.highlight = 0;
        s.charStyle = -1;
        s.charWords.clear();
        formatDirty = true;
        break;
    case Word::Ignored:
        break;
    case Word::CodePage:
        if (hasParameter && RtfCodePages::readable(parameter))
            codePage = parameter;
        else if (hasParameter)
            codePage = -parameter; // named at the first letter that needs it
        break;
    case Word::FontCharset:
        if (s.destination == Destination::FontTable)
            fontRead.charset = parameter;
        break;
    case Word::FontCodePage:
        if (s.destination == Destination::FontTable)
            fontRead.codePage = parameter;
        break;
    case Word::FontFamily:
        if (s.destination == Destination::FontTable)
            fontRead.family = name.toByteArray();
        break;
    case Word::FontPitch:
        if (s.destination == Destination::FontTable)
            fontRead.pitch = parameter;
        break;
    case Word::KeptChar:
        keepWord(s.charWords, name, hasParameter, parameter);
        formatDirty = true;
        break;
    case Word::KeptPara:
    case Word::TabLeader:
        keepWord(s.paragraph.words, name, hasParameter, parameter);
        break;
    case Word::Indent: {
        keepWord(s.paragraph.words, name, hasParameter, parameter);
        const int twips = std::clamp(parameter, -31680, 31680);
        switch (ParagraphMeasure(info.character)) {
        case ParagraphMeasure::Left: s.paragraph.left = twips; break;
        case ParagraphMeasure::Right: s.paragraph.right = twips; break;
        case ParagraphMeasure::First: s.paragraph.first = twips; break;
        case ParagraphMeasure::Before: s.paragraph.before = twips; break;
        case ParagraphMeasure::After: s.paragraph.after = twips; break;
        case ParagraphMeasure::LineSpacing: s.paragraph.lineSpacing = twips; break;
        case ParagraphMeasure::LineMultiple: s.paragraph.lineMultiple = on; break;
        }
        break;
    }
    case Word::TabStop:
        keepWord(s.paragraph.words, name, hasParameter, parameter);
        if (s.paragraph.tabs.size() < 64 && parameter > 0)
            s.paragraph.tabs.append(QTextOption::Tab(parameter / 15.0, s.paragraph.tabType));
        s.paragraph.tabType = QTextOption::LeftTab;
        break;
    case Word::TabKind:
        keepWord(s.paragraph.words, name, hasParameter, parameter);
        s.paragraph.tabType = QTextOption::TabType(info.character);
        break;
    case Word::PageBefore:
        keepWord(s.paragraph.words, name, hasParameter, parameter);
        s.paragraph.breakBefore = on;
        break;
    case Word::ParagraphStyle:
        if (s.destination == Destination::Text)
            s.paragraph.style = std::max(parameter, 0);
        break;
    case Word::CharacterStyle:
        if (s.destination == Destination::Text) {
            s.charStyle = std::max(parameter, 0);
            formatDirty = true;
        }
        break;
    case Word::ListNumber:
        if (s.destination == Destination::Keep && inOverride)
            listOverrides[parameter] = overrideList;
        else if (s.destination == Destination::Text)
            s.paragraph.list = std::max(parameter, 0);
        break;
    case Word::ListLevelNumber:
        s.paragraph.level = std::clamp(parameter, 0, 8);
        break;
    case Word::ListDefinition:
        if (s.destination == Destination::Keep) {
            levelsRead.clear();
            inOverride = false;
        }
        break;
    case Word::ListLevelGroup:
        if (s.destination == Destination::Keep && levelsRead.size() < 9)
            levelsRead.push_back(0);
        break;
    case Word::LevelFormat:
        if (s.destination == Destination::Keep && !levelsRead.empty())
            levelsRead.back() = parameter;
        break;
    case Word::ListId:
        if (s.destination == Destination::Keep) {
            if (inOverride)
                overrideList = parameter;
            else if (listFormats.size() < 1000)
                listFormats[parameter] = levelsRead;
        }
        break;
    case Word::ListOverrideGroup:
        if (s.destination == Destination::Keep) {
            inOverride = true;
            overrideList = 0;
        }
        break;
    case Word::Highlight:
        s.highlight = std::max(parameter, 0);
        formatDirty = true;
        break;
    case Word::Capitals:
        s.caps = on ? int(info.character) : 0;
        formatDirty = true;
        break;
    case Word::Page:
    case Word::Section:
        if (s.destination != Destination::Text)
            break;
        // A break at the start of a paragraph is that paragraph's; within one it ends it first.
        if (!paragraphPending && !(cursor.block().length() == 1 && pending.isEmpty()))
            endParagraph();
        breakBefore = info.word == Word::Page ? "page" : "sect";
        break;
    case Word::KeepDestination:
        // Kept only where the document's own text would be: the star before it made it optional.
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Text)
            s.destination = Destination::Keep;
        else
            enterDestination(Destination::Skip);
        break;
    case Word::ProbeDestination:
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Text) {
            enterDestination(Destination::Probe);
            probeDepth = states.size();
            probeContent = false;
            probeLoss = Loss(info.character);
        } else {
            enterDestination(Destination::Skip);
        }
        break;
    case Word::Strike:
        s.strike = on;
        formatDirty = true;
        break;
    case Word::Hidden:
        s.hidden = on;
        break;
    case Word::Super:
        s.vertical = on ? 1 : 0;
        formatDirty = true;
        break;
    case Word::Sub:
        s.vertical = on ? 2 : 0;
        formatDirty = true;
        break;
    case Word::NoSuperSub:
        s.vertical = 0;
        formatDirty = true;
        break;
    case Word::Up:
    case Word::Down: {
        // Without a number the offset is the format's default, three points.
        const int halfPoints = hasParameter ? std::clamp(parameter, -3276, 3276) : 6;
        s.raise = info.word == Word::Up ? halfPoints : -halfPoints;
        formatDirty = true;
        break;
    }
    case Word::InTable:
        s.inTable = true;
        break;
    case Word::TableLevel:
        s.inTable = parameter > 0;
        break;
    case Word::RowDefaults:
        if (s.destination == Destination::Text) {
            bodyStarted = true; // the row's own words that follow are no words of the document
            cellEdges.clear();
            rowBorders = false;
            rowOpen = true;
            rowDefining = true;
            rowWords.clear();
        }
        break;
    case Word::CellEdge:
        if (s.destination == Destination::Text && cellEdges.size() < size_t(maxColumns))
            cellEdges.push_back(parameter);
        break;
    case Word::Border:
        rowBorders = true;
        break;
    case Word::BorderNone:
        break;
    case Word::Merged:
        if (s.destination == Destination::Text)
            rowMerged = true;
        break;
    case Word::NestedRow:
        if (s.destination == Destination::Text) {
            lose(Loss::NestedRow);
            endParagraph();
        }
        break;
    case Word::PictureGroup:
        if (s.destination == Destination::Probe)
            probeContent = true;
        if (s.destination == Destination::Text || s.destination == Destination::Shape)
            picture = Picture{};
        shapePicture = shapePicture || s.destination == Destination::Shape;
        enterDestination(Destination::Picture);
        break;
    case Word::PictureFormat:
        if (s.destination == Destination::Picture)
            picture.kind = int(info.character);
        break;
    case Word::PictureWidth:
    case Word::PictureHeight:
    case Word::PictureGoalWidth:
    case Word::PictureGoalHeight:
    case Word::PictureScaleX:
    case Word::PictureScaleY:
        if (s.destination == Destination::Picture) {
            const int value = std::clamp(parameter, 0, 1000000);
            switch (info.word) {
            case Word::PictureWidth: picture.width = value; break;
            case Word::PictureHeight: picture.height = value; break;
            case Word::PictureGoalWidth: picture.goalWidth = value; break;
            case Word::PictureGoalHeight: picture.goalHeight = value; break;
            case Word::PictureScaleX: picture.scaleX = value > 0 ? value : 100; break;
            default: picture.scaleY = value > 0 ? value : 100; break;
            }
        }
        break;
    case Word::ShapePicture:
        // The star made the group optional; a picture group of this kind is one the reader knows.
        if (states.size() > 2)
            s.destination = states[states.size() - 2].destination;
        break;
    case Word::Shape:
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Text) {
            s.destination = Destination::Shape;
            shapePicture = false;
        } else {
            enterDestination(Destination::Skip);
        }
        break;
    case Word::ShapeInstructions:
        // The star made the group optional; in a shape it holds the shape's picture.
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Shape)
            s.destination = Destination::Shape;
        else
            enterDestination(Destination::Skip);
        break;
    case Word::ListText:
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Text) {
            s.destination = Destination::ListText;
            listMark.clear();
            listMarkEnded = false;
        } else {
            enterDestination(Destination::Skip);
        }
        break;
    case Word::Numbering:
        // The star made the group optional; the paragraph keeps it.
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Text)
            s.destination = Destination::Numbering;
        else
            enterDestination(Destination::Skip);
        break;
    case Word::Unshown:
        if (states.size() > 2 && states[states.size() - 2].destination == Destination::Text)
            lose(Loss(info.character));
        enterDestination(Destination::Skip);
        break;
    case Word::Bold:
        s.bold = on;
        formatDirty = true;
        break;
    case Word::Italic:
        s.italic = on;
        formatDirty = true;
        break;
    case Word::Underline:
        s.underline = on;
        s.underlineKind = on ? int(info.character) : 0;
        formatDirty = true;
        break;
    case Word::UnderlineNone:
        s.underline = false;
        formatDirty = true;
        break;
    case Word::FontSize:
        s.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : 24;
        formatDirty = true;
        break;
    case Word::Font:
        if (s.destination == Destination::FontTable) {
            commitFontName();
            fontTableNumber = parameter;
            fontRead = Font{};
        } else {
            s.font = hasParameter ? parameter : -1;
            formatDirty = true;
        }
        break;
    case Word::ColorIndex:
        s.color = std::max(parameter, 0);
        formatDirty = true;
        break;
    case Word::AlignLeft:
        s.paragraph.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        s.paragraph.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        s.paragraph.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        s.paragraph.alignment = Qt::AlignJustify;
        break;
    case Word::Unicode:
        if (hasParameter) {
            const int code = parameter < 0 ? parameter + 65536 : parameter;
            emitChar(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD), true);
            skipCount = s.unicodeSkip;
        }
        break;
    case Word::UnicodeSkip:
        s.unicodeSkip = std::clamp(parameter, 0, 8);
        break;
    case Word::Tab:
        emitChar(u'\t');
        break;
    case Word::Cell:
        // A cell mark outside any table is read as the tab it looks like.
        if (s.destination == Destination::Text && (table || s.inTable || rowOpen))
            endCell();
        else
            emitChar(u'\t');
        break;
    case Word::Line:
        emitChar(QChar::LineSeparator);
        break;
    case Word::DefaultFont:
        defaultFont = parameter;
        formats.clear();
        formatDirty = true;
        break;
    case Word::FontTable:
        enterDestination(Destination::FontTable);
        break;
    case Word::ColorTable:
        enterDestination(Destination::ColorTable);
        break;
    case Word::Red:
        red = std::clamp(parameter, 0, 255);
        break;
    case Word::Green:
        green = std::clamp(parameter, 0, 255);
        break;
    case Word::Blue:
        blue = std::clamp(parameter, 0, 255);
        break;
    case Word::Binary:
        // Raw bytes follow; they are never text. A count beyond the end of the input would take all
        // that follows for raw bytes.
        if (hasParameter && parameter > 0) {
            if (parameter > data.size() - pos) {
                damagedAt(pos, QStringLiteral("\\bin announces %1 bytes of data, but only %2 follow")
                                   .arg(parameter)
                                   .arg(data.size() - pos));
                pos = data.size();
            } else {
                if (s.destination == Destination::Picture && picture.nibble < 0)
                    picture.bytes.append(data.constData() + pos, parameter);
                pos += parameter;
            }
        }
        break;
    case Word::SkipDestination:
        enterDestination(Destination::Skip);
        break;
    case Word::Character:
        emitChar(info.character);
        break;
    }
}

void Parser::controlSymbol(char symbol) {
    switch (symbol) {
    case '*':
        enterDestination(Destination::Skip);
        break;
    case '~':
        emitChar(0x00A0);
        break;
    case '-':
        emitChar(0x00AD);
        break;
    case '_':
        emitChar(0x2011);
        break;
    case '\t':
        emitChar(u'\t');
        break;
    default:
        break;
    }
}

int Parser::lettersOf(const GroupState &s) const {
    if (s.destination == Destination::FontTable) {
        // A font's name is in the document's letters, the Symbol font's too.
        const int page = fontRead.letters();
        return page && page != RtfCodePages::Symbol ? page : codePage;
    }
    const auto font = fonts.constFind(s.font < 0 ? defaultFont : s.font);
    const int page = font == fonts.constEnd() ? 0 : font->letters();
    return page ? page : codePage;
}

void Parser::emitByte(unsigned char byte, bool escaped) {
    const int page = lettersOf(state());
    if (leadByte >= 0) {
        const int lead = leadByte;
        leadByte = -1;
        const QString letters = RtfCodePages::letter(page, static_cast<unsigned char>(lead), byte);
        if (letters.isEmpty()) {
            lose(Loss::CodePage);
            emitChar(0xFFFD, true);
        }
        for (const QChar c : letters)
            emitChar(c.unicode(), true);
        return;
    }
    if (page == 1252 || (byte < 0x80 && page != RtfCodePages::Symbol)) {
        emitChar(byte < 0x80 ? char16_t(byte) : RtfReader::fromWindows1252(byte).unicode(), escaped);
        return;
    }
    if (page == RtfCodePages::Symbol && byte < 0x20) {
        emitChar(char16_t(byte), escaped);
        return;
    }
    if (RtfCodePages::leadByte(page, byte) && RtfCodePages::readable(page)) {
        leadByte = byte;
        return;
    }
    const char16_t c = page > 0 ? RtfCodePages::letter(page, byte) : char16_t(0xFFFD);
    // A letter the window cannot read is said at open; the mark stands in its place.
    if (c == 0xFFFD && state().destination == Destination::Text && !state().hidden)
        lose(Loss::CodePage);
    emitChar(c, true);
}

void Parser::emitChar(char16_t c, bool escaped) {
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Skip:
    case Destination::Keep:
    case Destination::Shape:
    case Destination::Numbering:
        return;
    case Destination::Probe:
        if (!QChar(c).isSpace() && c >= 0x20)
            probeContent = true;
        return;
    case Destination::FontTable:
        if (c == u';')
            commitFontName();
        else if (c >= 0x20 && fontName.size() < 256)
            fontName.append(QChar(c));
        return;
    case Destination::ColorTable:
        if (c == u';')
            commitColor();
        return;
    case Destination::ListText:
        if (!listMarkEnded && c == u'\t') {
            listMarkEnded = true;
            return;
        }
        if (!listMarkEnded) {
            if (listMark.size() < 64)
                listMark.append(QChar(c));
            return;
        }
        if (QChar(c).isSpace())
            return;
        showListText();
        break;
    case Destination::Picture: {
        const int value = c < 0x80 ? hexValue(char(c)) : -1;
        if (value < 0)
            return;
        if (picture.nibble < 0) {
            picture.nibble = value;
        } else {
            picture.bytes.append(char(picture.nibble * 16 + value));
            picture.nibble = -1;
        }
        return;
    }
    case Destination::Text:
        break;
    }
    // Characters that would break the document's block and frame structure, and control codes that
    // stand in the file as they are (the file's own layout); written out as hex or \u they are text.
    const bool control = c < 0x20 || c == 0x7F;
    if ((control && (!escaped || c == u'\r' || c == u'\n') && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 ||
        c == 0xFFFC) {
        // A raw control code is no text of the format (a NUL run is what a crash leaves in a file).
        if (control && !escaped && controlLine == 0)
            controlLine = lineOf(pos - 1);
        return;
    }
    if (listMarkPending)
        placeListMark();
    if (c == QChar::ParagraphSeparator) {
        endParagraph();
        return;
    }
    // A letter of the Symbol font written as the font's private code.
    if (c >= 0xF020 && c <= 0xF0FF && lettersOf(s) == RtfCodePages::Symbol)
        c = RtfCodePages::letter(RtfCodePages::Symbol, static_cast<unsigned char>(c - 0xF000));
    if (passedAsHidden(s.hidden))
        return;
    beginShown();
    if (formatDirty) {
        if (!s.sameCharacterFormat(runState)) {
            flushRun();
            runState = s;
        }
        formatDirty = false;
    }
    pending.append(QChar(c));
}

bool Parser::passedAsHidden(bool hidden) {
    destinationClosedAt = -1;
    if (!hidden)
        return false;
    if (!inHidden)
        lose(Loss::Hidden);
    inHidden = true;
    return true;
}

void Parser::beginShown() {
    inHidden = false;
    placeText();
    if (paragraphPending) {
        flushRun();
        newBlock();
        paragraphPending = false;
    }
}

void Parser::endParagraph() {
    if (state().destination != Destination::Text)
        return;
    if (listMarkPending)
        placeListMark();
    // The mark of a hidden paragraph is hidden too: its text runs on into the next paragraph.
    if (passedAsHidden(state().hidden))
        return;
    placeText();
    flushRun();
    if (paragraphPending)
        newBlock();
    applyBlockFormat();
    // The new paragraph is made when text follows, so the mark that ends the last paragraph adds none.
    paragraphPending = true;
}

void Parser::showListText() {
    state().destination = Destination::Text;
    listMarkPending = !listMark.trimmed().isEmpty();
}

void Parser::placeListMark() {
    listMarkPending = false;
    const ParagraphState &paragraph = state().paragraph;
    if ((paragraph.list > 0 && listOverrides.count(paragraph.list)) || !paragraph.numbering.isEmpty())
        return;
    const QString mark = std::exchange(listMark, QString());
    for (const QChar c : mark)
        emitChar(c.unicode());
    if (listMarkEnded)
        emitChar(u'\t');
}

void Parser::newBlock() {
    // The new paragraph starts with the format of the one before; it changes only when its own differs.
    cursor.insertBlock();
}

void Parser::applyBlockFormat() {
    ParagraphState paragraph = state().paragraph;
    paragraph.tabType = QTextOption::LeftTab;
    const QByteArray breaking = std::exchange(breakBefore, QByteArray());
    // A new paragraph has the format of the one before: it is given its own only where it differs.
    if (blockFormatGiven && paragraph == blockFormat && breaking == blockBreak)
        return;
    blockFormat = paragraph;
    blockBreak = breaking;
    blockFormatGiven = true;
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    const bool listed = paragraph.list > 0 && listOverrides.count(paragraph.list);
    // A bullet or number of the older form shows as a list of its kind; a paragraph that continues
    // an item (\pnlvlcont) shows none.
    const int oldKind = listed || paragraph.numbering.isEmpty() ? -1 : numberingKind(paragraph.numbering);
    // How the window shows the file's measures (in its pixels of 1/96 inch); the words themselves
    // are what the file keeps.
    if (!listed && oldKind < 0) {
        if (paragraph.left)
            format.setLeftMargin(paragraph.left / 15.0);
        if (paragraph.first)
            format.setTextIndent(paragraph.first / 15.0);
    }
    if (paragraph.right)
        format.setRightMargin(paragraph.right / 15.0);
    if (paragraph.before)
        format.setTopMargin(paragraph.before / 15.0);
    if (paragraph.after)
        format.setBottomMargin(paragraph.after / 15.0);
    if (paragraph.lineSpacing > 0 && paragraph.lineMultiple)
        format.setLineHeight(paragraph.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (paragraph.lineSpacing > 0)
        format.setLineHeight(paragraph.lineSpacing / 15.0, QTextBlockFormat::MinimumHeight);
    else if (paragraph.lineSpacing < 0)
        format.setLineHeight(-paragraph.lineSpacing / 15.0, QTextBlockFormat::FixedHeight);
    if (!paragraph.tabs.isEmpty())
        format.setTabPositions(paragraph.tabs);
    if (!paragraph.words.isEmpty())
        format.setProperty(RtfProperty::KeptWords, paragraph.words);
    if (paragraph.style >= 0)
        format.setProperty(RtfProperty::Style, paragraph.style);
    if (paragraph.breakBefore || !breaking.isEmpty())
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!breaking.isEmpty())
        format.setProperty(RtfProperty::BreakBefore, breaking);
    if (paragraph.list > 0) {
        format.setProperty(RtfProperty::ListOverride, paragraph.list);
        format.setProperty(RtfProperty::ListLevel, paragraph.level);
    }
    if (!paragraph.numbering.isEmpty())
        format.setProperty(RtfProperty::Numbering, paragraph.numbering);
    cursor.setBlockFormat(format);
    if (listed || oldKind >= 0) {
        // The window shows the list's numbers or bullets as the file's list table gives them.
        QTextList *&list = listed ? textLists[{paragraph.list, paragraph.level}] : oldLists[paragraph.numbering];
        if (list) {
            list->add(cursor.block());
        } else {
            const std::vector<int> &levels = listFormats[listOverrides[paragraph.list]];
            const int number = oldKind >= 0                              ? oldKind
                               : size_t(paragraph.level) < levels.size() ? levels[size_t(paragraph.level)]
                                                                         : 23;
            QTextListFormat look;
            look.setIndent(paragraph.level + 1);
            switch (number) {
            case 0: look.setStyle(QTextListFormat::ListDecimal); break;
            case 1: look.setStyle(QTextListFormat::ListUpperRoman); break;
            case 2: look.setStyle(QTextListFormat::ListLowerRoman); break;
            case 3: look.setStyle(QTextListFormat::ListUpperAlpha); break;
            case 4: look.setStyle(QTextListFormat::ListLowerAlpha); break;
            case 255: look.setStyle(QTextListFormat::ListStyleUndefined); break;
            default: look.setStyle(QTextListFormat::ListDisc); break;
            }
            list = cursor.createList(look);
        }
    }
}

void Parser::flushRun() {
    if (pending.isEmpty())
        return;
    cursor.insertText(pending, formatOf(runState));
    pending.clear();
}

const QTextCharFormat &Parser::formatOf(const GroupState &s) {
    // Runs mostly alternate between few formats; building one costs more than comparing the state.
    for (const auto &[known, format] : formats)
        if (known.sameCharacterFormat(s))
            return format;
    if (formats.size() >= 32)
        formats.clear();
    QTextCharFormat format;
    // The run's font and size are kept, not shown: the window shows its text in one font and size.
    const int number = s.font < 0 ? defaultFont : s.font;
    if (const auto font = fonts.constFind(number); font != fonts.constEnd()) {
        format.setProperty(RtfProperty::FontName, font->name);
        format.setProperty(RtfProperty::FontNumber, number);
    }
    format.setProperty(RtfProperty::HalfPoints, s.halfPoints);
    if (s.underlineKind > 0)
        format.setProperty(RtfProperty::UnderlineWord, QByteArray(UnderlineKinds[s.underlineKind].word));
    if (s.caps)
        format.setFontCapitalization(s.caps == 1 ? QFont::SmallCaps : QFont::AllUppercase);
    if (s.charStyle >= 0)
        format.setProperty(RtfProperty::Style, s.charStyle);
    if (!s.charWords.isEmpty())
        format.setProperty(RtfProperty::KeptWords, s.charWords);
    if (s.highlight > 0 && size_t(s.highlight) < colors.size() && colors[size_t(s.highlight)].isValid())
        format.setBackground(colors[size_t(s.highlight)]);
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    if (s.underline)
        format.setUnderlineStyle(UnderlineKinds[s.underlineKind].shown);
    format.setFontStrikeOut(s.strike);
    if (s.vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (s.raise != 0) {
        format.setProperty(RtfProperty::Raise, s.raise);
        format.setBaselineOffset(100.0 * s.raise / std::max(s.halfPoints, 1));
    }
    if (s.color > 0 && size_t(s.color) < colors.size() && colors[size_t(s.color)].isValid())
        format.setForeground(colors[size_t(s.color)]);
    formats.emplace_back(s, format);
    return formats.back().second;
}

void Parser::lose(Loss loss) {
    if (losses[int(loss)]++ == 0)
        lossOrder.push_back(loss);
}

QList<RtfReader::Unshown> Parser::unshown() const {
    QList<RtfReader::Unshown> out;
    for (const Loss loss : lossOrder) {
        const LossName &name = LossNames[int(loss)];
        out.append({QString::fromLatin1(name.kind), QString::fromLatin1(name.plural), losses[int(loss)]});
    }
    return out;
}

void Parser::placeText() {
    bodyStarted = true;
    rowDefining = false;
    if (state().inTable || rowOpen) {
        if (!cellPlaced)
            placeInCell();
    } else if (table) {
        leaveTable();
    }
}

void Parser::placeInCell() {
    flushRun();
    if (!table) {
        // The empty paragraph in front of a table the document needs, where the file has none.
        const bool lead = !paragraphPending && cursor.block().length() == 1;
        QTextBlock before = cursor.block();
        QTextTableFormat format;
        format.setBorder(rowBorders ? 1 : 0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        bool rising = !cellEdges.empty();
        for (size_t i = 0; i < cellEdges.size(); ++i)
            rising = rising && cellEdges[i] > (i == 0 ? 0 : cellEdges[i - 1]);
        if (rising) {
            QList<QTextLength> widths;
            QList<int> edges;
            for (size_t i = 0; i < cellEdges.size(); ++i) {
                widths.append(QTextLength(QTextLength::FixedLength, (cellEdges[i] - (i == 0 ? 0 : cellEdges[i - 1])) / 15.0));
                edges.append(cellEdges[i]);
            }
            format.setColumnWidthConstraints(widths);
            format.setProperty(RtfProperty::CellEdges, QVariant::fromValue(edges));
        }
        table = cursor.insertTable(1, std::clamp(int(cellEdges.size()), 1, maxColumns), format);
        if (lead) {
            QTextBlockFormat mark;
            mark.setProperty(RtfProperty::TableLead, true);
            QTextCursor(before).mergeBlockFormat(mark);
        }
        tableRow = tableColumn = 0;
        rowsRead.clear();
    }
    if (table->rows() <= tableRow)
        table->appendRows(tableRow + 1 - table->rows());
    const int column = std::min(tableColumn, maxColumns - 1);
    if (table->columns() <= column)
        table->appendColumns(column + 1 - table->columns());
    cursor.setPosition(table->cellAt(tableRow, column).lastPosition());
    cellPlaced = true;
    paragraphPending = false;
    blockFormatGiven = false;
    formatDirty = true;
    // A cell beyond the widest row the table takes runs on in the last one.
    if (tableColumn > column && cursor.block().length() > 1)
        cursor.insertText(QStringLiteral("\t"), formatOf(state()));
}

void Parser::keepRows() {
    if (table && rowsRead.size() == table->rows()) {
        QTextTableFormat format = table->format();
        format.setProperty(RtfProperty::RowWords, QVariant::fromValue(rowsRead));
        table->setFormat(format);
    }
    rowsRead.clear();
}

void Parser::leaveTable() {
    keepRows();
    flushRun();
    cursor.setPosition(table->lastPosition() + 1);
    table = nullptr;
    cellPlaced = false;
    tableRow = tableColumn = 0;
    paragraphPending = false;
    blockFormatGiven = false;
    formatDirty = true;
}

void Parser::endCell() {
    if (!cellPlaced)
        placeInCell();
    flushRun();
    // A paragraph mark before the cell's end leaves an empty paragraph in the cell.
    if (paragraphPending) {
        newBlock();
        paragraphPending = false;
    }
    applyBlockFormat();
    ++tableColumn;
    cellPlaced = false;
}

void Parser::endRow() {
    if (state().destination != Destination::Text)
        return;
    const bool rowDefined = std::exchange(rowOpen, false);
    if (!table) {
        if (!state().inTable && !rowDefined) {
            endParagraph();
            return;
        }
        placeInCell();
    }
    // Text after the row's last cell mark is that cell's.
    if (cellPlaced)
        endCell();
    rowsRead.append(rowWords);
    if (rowMerged)
        lose(Loss::MergedRow);
    rowMerged = false;
    ++tableRow;
    tableColumn = 0;
    cellPlaced = false;
}

void Parser::endPicture() {
    Picture read = std::move(picture);
    picture = Picture{};
    if (state().destination != Destination::Text && state().destination != Destination::Shape)
        return;
    if (passedAsHidden(state().hidden))
        return;
    QImage image;
    const char *format = read.kind == int(PictureKind::Png) ? "PNG" : read.kind == int(PictureKind::Jpeg) ? "JPEG" : nullptr;
    if (!format || read.bytes.isEmpty() || !image.loadFromData(read.bytes, format)) {
        lose(Loss::Picture);
        return;
    }
    beginShown();
    flushRun();
    QTextDocument *doc = cursor.document();
    // Named by its bytes: a picture pasted into another document is that picture there too.
    const QString name = QStringLiteral("rtf-picture:") +
                         QString::fromLatin1(QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha1).toHex());
    doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    // The size on the page: the goal in twips where the file gives one, else the picture's own
    // pixels, each scaled; in the document's pixels of 1/96 inch.
    const double width = (read.goalWidth > 0 ? read.goalWidth / 15.0 : double(read.width > 0 ? read.width : image.width())) *
                         read.scaleX / 100.0;
    const double height = (read.goalHeight > 0 ? read.goalHeight / 15.0
                                                : double(read.height > 0 ? read.height : image.height())) *
                          read.scaleY / 100.0;
    QTextImageFormat picture;
    picture.setName(name);
    picture.setWidth(width);
    picture.setHeight(height);
    picture.setProperty(RtfProperty::PictureBytes, read.bytes);
    picture.setProperty(RtfProperty::PictureKind, read.kind);
    // The run's font and size go with the picture: text typed beside it takes them.
    const QTextCharFormat run = formatOf(state());
    for (const int kept : {int(RtfProperty::FontName), int(RtfProperty::FontNumber), int(RtfProperty::HalfPoints)})
        if (run.hasProperty(kept))
            picture.setProperty(kept, run.property(kept));
    cursor.insertImage(picture);
    formatDirty = true;
}

void Parser::commitFontName() {
    const QString name = fontName.trimmed();
    if (!name.isEmpty() && !fonts.contains(fontTableNumber) && fonts.size() < 4096) {
        Font font = fontRead;
        font.name = name;
        fonts.insert(fontTableNumber, font);
        fontOrder.append(fontTableNumber);
        formats.clear();
    }
    fontName.clear();
}

void Parser::putDocumentProperties() {
    QTextFrameFormat format = cursor.document()->rootFrame()->frameFormat();
    QList<int> numbers;
    QStringList names;
    QList<QByteArray> entries;
    for (const int number : fontOrder) {
        const Font &font = fonts[number];
        QByteArray words = '\\' + (font.family.isEmpty() ? QByteArray("fnil") : font.family);
        if (font.charset >= 0)
            words += "\\fcharset" + QByteArray::number(font.charset);
        if (font.pitch >= 0)
            words += "\\fprq" + QByteArray::number(font.pitch);
        if (font.codePage > 0)
            words += "\\cpg" + QByteArray::number(font.codePage);
        numbers.append(number);
        names.append(font.name);
        entries.append(words);
    }
    QList<uint> table;
    for (const QColor &color : colors)
        table.append(color.isValid() ? color.rgb() : 0u);
    format.setProperty(RtfProperty::FontNumbers, QVariant::fromValue(numbers));
    format.setProperty(RtfProperty::FontNames, names);
    format.setProperty(RtfProperty::FontEntries, QVariant::fromValue(entries));
    format.setProperty(RtfProperty::Colors, QVariant::fromValue(table));
    format.setProperty(RtfProperty::CodePage, codePage > 0 ? codePage : 1252);
    format.setProperty(RtfProperty::DefaultFont, defaultFont);
    format.setProperty(RtfProperty::DocumentWords, documentWords);
    cursor.document()->rootFrame()->setFrameFormat(format);
}

void Parser::commitColor() {
    if (red < 0 && green < 0 && blue < 0)
        colors.emplace_back(); // the automatic colour
    else
        colors.emplace_back(std::max(red, 0), std::max(green, 0), std::max(blue, 0));
    red = green = blue = -1;
    formats.clear();
}

} // namespace

namespace {

// Where the header "{\rtf" starts, after white space or a UTF-8 byte order mark; -1 when it is missing.
qsizetype headerOffset(const QByteArray &data) {
    qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < data.size() &&
           (data[start] == ' ' || data[start] == '\t' || data[start] == '\r' || data[start] == '\n'))
        ++start;
    return QByteArrayView(data).sliced(start).startsWith("{\\rtf") ? start : -1;
}

} // namespace

bool RtfReader::looksLikeRtf(const QByteArray &data) { return headerOffset(data) >= 0; }

QString RtfReader::notRtfMessage() { return QStringLiteral("The file is not a rich text (RTF) file."); }

QString RtfReader::describe(const QList<Unshown> &unshown) {
    QStringList parts;
    for (const Unshown &u : unshown)
        parts << QStringLiteral("%1 %2").arg(u.count).arg(u.count == 1 ? u.kind : u.plural);
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

bool RtfReader::read(const QByteArray &rtf, QTextDocument *doc, QString *error, QString *note,
                     QList<Unshown> *unshown) {
    const qsizetype start = headerOffset(rtf);
    if (start < 0) {
        if (error)
            *error = notRtfMessage();
        return false;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QString damage;
    QString notes;
    QList<Unshown> lost;
    {
        Parser parser(rtf, start, doc);
        parser.run();
        damage = parser.damage();
        notes = parser.notes();
        lost = parser.unshown();
    }
    // A damaged text is refused whole: the part before the damage alone would pass for the file.
    if (!damage.isEmpty())
        doc->clear();
    doc->setUndoRedoEnabled(undo);
    if (error)
        *error = damage;
    if (note)
        *note = damage.isEmpty() ? notes : QString();
    if (unshown)
        *unshown = damage.isEmpty() ? lost : QList<Unshown>();
    return damage.isEmpty();
}

QChar RtfReader::fromWindows1252(unsigned char byte) {
    return QChar(RtfCodePages::letter(1252, byte));
}

int RtfReader::toWindows1252(QChar c) {
    static const QHash<char16_t, unsigned char> high = [] {
        QHash<char16_t, unsigned char> table;
        for (int byte = 0x80; byte <= 0x9F; ++byte)
            table.insert(fromWindows1252(static_cast<unsigned char>(byte)).unicode(), static_cast<unsigned char>(byte));
        return table;
    }();
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    const auto byte = high.constFind(u);
    return byte == high.constEnd() ? -1 : *byte;
}

void RtfReader::keepFontsApart(QTextDocument *doc, int from, int to) {
    // The runs first, then their formats: a change of format cuts and merges fragments.
    struct Run {
        int start, end;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start < end &&
                (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily) ||
                 format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontPixelSize)))
                runs.append({start, end, format});
        }
    for (Run &run : runs) {
        QTextCharFormat &format = run.format;
        const QString family =
            format.fontFamilies().toStringList().value(0, format.stringProperty(QTextFormat::FontFamily));
        if (!family.isEmpty() && !format.hasProperty(RtfProperty::FontName))
            format.setProperty(RtfProperty::FontName, family);
        double points = format.fontPointSize();
        if (points <= 0 && format.intProperty(QTextFormat::FontPixelSize) > 0)
            points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
        if (points > 0 && !format.hasProperty(RtfProperty::HalfPoints))
            format.setProperty(RtfProperty::HalfPoints, std::clamp(qRound(points * 2), 1, 3276));
        for (const int shown : {int(QTextFormat::FontFamilies), int(QTextFormat::FontFamily),
                                int(QTextFormat::FontPointSize), int(QTextFormat::FontPixelSize)})
            format.clearProperty(shown);
        QTextCursor range(doc);
        range.setPosition(run.start);
        range.setPosition(run.end, QTextCursor::KeepAnchor);
        range.setCharFormat(format);
    }
}

void RtfReader::insertWithPictures(QTextCursor &cursor, const QTextDocumentFragment &part,
                                   const QTextDocument *source) {
    const int from = cursor.position();
    cursor.insertFragment(part);
    QTextDocument *doc = cursor.document();
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= cursor.position();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                if (const QVariant picture = source->resource(QTextDocument::ImageResource, name); picture.isValid())
                    doc->addResource(QTextDocument::ImageResource, name, picture);
            }
}

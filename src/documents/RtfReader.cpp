#include "documents/RtfReader.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// Content the document cannot show, in the order of the table of names below.
enum class Loss { Footnote, HeaderFooter, Hidden, Field, Comment, Picture, Object, Drawing, NestedRow, MergedRow, Count };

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
    int vertical = 0; // 1 superscript, 2 subscript
    int raise = 0;    // half points up (negative: down)
    int color = 0; // index into the colour table; 0 is the automatic colour
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool inTable = false; // the paragraph is in a table (\intbl)
    Destination destination = Destination::Text;
    qsizetype openedAt = 0; // the byte of the brace that opened the group

    bool sameCharacterFormat(const GroupState &o) const {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               underline == o.underline && strike == o.strike && vertical == o.vertical && raise == o.raise &&
               color == o.color;
    }
};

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
};

struct WordInfo {
    Word word;
    char16_t character = 0;
};

const QHash<QByteArray, WordInfo> &wordTable() {
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        t.insert("par", {Word::Par});
        t.insert("sect", {Word::Par});
        t.insert("page", {Word::Par});
        t.insert("pard", {Word::Pard});
        t.insert("plain", {Word::Plain});
        t.insert("b", {Word::Bold});
        t.insert("i", {Word::Italic});
        for (const char *ul :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.insert(ul, {Word::Underline});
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
            {"footnote", Loss::Footnote}, {"header", Loss::HeaderFooter}, {"headerl", Loss::HeaderFooter},
            {"headerr", Loss::HeaderFooter}, {"headerf", Loss::HeaderFooter}, {"footer", Loss::HeaderFooter},
            {"footerl", Loss::HeaderFooter}, {"footerr", Loss::HeaderFooter}, {"footerf", Loss::HeaderFooter},
            {"fldinst", Loss::Field}, {"annotation", Loss::Comment}, {"object", Loss::Object},
            {"shp", Loss::Drawing}, {"do", Loss::Drawing}};
        for (const auto &[name, loss] : unshown)
            t.insert(name, {Word::Unshown, char16_t(loss)});
        static const char *const skipped =
            "stylesheet info objdata atnid atnauthor xe tc txe rxe themedata "
            "colorschememapping latentstyles datastore xmlnstbl listtable listoverridetable revtbl "
            "rsidtbl generator filetbl pgdsctbl shpinst nonshppict mmathPr userprops docvar "
            "bkmkstart bkmkend template ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn pn pntxta pntxtb "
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
    void applyWord(const WordInfo &info, bool hasParameter, int parameter);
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
    Qt::Alignment blockAlignment; // of the paragraph being read; unset at first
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

    // The picture being read.
    struct Picture {
        QByteArray bytes;
        int nibble = -1;
        int kind = -1; // PictureKind, 0 for a kind the window cannot show, -1 not said
        int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
    } picture;
    int pictures = 0;

    int defaultFont = 0;
    QHash<int, QString> fonts;
    int fontTableNumber = 0;
    QString fontName;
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
    if (ended == Destination::FontTable)
        commitFontName();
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
    const auto &table = wordTable();
    const auto it = table.constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (it != table.constEnd())
        applyWord(it.value(), hasParameter, parameter);
}

void Parser::applyWord(const WordInfo &info, bool hasParameter, int parameter) {
    GroupState &s = state();
    const bool on = !hasParameter || parameter != 0;
    switch (info.word) {
    case Word::Par:
        endParagraph();
        break;
    case Word::Row:
        endRow();
        break;
    case Word::Pard:
        s.alignment = Qt::AlignLeft;
        s.inTable = false;
        break;
    case Word::Plain:
        s.font = -1;
        s.halfPoints = 24;
        s.bold = s.italic = s.underline = s.strike = s.hidden = false;
        s.vertical = s.raise = 0;
        s.color = 0;
        formatDirty = true;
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
            cellEdges.clear();
            rowBorders = false;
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
        if (s.destination == Destination::Text)
            picture = Picture{};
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
        s.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        s.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        s.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        s.alignment = Qt::AlignJustify;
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
        if (s.destination == Destination::Text && (table || s.inTable))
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

void Parser::emitByte(unsigned char byte, bool escaped) {
    if (byte < 0x80)
        emitChar(char16_t(byte), escaped);
    else
        emitChar(RtfReader::fromWindows1252(byte).unicode(), escaped);
}

void Parser::emitChar(char16_t c, bool escaped) {
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Skip:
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
    if (c == QChar::ParagraphSeparator) {
        endParagraph();
        return;
    }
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

void Parser::newBlock() {
    // The new paragraph starts with the format of the one before; it changes only when its own differs.
    cursor.insertBlock();
}

void Parser::applyBlockFormat() {
    const Qt::Alignment alignment = state().alignment;
    if (alignment == blockAlignment)
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
    blockAlignment = alignment;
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
    const QString family = fonts.value(s.font < 0 ? defaultFont : s.font);
    if (!family.isEmpty())
        format.setFontFamilies({family});
    format.setFontPointSize(s.halfPoints / 2.0);
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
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
    if (state().inTable) {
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
    }
    if (table->rows() <= tableRow)
        table->appendRows(tableRow + 1 - table->rows());
    const int column = std::min(tableColumn, maxColumns - 1);
    if (table->columns() <= column)
        table->appendColumns(column + 1 - table->columns());
    cursor.setPosition(table->cellAt(tableRow, column).lastPosition());
    cellPlaced = true;
    paragraphPending = false;
    blockAlignment = Qt::Alignment();
    formatDirty = true;
    // A cell beyond the widest row the table takes runs on in the last one.
    if (tableColumn > column && cursor.block().length() > 1)
        cursor.insertText(QStringLiteral("\t"), formatOf(state()));
}

void Parser::leaveTable() {
    flushRun();
    cursor.setPosition(table->lastPosition() + 1);
    table = nullptr;
    cellPlaced = false;
    tableRow = tableColumn = 0;
    paragraphPending = false;
    blockAlignment = Qt::Alignment();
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
    if (!table) {
        if (!state().inTable) {
            endParagraph();
            return;
        }
        placeInCell();
    }
    // Text after the row's last cell mark is that cell's.
    if (cellPlaced)
        endCell();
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
    if (state().destination != Destination::Text)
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
    const QString name = QStringLiteral("rtf-picture:%1").arg(++pictures);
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
    cursor.insertImage(picture);
    formatDirty = true;
}

void Parser::commitFontName() {
    const QString name = fontName.trimmed();
    if (!name.isEmpty() && !fonts.contains(fontTableNumber)) {
        fonts.insert(fontTableNumber, name);
        formats.clear();
    }
    fontName.clear();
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
    // 0x80..0x9F differ from Latin-1; the five unassigned bytes keep their Latin-1 meaning.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(high[byte - 0x80]);
    return QChar(char16_t(byte));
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

#include "documents/RtfWriter.h"

#include "documents/RtfReader.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <vector>

namespace {

// What a run carries into the file; two runs with equal properties share one set of control words.
struct RunProperties {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0; // 1 superscript, 2 subscript
    int raise = 0;    // half points up (negative: down)
    int color = 0;

    bool operator==(const RunProperties &) const = default;
};

// The byte of a character in Windows-1252 from 0x80 up, or 0 when the code page has no such byte.
unsigned char windows1252Byte(char16_t c) {
    // Latin-1 control codes are no natural part of the code page; they go as \u.
    if (c >= 0x80 && c < 0xA0)
        return 0;
    const int byte = RtfReader::toWindows1252(QChar(c));
    return byte >= 0x80 ? static_cast<unsigned char>(byte) : 0;
}

QString familyOf(const QFont &font) {
    const QStringList families = font.families();
    return families.isEmpty() ? font.family() : families.first();
}

class Writer {
public:
    Writer(const QTextDocument *doc, const QString &standIns, const QString &originals)
        : doc(doc), defaultFont(doc->defaultFont()), standIns(standIns), originals(originals) {}

    QByteArray write();

private:
    RunProperties propertiesOf(const QTextCharFormat &format);
    RunProperties propertiesOf(const QTextFragment &fragment);
    void collectTables();
    void word(const char *text);
    void word(const char *text, int parameter);
    void text(const QString &text);
    void frame(const QTextFrame *frame);
    void table(const QTextTable *table);
    // ending: "par", or "cell" for the last paragraph of a table cell.
    void block(const QTextBlock &block, bool inTable, const char *ending);
    void picture(const QTextImageFormat &format);

    const QTextDocument *doc;
    const QFont defaultFont;
    const QString standIns;
    const QString originals;
    QStringList fontNames;
    QHash<QString, int> fontIndex;
    QList<QRgb> colors;
    QHash<QRgb, int> colorIndex;
    QHash<int, RunProperties> byFormatIndex; // the document shares one format among many fragments
    QByteArray out;
    bool delimiterDue = false; // a control word was written and text would run into it
    RunProperties last;
    bool haveLast = false;
};

// The paragraphs of a frame in their order, those of the frames inside it included.
void blocksOf(const QTextFrame *frame, std::vector<QTextBlock> &blocks) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *inner = it.currentFrame())
            blocksOf(inner, blocks);
        else
            blocks.push_back(it.currentBlock());
    }
}

RunProperties Writer::propertiesOf(const QTextCharFormat &format) {
    RunProperties p;
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = familyOf(defaultFont);
    auto font = fontIndex.constFind(family);
    if (font == fontIndex.constEnd()) {
        font = fontIndex.insert(family, int(fontNames.size()));
        fontNames.append(family);
    }
    p.font = font.value();

    double points = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12.0;
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize) &&
             format.intProperty(QTextFormat::FontPixelSize) > 0)
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    p.halfPoints = std::clamp(qRound(points * 2), 1, 3276);

    p.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                         : defaultFont.weight() >= QFont::DemiBold;
    p.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        p.underline = format.underlineStyle() != QTextCharFormat::NoUnderline &&
                      format.underlineStyle() != QTextCharFormat::SpellCheckUnderline;
    else if (format.hasProperty(QTextFormat::FontUnderline))
        p.underline = format.boolProperty(QTextFormat::FontUnderline);
    else
        p.underline = defaultFont.underline();
    p.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : defaultFont.strikeOut();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p.vertical = 1;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p.vertical = 2;
    p.raise = std::clamp(format.intProperty(RtfProperty::Raise), -3276, 3276);

    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QRgb rgb = format.foreground().color().rgb() | 0xFF000000u;
        auto color = colorIndex.constFind(rgb);
        if (color == colorIndex.constEnd()) {
            colors.append(rgb);
            color = colorIndex.insert(rgb, int(colors.size())); // 0 is the automatic colour
        }
        p.color = color.value();
    }
    return p;
}

RunProperties Writer::propertiesOf(const QTextFragment &fragment) {
    const int index = fragment.charFormatIndex();
    auto known = byFormatIndex.constFind(index);
    if (known == byFormatIndex.constEnd())
        known = byFormatIndex.insert(index, propertiesOf(fragment.charFormat()));
    return known.value();
}

void Writer::collectTables() {
    propertiesOf(QTextCharFormat()); // the default font is font 0
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            propertiesOf(it.fragment());
}

void Writer::word(const char *text) {
    out.append('\\').append(text);
    delimiterDue = true;
}

void Writer::word(const char *text, int parameter) {
    out.append('\\').append(text).append(QByteArray::number(parameter));
    delimiterDue = true;
}

void Writer::text(const QString &text) {
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const qsizetype standIn = standIns.isEmpty() ? -1 : standIns.indexOf(qc);
        const char16_t c = standIn >= 0 && standIn < originals.size() ? originals[standIn].unicode() : qc.unicode();
        if (c >= 0x20 && c < 0x7F) {
            if (c == u'\\' || c == u'{' || c == u'}') {
                out.append('\\').append(char(c));
            } else {
                if (delimiterDue)
                    out.append(' ');
                out.append(char(c));
            }
            delimiterDue = false;
            continue;
        }
        switch (c) {
        case u'\t':
            word("tab");
            continue;
        case QChar::LineSeparator:
            word("line");
            continue;
        case 0x00A0:
            out.append("\\~");
            delimiterDue = false;
            continue;
        case 0x00AD:
            out.append("\\-");
            delimiterDue = false;
            continue;
        case 0x2011:
            out.append("\\_");
            delimiterDue = false;
            continue;
        default:
            break;
        }
        // Object placeholders are not text. Control codes are (a form feed paginates a plain text),
        // and go as hex so that no reader takes them for the file's own layout.
        if (c == QChar::ObjectReplacementCharacter)
            continue;
        const unsigned char byte = c < 0x20 || c == 0x7F ? static_cast<unsigned char>(c) : windows1252Byte(c);
        if (byte != 0) {
            out.append("\\'").append(hex[byte >> 4]).append(hex[byte & 0xF]);
        } else {
            out.append("\\u").append(QByteArray::number(int(static_cast<qint16>(c)))).append('?');
        }
        delimiterDue = false;
    }
}

QByteArray Writer::write() {
    collectTables();

    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1");
    out.append("{\\fonttbl");
    for (int i = 0; i < fontNames.size(); ++i) {
        out.append("{");
        word("f", i);
        word("fnil");
        word("fcharset", 0);
        QString name = fontNames[i];
        text(name.remove(u';'));
        out.append(";}");
        delimiterDue = false;
    }
    out.append("}\r\n{\\colortbl ;");
    for (const QRgb rgb : colors)
        out.append("\\red")
            .append(QByteArray::number(qRed(rgb)))
            .append("\\green")
            .append(QByteArray::number(qGreen(rgb)))
            .append("\\blue")
            .append(QByteArray::number(qBlue(rgb)))
            .append(';');
    out.append("}\r\n");
    delimiterDue = false;

    frame(doc->rootFrame());
    out.append("}\r\n");
    return out;
}

void Writer::frame(const QTextFrame *frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *inner = it.currentFrame()) {
            if (const auto *grid = qobject_cast<const QTextTable *>(inner))
                table(grid);
            else
                this->frame(inner);
            continue;
        }
        const QTextBlock current = it.currentBlock();
        // The empty paragraph the document keeps in front of a table where the file had none.
        auto next = it;
        ++next;
        if (current.length() == 1 && current.blockFormat().boolProperty(RtfProperty::TableLead) && !next.atEnd() &&
            qobject_cast<const QTextTable *>(next.currentFrame()))
            continue;
        block(current, false, "par");
    }
}

void Writer::table(const QTextTable *grid) {
    const QTextTableFormat format = grid->format();
    const int columns = grid->columns();
    QList<int> edges = format.property(RtfProperty::CellEdges).value<QList<int>>();
    if (edges.size() != columns) {
        // A table the file did not give: its fixed widths where it has them, else an even share
        // of a page's width.
        edges.clear();
        const QList<QTextLength> widths = format.columnWidthConstraints();
        int edge = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength width = widths.value(c);
            int twips = 9000 / std::max(columns, 1);
            if (width.type() == QTextLength::FixedLength && width.rawValue() > 0)
                twips = qRound(width.rawValue() * 15);
            else if (width.type() == QTextLength::PercentageLength && width.rawValue() > 0)
                twips = qRound(9000 * width.rawValue() / 100);
            edge += std::max(twips, 1);
            edges.append(edge);
        }
    }
    const bool borders = format.border() > 0;
    for (int r = 0; r < grid->rows(); ++r) {
        word("trowd");
        word("trgaph", 108);
        for (int c = 0; c < columns; ++c) {
            if (borders)
                out.append("\\clbrdrt\\brdrw10\\brdrs\\clbrdrl\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs"
                           "\\clbrdrr\\brdrw10\\brdrs");
            word("cellx", edges[c]);
        }
        out.append("\r\n");
        delimiterDue = false;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = grid->cellAt(r, c);
            std::vector<QTextBlock> blocks;
            // A cell spanned by another holds nothing of its own.
            if (cell.row() == r && cell.column() == c)
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (const QTextFrame *inner = it.currentFrame())
                        blocksOf(inner, blocks);
                    else
                        blocks.push_back(it.currentBlock());
                }
            if (blocks.empty()) {
                word("pard");
                word("intbl");
                word("cell");
                out.append("\r\n");
                delimiterDue = false;
            }
            for (size_t i = 0; i < blocks.size(); ++i)
                block(blocks[i], true, i + 1 == blocks.size() ? "cell" : "par");
        }
        word("row");
        out.append("\r\n");
        delimiterDue = false;
    }
}

void Writer::block(const QTextBlock &block, bool inTable, const char *ending) {
    word("pard");
    if (inTable)
        word("intbl");
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        word("qc");
    else if (align & Qt::AlignJustify)
        word("qj");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        word("qr");
    else
        word("ql");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const RunProperties p = propertiesOf(fragment);
        if (!haveLast || p != last) {
            word("plain");
            word("f", p.font);
            word("fs", p.halfPoints);
            if (p.bold)
                word("b");
            if (p.italic)
                word("i");
            if (p.underline)
                word("ul");
            if (p.strike)
                word("strike");
            if (p.vertical == 1)
                word("super");
            else if (p.vertical == 2)
                word("sub");
            if (p.raise > 0)
                word("up", p.raise);
            else if (p.raise < 0)
                word("dn", -p.raise);
            if (p.color > 0)
                word("cf", p.color);
            last = p;
            haveLast = true;
        }
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            for (qsizetype i = 0; i < fragment.length(); ++i)
                picture(format.toImageFormat());
            continue;
        }
        text(fragment.text());
    }
    word(ending);
    out.append("\r\n");
    delimiterDue = false;
}

void Writer::picture(const QTextImageFormat &format) {
    // The bytes the file gave, as it gave them; a picture that came another way goes as PNG.
    QByteArray bytes = format.property(RtfProperty::PictureBytes).toByteArray();
    int kind = format.intProperty(RtfProperty::PictureKind);
    QImage image;
    const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.userType() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (bytes.isEmpty() || (kind != int(PictureKind::Png) && kind != int(PictureKind::Jpeg))) {
        if (image.isNull())
            return; // nothing to show, nothing to keep
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QBuffer::WriteOnly);
        image.save(&buffer, "PNG");
        kind = int(PictureKind::Png);
    } else if (image.isNull()) {
        image.loadFromData(bytes);
    }
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    out.append("{");
    word("pict");
    word(kind == int(PictureKind::Png) ? "pngblip" : "jpegblip");
    word("picw", image.width());
    word("pich", image.height());
    word("picwgoal", qRound(width * 15));
    word("pichgoal", qRound(height * 15));
    out.append("\r\n");
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out.append(hex[byte >> 4]).append(hex[byte & 0xF]);
        if (i % 64 == 63)
            out.append("\r\n");
    }
    out.append("}");
    delimiterDue = false;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *doc, const QString &standIns, const QString &originals) {
    return Writer(doc, standIns, originals).write();
}

#include "documents/RtfWriter.h"

#include "documents/RtfReader.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// What a run carries into the file; two runs with equal properties share one set of control words.
struct RunProperties {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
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
};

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

    RunProperties last;
    bool haveLast = false;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        word("pard");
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
                if (p.color > 0)
                    word("cf", p.color);
                last = p;
                haveLast = true;
            }
            text(fragment.text());
        }
        word("par");
        out.append("\r\n");
        delimiterDue = false;
    }
    out.append("}\r\n");
    return out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument *doc, const QString &standIns, const QString &originals) {
    return Writer(doc, standIns, originals).write();
}

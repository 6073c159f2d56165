/*
 * Turns Qt painting into the records of a placeable Windows metafile, held in memory until the
 * painter ends. WmfEngine caches the painter's transform, pen and brush in updateState, maps every
 * point through that transform and then through toUnits into metafile units, and emits pens,
 * brushes and fonts only when their key changes, reusing object slots as a reader numbers them.
 * Text goes out as TextOut records where every letter is below 0x100, and as filled outlines
 * otherwise. end() closes the record stream and assemble() puts the placeable and metafile headers
 * in front of it, which bytes() then returns.
 */
#include "charts/WmfDevice.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace {

enum Function : quint16 {
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    SetPolyFillMode = 0x0106,
    Polygon = 0x0324,
    Polyline = 0x0325,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
};

// A TextOut record carries bytes of the font's character set, and the font is made with the ANSI
// one, which a reader takes as Latin-1 for these code points. Letters beyond it are drawn as
// their outlines, so every reader shows them without a font of its own that holds them.
bool inTextRecord(char32_t c) { return c < 0x100; }

// Whether a font on this computer holds the letter, the font itself or one Qt falls back to: a
// letter none holds would be drawn as the empty box of a missing glyph.
bool drawable(const QFont &font, char32_t c) {
    // Blanks and invisible format characters need no glyph, so they never count as missing.
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format)
        return true;
    // A one-letter layout lets Qt pick the font that actually draws the letter, its fallbacks
    // included.
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun &run : runs)
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr quint16 HundredthsPerInch = 2540;

// Red is the low byte and blue the third; alpha is dropped, so red 255, green 128, blue 0 gives
// 0x000080FF.
quint32 colorRef(const QColor &c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; }

qint16 clamp16(double v) { return qint16(std::clamp<long>(std::lround(v), -32768, 32767)); }

// One record under construction: its words after the size and function.
struct Record {
    quint16 function;
    std::vector<quint16> words;
    void add(quint16 w) { words.push_back(w); }
    // Signed coordinates keep their bit pattern, so -1 is stored as 0xFFFF.
    void add(qint16 w) { words.push_back(quint16(w)); }
    void add32(quint32 d) {
        words.push_back(quint16(d & 0xFFFF));
        words.push_back(quint16(d >> 16));
    }
    void addBytes(const QByteArray &bytes) {
        // Bytes are packed two to a word, low byte first; an odd count pads the last word's high
        // byte with 0, so 3 bytes give 2 words.
        for (qsizetype i = 0; i < bytes.size(); i += 2) {
            const quint8 lo = quint8(bytes[i]);
            const quint8 hi = i + 1 < bytes.size() ? quint8(bytes[i + 1]) : 0;
            words.push_back(quint16(lo | hi << 8));
        }
    }
};

void put16(QByteArray &out, quint16 w) {
    char b[2];
    qToLittleEndian(w, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 d) {
    char b[4];
    qToLittleEndian(d, b);
    out.append(b, 4);
}

} // namespace

quint16 Wmf::headerChecksum(const QByteArray &header) {
    quint16 sum = 0;
    // Stops early on a shorter header instead of reading past it; assemble calls it with exactly
    // ten words.
    for (int i = 0; i < 10 && 2 * i + 1 < header.size(); ++i)
        sum ^= qFromLittleEndian<quint16>(header.constData() + 2 * i);
    return sum;
}

class WmfEngine : public QPaintEngine {
public:
    WmfEngine(const QSize &pixels, const QSize &hundredths)
        : QPaintEngine(AllFeatures), size(hundredths),
          toUnits(QTransform::fromScale(double(hundredths.width()) / std::max(1, pixels.width()),
                                        double(hundredths.height()) / std::max(1, pixels.height()))) {}

    bool begin(QPaintDevice *) override {
        // Every piece of state is reset, so the same device can be painted again and starts from a
        // fresh record stream and empty object slots.
        records.clear();
        objectSlots.clear();
        pen = brush = font = -1;
        maxRecord = 0;
        penKey.reset();
        brushKey.reset();
        fontKey.reset();
        textColour.reset();
        windingFill = false;
        undrawable.clear();
        record(SetWindowOrg, {0, 0});
        // The format keeps a record's parameters last first, so height comes before width here, as
        // y comes before x in TextOut.
        record(SetWindowExt, {quint16(size.height()), quint16(size.width())});
        record(SetBkMode, {1}); // text is drawn without a box behind it
        record(SetTextAlign, {24}); // text positions are on the baseline
        return true;
    }

    bool end() override {
        // Objects still selected at the end are deleted so the reader frees every slot it
        // allocated.
        for (int object : {pen, brush, font})
            if (object >= 0)
                record(DeleteObject, {quint16(object)});
        // A record with function 0 and no words, three words long, marks the end of the records.
        Record eof{0, {}};
        append(eof);
        // bytes() stays empty until this runs, since finished is set only here.
        finished = assemble();
        return true;
    }

    void updateState(const QPaintEngineState &state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            matrix = state.transform();
        if (flags & DirtyPen)
            currentPen = state.pen();
        if (flags & DirtyBrush)
            currentBrush = state.brush();
        if (flags & DirtyFont)
            currentFont = state.font();
    }

    void drawPath(const QPainterPath &path) override {
        const QTransform full = matrix * toUnits;
        const bool filled = currentBrush.style() != Qt::NoBrush;
        // Curves are flattened into polygons already in metafile units; a brush decides between a
        // closed filled shape and an open line.
        for (const QPolygonF &polygon : path.toSubpathPolygons(full)) {
            if (filled)
                shape(Polygon, polygon, true);
            else
                shape(Polyline, polygon, false);
        }
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
        const QTransform full = matrix * toUnits;
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << full.map(points[i]);
        if (mode == PolylineMode || currentBrush.style() == Qt::NoBrush) {
            // An unfilled polygon drawn as a polyline would leave its last side open, so the first
            // point is repeated to close it.
            if (mode != PolylineMode && count > 0)
                polygon << polygon.first();
            shape(Polyline, polygon, false);
        } else {
            shape(Polygon, polygon, true);
        }
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {
        // The chart draws no pictures of its own; a bitmap inside a metafile is not carried.
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        const QString text = item.text();
        // Text of blanks only would emit a font and a record that draw nothing.
        if (text.trimmed().isEmpty())
            return;
        const QFont f = item.font();
        const QList<uint> letters = text.toUcs4();
        if (std::all_of(letters.begin(), letters.end(), [](uint c) { return inTextRecord(c); })) {
            textOut(p, f, text);
            return;
        }
        // Runs of letters a text record carries go as text; the others as outlines at the place
        // the whole text gives them, and a letter no font holds is left out and counted.
        const QFontMetricsF metrics(f, paintDevice());
        qsizetype start = 0;
        while (start < text.size()) {
            // A lone surrogate never goes into a text record, since Latin-1 cannot carry it.
            const bool asText = inTextRecord(text.at(start).unicode()) && !text.at(start).isSurrogate();
            qsizetype end = start;
            while (end < text.size()) {
                // A surrogate pair is read as one code point, so a letter beyond the 16-bit range
                // stays whole within its run.
                const char32_t c = QChar::isHighSurrogate(text.at(end).unicode()) && end + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1))
                                       : text.at(end).unicode();
                if (inTextRecord(c) != asText)
                    break;
                end += QChar::requiresSurrogates(c) ? 2 : 1;
            }
            const QString run = text.mid(start, end - start);
            // Each run starts where the whole text would place it, measured from the width of
            // everything before it.
            const QPointF at = p + QPointF(metrics.horizontalAdvance(text.left(start)), 0);
            if (asText) {
                if (!run.trimmed().isEmpty())
                    textOut(at, f, run);
            } else {
                outline(at, f, run, metrics);
            }
            start = end;
        }
    }

    // Letters of the painted text that no font on this computer holds, each once, in order.
    QString undrawable;
    // User marks an engine type not built into Qt.
    Type type() const override { return User; }

    QByteArray finished;

private:
    void textOut(const QPointF &p, const QFont &f, const QString &text) {
        const QTransform full = matrix * toUnits;
        // Fonts set in points are turned into pixels at 96 per inch, the same dpi metric()
        // reports: 12 pt gives 16 pixels.
        const double pixels = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96 / 72;
        // The square root of the determinant is the transform's mean linear scale, used to size
        // the font in metafile units.
        const double scale = std::sqrt(std::abs(full.determinant()));
        // A turned text (the Y-axis title reads upwards) keeps its angle: the transform's X axis
        // on the page, whose Y runs downwards.
        const double degrees = -std::atan2(full.m12(), full.m11()) * 180 / M_PI;
        // A negative height asks the reader for the letters' height rather than the cell's.
        selectFont(f, clamp16(-pixels * scale), qint16(std::lround(degrees * 10)));
        const QColor colour = currentPen.color();
        // Text takes the pen's colour, and a colour record goes out only when it differs from the
        // last one sent.
        if (textColour != colorRef(colour)) {
            textColour = colorRef(colour);
            Record r{SetTextColor, {}};
            r.add32(*textColour);
            append(r);
        }
        const QPointF at = full.map(p);
        const QByteArray bytes = text.toLatin1();
        Record r{TextOut, {}};
        r.add(quint16(bytes.size()));
        r.addBytes(bytes);
        r.add(clamp16(at.y()));
        r.add(clamp16(at.x()));
        append(r);
    }

    // The letters as filled outlines in the text's colour, one polygon set a letter so that the
    // holes of a letter stay holes.
    void outline(const QPointF &p, const QFont &f, const QString &run, const QFontMetricsF &metrics) {
        const QTransform full = matrix * toUnits;
        const QList<uint> letters = run.toUcs4();
        qsizetype offset = 0;
        for (uint c : letters) {
            const QString letter = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
            const QPointF at = p + QPointF(metrics.horizontalAdvance(run.left(offset)), 0);
            offset += letter.size();
            if (QChar::isSpace(c))
                continue;
            if (!drawable(f, c)) {
                if (!undrawable.contains(letter))
                    undrawable += letter;
                continue;
            }
            QPainterPath path;
            path.addText(at, f, letter);
            const QList<QPolygonF> polygons = path.toSubpathPolygons(full);
            if (polygons.isEmpty())
                continue;
            // Style 5 is what selectPen uses for NoPen, so the outlines get no stroke, only the
            // fill.
            usePen(5, 0, 0);
            useBrush(0, colorRef(currentPen.color()));
            // windingFill is reset in begin, so the fill mode goes out at most once a painting,
            // before the first outline.
            if (!windingFill) {
                record(SetPolyFillMode, {2}); // a letter's own contours may cross: they fill as drawn
                windingFill = true;
            }
            Record r{PolyPolygon, {}};
            // The record holds the polygon count, then each polygon's point count, then all the
            // points in the same order.
            r.add(quint16(polygons.size()));
            for (const QPolygonF &polygon : polygons)
                r.add(quint16(polygon.size()));
            for (const QPolygonF &polygon : polygons)
                for (const QPointF &pt : polygon) {
                    r.add(clamp16(pt.x()));
                    r.add(clamp16(pt.y()));
                }
            append(r);
        }
    }

    void record(quint16 function, std::initializer_list<quint16> words) {
        Record r{function, words};
        append(r);
    }

    void append(const Record &r) {
        QByteArray out;
        // The size counts the 32-bit size and the function word, three words, on top of the
        // parameters.
        const quint32 sizeInWords = quint32(3 + r.words.size());
        put32(out, sizeInWords);
        put16(out, r.function);
        for (quint16 w : r.words)
            put16(out, w);
        // The largest record size is kept for the metafile header, which states it.
        maxRecord = std::max(maxRecord, sizeInWords);
        records += out;
    }

    // The lowest free object slot, as a reader numbers created objects.
    int create(const Record &r) {
        append(r);
        // The created object goes into the lowest free slot, as the reader numbers it, and is
        // selected at once; a new slot is added only when none is free.
        const auto free = std::find(objectSlots.begin(), objectSlots.end(), false);
        const int index = int(free - objectSlots.begin());
        if (free == objectSlots.end())
            objectSlots.push_back(true);
        else
            *free = true;
        record(SelectObject, {quint16(index)});
        return index;
    }

    void replace(int &current, const Record &r) {
        const int old = current;
        // The new object is created and selected before the old one is deleted, so it gets a
        // different slot and nothing is left unselected between them.
        current = create(r);
        if (old >= 0) {
            record(DeleteObject, {quint16(old)});
            // The old slot is free again for the next object created.
            objectSlots[size_t(old)] = false;
        }
    }

    void selectPen() {
        const QTransform full = matrix * toUnits;
        const double scale = std::sqrt(std::abs(full.determinant()));
        // A cosmetic or zero-width pen is at least one pixel wide and scales only by toUnits,
        // whatever the painter's transform: at 26.25 units a pixel, 26 units.
        const double width = currentPen.isCosmetic() || currentPen.widthF() == 0
                                 ? std::max(1.0, currentPen.widthF()) * std::sqrt(std::abs(toUnits.determinant()))
                                 : currentPen.widthF() * scale;
        quint16 style = 0;
        switch (currentPen.style()) {
        case Qt::NoPen: style = 5; break;
        case Qt::DashLine: style = 1; break;
        case Qt::DotLine: style = 2; break;
        case Qt::DashDotLine: style = 3; break;
        case Qt::DashDotDotLine: style = 4; break;
        default: style = 0;
        }
        usePen(style, clamp16(width), colorRef(currentPen.color()));
    }

    void usePen(quint16 style, qint16 width, quint32 colour) {
        const auto key = std::tuple{style, width, colour};
        // An unchanged pen emits nothing, so a chart of one line style creates its pen once.
        if (penKey == key)
            return;
        penKey = key;
        Record r{CreatePenIndirect, {}};
        r.add(style);
        // Width, then a second word of 0, then the colour as two words.
        r.add(std::get<1>(key));
        r.add(quint16(0));
        r.add32(std::get<2>(key));
        replace(pen, r);
    }

    void selectBrush(bool filled) {
        // Style 0 fills with the brush colour; style 1, with colour 0, is used for polylines and
        // for a painter without brush.
        const quint16 style = filled && currentBrush.style() != Qt::NoBrush ? 0 : 1;
        useBrush(style, style == 0 ? colorRef(currentBrush.color()) : 0u);
    }

    void useBrush(quint16 style, quint32 colour) {
        const auto key = std::pair{style, colour};
        if (brushKey == key)
            return;
        brushKey = key;
        Record r{CreateBrushIndirect, {}};
        r.add(style);
        // The colour, then a hatch word of 0.
        r.add32(key.second);
        r.add(quint16(0));
        replace(brush, r);
    }

    // escapement: the text's angle in tenths of a degree, counterclockwise as the page shows it.
    void selectFont(const QFont &f, qint16 height, qint16 escapement) {
        // The key holds family, height, bold, italic and escapement; any change to them creates a
        // new font.
        const auto key = std::tuple{f.family(), height, f.bold(), f.italic(), escapement};
        if (fontKey == key)
            return;
        fontKey = key;
        Record r{CreateFontIndirect, {}};
        r.add(height);
        r.add(quint16(0));
        r.add(quint16(escapement));
        r.add(quint16(escapement)); // orientation

        r.add(quint16(f.bold() ? 700 : 400));
        r.add(quint16((f.italic() ? 1 : 0) | (f.underline() ? 1 : 0) << 8));
        r.add(quint16(0));                    // strike-out, ANSI character set
        r.add(quint16(0));                    // precisions
        r.add(quint16(0));                    // quality, pitch and family
        // The face name is cut to 31 bytes so that with its terminating zero it fits 32.
        QByteArray face = f.family().toLatin1().left(31);
        face.append('\0');
        r.addBytes(face);
        replace(font, r);
    }

    void shape(quint16 function, const QPolygonF &polygon, bool filled) {
        // A polygon with fewer than two points draws nothing and one above 32767 points is left
        // out; neither selects a pen or brush.
        if (polygon.size() < 2 || (polygon.size() > 0x7FFF))
            return;
        // Pen and brush are chosen for every shape from the painter's current state, and the key
        // checks drop repeats.
        selectPen();
        selectBrush(filled);
        Record r{function, {}};
        r.add(quint16(polygon.size()));
        for (const QPointF &pt : polygon) {
            r.add(clamp16(pt.x()));
            r.add(clamp16(pt.y()));
        }
        append(r);
    }

    QByteArray assemble() const {
        QByteArray header;
        // The placeable header: key, a handle of 0, the picture's box from (0, 0) to size in
        // hundredths, then 2540 units per inch, as 25.4 mm an inch counts in hundredths.
        put32(header, PlaceableKey);
        put16(header, 0);
        put16(header, 0);
        put16(header, 0);
        put16(header, quint16(size.width()));
        put16(header, quint16(size.height()));
        put16(header, HundredthsPerInch);
        put32(header, 0);
        // The checksum covers the twenty bytes written before it.
        put16(header, Wmf::headerChecksum(header));

        QByteArray meta;
        put16(meta, 1);      // in memory
        put16(meta, 9);      // header words
        put16(meta, 0x0300); // version
        // The file size in words counts this 18-byte header with the records; the placeable header
        // is not included.
        put32(meta, quint32((18 + records.size()) / 2));
        // The object count is every slot ever used, the most objects the reader must hold at once.
        put16(meta, quint16(objectSlots.size()));
        put32(meta, maxRecord);
        put16(meta, 0);
        return header + meta + records;
    }

    QSize size;
    QTransform toUnits;
    QTransform matrix;
    QPen currentPen;
    QBrush currentBrush;
    QFont currentFont;
    QByteArray records;
    std::vector<bool> objectSlots;
    int pen = -1, brush = -1, font = -1;
    bool windingFill = false;
    quint32 maxRecord = 0;
    std::optional<std::tuple<quint16, qint16, quint32>> penKey;
    std::optional<std::pair<quint16, quint32>> brushKey;
    std::optional<std::tuple<QString, qint16, bool, bool, qint16>> fontKey;
    std::optional<quint32> textColour;
};

WmfDevice::WmfDevice(const QSize &pixels, const QSize &hundredths)
    : pixels(pixels), hundredths(hundredths), engine(std::make_unique<WmfEngine>(pixels, hundredths)) {}

WmfDevice::~WmfDevice() = default;

QPaintEngine *WmfDevice::paintEngine() const { return engine.get(); }

QByteArray WmfDevice::bytes() const { return engine->finished; }

QString WmfDevice::undrawable() const { return engine->undrawable; }

int WmfDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return pixels.width();
    case PdmHeight: return pixels.height();
    // The physical size in millimetres is the hundredths divided by 100, truncated.
    case PdmWidthMM: return hundredths.width() / 100;
    case PdmHeightMM: return hundredths.height() / 100;
    case PdmNumColors: return 0x1000000;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmPhysicalDpiX:
    case PdmDpiY:
    // A fixed 96 dpi on both axes matches the 96 per inch textOut uses to turn points into pixels.
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

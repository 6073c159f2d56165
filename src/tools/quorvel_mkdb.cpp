// Lays out the data of the program folder at build time:
//   AssistFiles/EmptyThermo.mdb, EmptyReac.mdb   the empty templates, from the schema texts
//   QuickStart/THERMO_h2.mdb                     the template filled with the H2/O2 species
//   AssistFiles/Dragcopy.cur, Graph01.ico, MISC05.ICO
//   AssistFiles/OPTIONS.txt, THERMOPath.txt, HelpFiles/
//   AssistFiles/Icons/                           the toolbar pictures and the program's icon
// Usage: quorvel_mkdb <assist source folder> <program folder> <icon theme folder> <icon theme copyright>
// The icon theme folder is the scalable folder of the Adwaita theme; its files named by the
// toolbar picture table are copied with the theme's copyright file, the others are drawn here.

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/Recordset.h"
#include "common/frame/ToolbarIcons.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "textio/ThermoPasteLoader.h"
#include "textio/ThermoTextReader.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/ThermoDatabase.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <sqlite3.h>

namespace {

[[noreturn]] void fail(const QString &message) { throw QuorvelError(message); }

QByteArray readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read " + path);
    return f.readAll();
}

// Every output is written beside its place and renamed over it, so a failed build never
// leaves a half-written file that looks finished.
void replaceFile(const QString &temporary, const QString &target) {
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        fail("cannot write " + target);
}

void writeFile(const QString &path, const QByteArray &bytes) {
    const QString part = path + ".part";
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write " + part);
    f.close();
    replaceFile(part, path);
}

// --- Templates ----------------------------------------------------------------------------

void buildTemplate(const QString &schemaPath, const QString &target) {
    const QByteArray script = readFile(schemaPath);
    const QString part = target + ".part";
    QFile::remove(part);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(part).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        fail("cannot create " + part);
    }
    char *error = nullptr;
    const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &error);
    const QString reason = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        fail(schemaPath + ": " + reason);
    replaceFile(part, target);
}

// --- QuickStart THERMO database --------------------------------------------------------------

struct Slot {
    QString symbol;
    double weight;
};

// Slots 1..4 of the QuickStart element table; weights as the element editor knows them.
const QList<Slot> quickStartSlots = {{"H", 1.00794}, {"O", 15.9994}, {"N", 14.00674}, {"AR", 39.948}};

// The species go in through the program's own reader and paste loader, so the shipped database
// holds exactly what a paste of the same text would give; any record the paste would refuse
// stops the build.
void buildQuickStart(const QString &templatePath, const QString &thermoText, const QString &target) {
    const QString part = target + ".part";
    QFile::remove(part);
    if (!QFile::copy(templatePath, part))
        fail("cannot copy " + templatePath);
    QFile(part).setPermissions(QFile(part).permissions() | QFile::WriteOwner);
    {
        Connection connection(part);
        Transaction transaction(connection);
        Recordset elements = connection.query("SELECT * FROM [Elements] ORDER BY Num;");
        for (const Slot &slot : quickStartSlots) {
            elements.setValue("Element", slot.symbol);
            elements.setValue("AW", slot.weight);
            elements.moveNext();
        }
        transaction.commit();
    }

    const ThermoTextReader::ClipText clip =
        ThermoTextReader::readText(QString::fromLatin1(readFile(thermoText)), true);
    if (clip.NotFound)
        fail("no thermo records in " + thermoText);
    ThermoTextReader::Options options;
    options.PasteNameBy16 = true;
    const ThermoTextReader::Result read =
        ThermoTextReader::parse(clip, options, ThermoDatabase(part).readElements().elementSlots);
    if (read.status != ThermoTextReader::Status::Read || read.records.empty())
        fail("the thermo records of " + thermoText + " cannot be read");
    std::vector<TrmRecord> species;
    for (const ThermoTextReader::Record &record : read.records) {
        if (record.kind == ThermoTextReader::Record::Omitted)
            fail(record.name + " in " + thermoText + " names an element that has no slot");
        if (record.kind != ThermoTextReader::Record::Stored)
            fail(thermoText + ": " + record.message + record.reportText());
        species.push_back(record.species);
    }
    ThermoPasteLoader::Target into;
    into.thermoPath = part;
    if (ThermoPasteLoader::insert(into, species) != int(species.size()))
        fail("the species of " + thermoText + " were not all stored");
    ThermoDatabase(part).scanAndWrite();
    {
        // A shipped database shows no marks of a paste.
        Connection connection(part);
        connection.execute("UPDATE [Trm] SET SelT = 0, UPaste = 0, TDB = 0, Tmp = 0;");
        const Recordset invalid = connection.query("SELECT * FROM [Trm] WHERE Info < 0;");
        if (invalid.recordCount() > 0)
            fail(thermoText + " holds species that the validation refuses");
    }
    replaceFile(part, target);
}

// --- Pictures ------------------------------------------------------------------------------

// One 32 x 32 picture in the icon file format (type 1) or the cursor format (type 2, with the
// hot spot in place of the planes and bit count): 32-bit BGRA rows bottom-up, then the 1-bit
// transparency mask that older readers use.
QByteArray iconFile(const QImage &picture, quint16 type, quint16 hotX = 0, quint16 hotY = 0) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = 32;
    const int maskRowBytes = 4;
    const quint32 imageBytes = 40 + size * size * 4 + size * maskRowBytes;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << type << quint16(1);
    out << quint8(size) << quint8(size) << quint8(0) << quint8(0);
    out << (type == 2 ? hotX : quint16(1)) << (type == 2 ? hotY : quint16(32));
    out << imageBytes << quint32(6 + 16);
    out << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1) << quint16(32) << quint32(0)
        << quint32(size * size * 4 + size * maskRowBytes) << qint32(0) << qint32(0) << quint32(0)
        << quint32(0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb p = image.pixel(x, y);
            out << quint8(qBlue(p)) << quint8(qGreen(p)) << quint8(qRed(p)) << quint8(qAlpha(p));
        }
    for (int y = size - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                bits |= 1u << (31 - x);
        out << quint8(bits >> 24) << quint8(bits >> 16) << quint8(bits >> 8) << quint8(bits);
    }
    return bytes;
}

QImage blankPicture() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The pointer shown while rows are dragged to be copied: an arrow with a small "+" box.
QImage dragCopyCursor() {
    QImage image = blankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(10, 19);
    arrow.lineTo(7, 12);
    arrow.lineTo(12, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.setBrush(Qt::white);
    p.drawRect(17, 19, 11, 11);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(19, 25, 26, 25);
    p.drawLine(22, 21, 22, 28);
    return image;
}

// A small chart: framed plot area, axes and two curves.
QImage graphIcon() {
    QImage image = blankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(6, 5), QPointF(6, 26));
    p.drawLine(QPointF(6, 26), QPointF(28, 26));
    QPainterPath rising;
    rising.moveTo(7, 24);
    rising.cubicTo(14, 23, 18, 10, 27, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 20, 20), 2));
    p.drawPath(rising);
    QPainterPath falling;
    falling.moveTo(7, 8);
    falling.cubicTo(14, 10, 18, 22, 27, 23);
    p.setPen(QPen(QColor(20, 60, 200), 2));
    p.drawPath(falling);
    return image;
}

// A flask with a coloured liquid.
QImage flaskIcon() {
    QImage image = blankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath flask;
    flask.moveTo(12, 3);
    flask.lineTo(20, 3);
    flask.lineTo(20, 11);
    flask.lineTo(28, 27);
    flask.quadTo(29, 30, 26, 30);
    flask.lineTo(6, 30);
    flask.quadTo(3, 30, 4, 27);
    flask.lineTo(12, 11);
    flask.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 245, 255));
    p.drawPath(flask);
    QPainterPath liquid;
    liquid.addRect(0, 19, 32, 13);
    p.setBrush(QColor(40, 160, 90));
    p.drawPath(flask.intersected(liquid));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flask);
    p.drawLine(QPointF(10, 3), QPointF(22, 3));
    return image;
}

// --- Toolbar pictures ------------------------------------------------------------------------

// The drawn toolbar pictures match the theme's symbolic icons: one dark ink on a transparent
// ground, with the theme's blue for data and matter. Each is designed on a 16 x 16 grid and
// drawn at 32 x 32, so it stays sharp when the toolbar shows it at either size.
const QColor ink(0x2e, 0x34, 0x36);
const QColor accent(0x35, 0x84, 0xe4);

class Sketch {
public:
    explicit Sketch(int pixels = 32) : image(pixels, pixels, QImage::Format_ARGB32) {
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(pixels / 16.0, pixels / 16.0);
        pen(ink);
        painter.setBrush(Qt::NoBrush);
    }
    QPainter &p() { return painter; }
    void pen(const QColor &colour, qreal width = 1.5) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void dot(QPointF centre, qreal radius, const QColor &colour) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
    }
    void axes() {
        pen(ink, 1.4);
        painter.drawPolyline(QPolygonF({{2, 1.5}, {2, 14}, {14.5, 14}}));
    }
    // A bent three-atom molecule, balls and sticks: sticks in the current pen from the middle
    // atom to the two outer ones, then the balls over them.
    void molecule(QPointF middle, qreal middleRadius, const QColor &middleColour, QPointF left, QPointF right,
                  qreal outerRadius, const QColor &outerColour) {
        painter.drawLine(middle, left);
        painter.drawLine(middle, right);
        dot(middle, middleRadius, middleColour);
        dot(left, outerRadius, outerColour);
        dot(right, outerRadius, outerColour);
    }
    QImage done() {
        painter.end();
        return image;
    }

private:
    QImage image;
    QPainter painter;
};

// Show/hide phase: a beaker with a liquid and gas bubbles above it.
QImage phasePicture() {
    Sketch s;
    QPainterPath beaker;
    beaker.moveTo(3, 2);
    beaker.lineTo(3, 12);
    beaker.quadTo(3, 14, 5, 14);
    beaker.lineTo(11, 14);
    beaker.quadTo(13, 14, 13, 12);
    beaker.lineTo(13, 2);
    QPainterPath level;
    level.addRect(0, 8.5, 16, 8);
    s.p().save();
    s.p().setPen(Qt::NoPen);
    s.p().setBrush(accent);
    QPainterPath inside = beaker;
    inside.closeSubpath();
    s.p().drawPath(inside.intersected(level));
    s.p().restore();
    s.p().drawPath(beaker);
    s.dot({6, 6}, 1.1, ink);
    s.dot({9.5, 4}, 1.1, ink);
    s.dot({10, 7}, 0.9, ink);
    return s.done();
}

// Show/hide polynomials: the sum sign of the coefficient series.
QImage polynomialsPicture() {
    Sketch s;
    s.pen(ink, 1.8);
    s.p().drawPolyline(
        QPolygonF({{12.5, 4}, {12.5, 2.5}, {3.5, 2.5}, {8.5, 8}, {3.5, 13.5}, {12.5, 13.5}, {12.5, 12}}));
    return s.done();
}

// Filter dialog: a funnel.
QImage filterPicture() {
    Sketch s;
    s.p().setPen(Qt::NoPen);
    s.p().setBrush(ink);
    s.p().drawPolygon(QPolygonF({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}}));
    return s.done();
}

// Chemical elements: the outline of the periodic table, main groups at the sides, the
// transition block lowered between them and the lanthanide row below.
QImage elementsPicture() {
    Sketch s;
    s.p().setPen(Qt::NoPen);
    const qreal cell = 1.75;
    const auto put = [&](int column, qreal row, const QColor &colour) {
        s.p().setBrush(colour);
        s.p().drawRect(QRectF(0.5 + column * 1.9, 1 + row * 1.9, cell, cell));
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 8; ++column) {
            const bool sides = column == 0 || column == 7;
            const bool nearSides = column == 1 || column >= 5;
            if (sides || (nearSides && row >= 1) || row >= 3)
                put(column, row, column == 0 ? accent : ink);
        }
    for (int column = 2; column < 7; ++column)
        put(column, 5.4, ink);
    return s.done();
}

// Chart and numeric data: axes with a curve.
QImage chartDataPicture() {
    Sketch s;
    s.axes();
    s.pen(accent, 1.6);
    QPainterPath curve;
    curve.moveTo(3.5, 12);
    curve.cubicTo(8, 11.5, 9, 4, 14, 3);
    s.p().drawPath(curve);
    return s.done();
}

// Grid lines of a chart: a frame with its grid.
QImage gridLinesPicture() {
    Sketch s;
    s.pen(ink, 0.8);
    for (qreal at : {6.0, 10.0}) {
        s.p().drawLine(QPointF(at, 2), QPointF(at, 14));
        s.p().drawLine(QPointF(2, at), QPointF(14, at));
    }
    s.pen(ink, 1.4);
    s.p().drawRect(QRectF(2, 2, 12, 12));
    return s.done();
}

// Data points of a chart: axes with single points.
QImage pointsPicture() {
    Sketch s;
    s.axes();
    for (const QPointF &point : {QPointF(5, 11), QPointF(7.5, 7.5), QPointF(10.3, 9), QPointF(13, 4.5)})
        s.dot(point, 1.5, accent);
    return s.done();
}

// Molecular formula: a molecule with its middle atom in the accent colour.
QImage formulaPicture() {
    Sketch s;
    s.pen(ink, 1.5);
    s.molecule({8, 9.5}, 3.2, accent, {3.5, 5}, {12.5, 5}, 2.2, ink);
    return s.done();
}

// Reversible and low-pressure parameters: the equilibrium harpoons.
QImage reversiblePicture() {
    Sketch s;
    s.pen(ink, 1.5);
    s.p().drawPolyline(QPolygonF({{1.5, 6}, {14.5, 6}, {10.5, 2.5}}));
    s.p().drawPolyline(QPolygonF({{14.5, 10}, {1.5, 10}, {5.5, 13.5}}));
    return s.done();
}

// Third bodies: "+ M" of a reaction equation, drawn as strokes.
QImage thirdBodyPicture() {
    Sketch s;
    s.pen(ink, 1.5);
    s.p().drawLine(QPointF(1, 8), QPointF(6, 8));
    s.p().drawLine(QPointF(3.5, 5.5), QPointF(3.5, 10.5));
    s.pen(accent, 1.6);
    s.p().drawPolyline(QPolygonF({{8, 13}, {8, 3}, {11.25, 9}, {14.5, 3}, {14.5, 13}}));
    return s.done();
}

// True duplicates: two equal reaction rows.
QImage duplicatesPicture() {
    Sketch s;
    for (qreal top : {1.5, 9.0}) {
        s.pen(ink, 1.2);
        s.p().drawRoundedRect(QRectF(1, top, 14, 5.5), 1.2, 1.2);
        s.pen(accent, 1.3);
        const qreal y = top + 2.75;
        s.p().drawLine(QPointF(4, y), QPointF(12, y));
        s.p().drawPolyline(QPolygonF({{10, y - 1.6}, {12, y}, {10, y + 1.6}}));
    }
    return s.done();
}

// The program's own icon: a molecule on a blue disc.
QImage programPicture() {
    Sketch s(64);
    s.dot({8, 8}, 7.5, accent);
    s.pen(Qt::white, 1.2);
    s.molecule({8, 5.5}, 2.3, Qt::white, {4.8, 10.5}, {11.2, 10.5}, 1.7, Qt::white);
    return s.done();
}

QImage drawnPicture(const QString &file) {
    static const QList<QPair<QString, QImage (*)()>> pictures = {
        {"phase.png", phasePicture},           {"polynomials.png", polynomialsPicture},
        {"filter.png", filterPicture},         {"elements.png", elementsPicture},
        {"chart-data.png", chartDataPicture},  {"grid-lines.png", gridLinesPicture},
        {"points.png", pointsPicture},         {"formula.png", formulaPicture},
        {"reversible.png", reversiblePicture}, {"third-body.png", thirdBodyPicture},
        {"duplicates.png", duplicatesPicture}, {"quorvel.png", programPicture},
    };
    for (const auto &[name, draw] : pictures)
        if (name == file)
            return draw();
    fail("the toolbar picture " + file + " is neither in the icon theme nor drawn by the build");
}

void writePicture(const QString &path, const QImage &picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        fail("cannot encode " + path);
    writeFile(path, bytes);
}

// --- Plain files -----------------------------------------------------------------------------

void copyInto(const QString &source, const QString &target) { writeFile(target, readFile(source)); }

void copyFolder(const QString &from, const QString &to) {
    if (!QFileInfo(from).isDir())
        return;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        copyInto(source, target);
    }
}

// The toolbar pictures: every file the table names once, copied from the theme or drawn, and the
// theme's copyright beside its copies. A picture left from an older table is removed.
void layOutIcons(const QString &folder, const QString &theme, const QString &themeCopyright) {
    if (!QDir(folder).removeRecursively() || !QDir().mkpath(folder))
        fail("cannot make the folder " + folder);
    QSet<QString> done;
    QStringList files = {ToolbarIcons::programFile()};
    for (const ToolbarIcons::Entry &entry : ToolbarIcons::table())
        files.append(QString::fromLatin1(entry.file));
    const QString prefix = QString::fromLatin1(ToolbarIcons::themePrefix);
    for (const QString &file : files) {
        if (done.contains(file))
            continue;
        done.insert(file);
        const QString target = folder + "/" + file;
        QDir().mkpath(QFileInfo(target).path());
        if (file.startsWith(prefix))
            copyInto(theme + "/" + file.mid(prefix.size()), target);
        else
            writePicture(target, drawnPicture(file));
    }
    copyInto(themeCopyright, folder + "/" + QString::fromLatin1(ToolbarIcons::themeCopyright));
}

void layOut(const QString &assist, const QString &program, const QString &theme,
            const QString &themeCopyright) {
    const QString files = program + "/AssistFiles";
    const QString quickStart = program + "/QuickStart";
    if (!QDir().mkpath(files) || !QDir().mkpath(quickStart))
        fail("cannot make the folders of " + program);

    buildTemplate(assist + "/schema/thermo.sql", files + "/EmptyThermo.mdb");
    buildTemplate(assist + "/schema/reactions.sql", files + "/EmptyReac.mdb");
    buildQuickStart(files + "/EmptyThermo.mdb", assist + "/thermo_h2.dat", quickStart + "/THERMO_h2.mdb");

    writeFile(files + "/Dragcopy.cur", iconFile(dragCopyCursor(), 2, 1, 1));
    writeFile(files + "/Graph01.ico", iconFile(graphIcon(), 1));
    writeFile(files + "/MISC05.ICO", iconFile(flaskIcon(), 1));

    copyInto(assist + "/OPTIONS.txt", files + "/OPTIONS.txt");
    copyInto(assist + "/THERMOPath.txt", files + "/THERMOPath.txt");
    copyFolder(assist + "/HelpFiles", files + "/HelpFiles");
    layOutIcons(files + "/Icons", theme, themeCopyright);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Module1::InitForbiddenSymbols();
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: quorvel_mkdb <assist source folder> <program folder> <icon theme folder> "
                     "<icon theme copyright>\n");
        return 2;
    }
    try {
        layOut(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
               QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quorvel_mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}

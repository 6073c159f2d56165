#include "ReactionsFixture.h"

#include "common/Connection.h"
#include "support/GriThermo.h"
#include "common/Globals.h"
#include "common/Prompt.h"
#include "textio/ThermoPaste.h"

#include <QApplication>
#include <QFile>

namespace {


// The HCO record of thermo30.dat renamed HCO+ and given one electron less.
QString cationRecord(const QString &thermoText) {
    QStringList lines = QString(thermoText).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral("HCO ")) && lines[i].size() >= 80) {
            QStringList record = lines.mid(i, 4);
            record[0].replace(0, 4, QStringLiteral("HCO+"));
            record[0].replace(39, 5, QStringLiteral("E  -1"));
            return record.join(QLatin1Char('\n'));
        }
    }
    ADD_FAILURE() << "no HCO record in thermo30.dat";
    return {};
}

} // namespace

void ReactionsFixture::SetUp() {
    program = std::make_unique<TempProgram>();
    Globals::PasteNameBy16 = true;
    Globals::ThermoPasteNoAsk = false;
    ThermoPaste::RememberedAnswer = -9999;
}

void ReactionsFixture::TearDown() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Globals::ThermoPath.clear();
    program.reset();
}

QString ReactionsFixture::emptyThermo(const QString &name) {
    return griElementsThermo(*program, name);
}

QString ReactionsFixture::gri30Thermo() {
    const QString path = emptyThermo(QStringLiteral("GRI30.mdb"));
    const QString text = QString::fromLatin1(
        TempProgram::readAll(TempProgram::sharedData(QStringLiteral("gri30/thermo30.dat"))));
    ThermoPasteLoader::Target target;
    target.thermoPath = path;
    ThermoPaste::Options options;
    options.Quiet = true;
    const ThermoPaste::Result pasted = ThermoPaste::paste(text, target, options);
    EXPECT_EQ(pasted.PastedCount, 53) << Prompt::Script::texts().join("|").toStdString();
    // After the 53 rows, so that the view bookmarks of the second paste are those of the first.
    QList<qint64> bookmarks;
    {
        Connection db(path);
        const Recordset rows = db.query(QStringLiteral("SELECT * FROM [Trm] ORDER BY Num;"));
        for (int r = 0; r < rows.recordCount(); ++r)
            bookmarks.append(rows.bookmarkAt(r));
    }
    target.viewBookmarks = bookmarks;
    target.CurrentRow = int(bookmarks.size());
    target.CurrentNum = int(bookmarks.size());
    EXPECT_EQ(ThermoPaste::paste(cationRecord(text), target, options).PastedCount, 1)
        << Prompt::Script::texts().join("|").toStdString();
    Prompt::Script::reset();
    Prompt::Script::enable();
    Globals::ThermoPath = path;
    return path;
}

QVariant ReactionsFixture::trmField(const QString &db, const QString &species, const QString &field) {
    Recordset rows = Connection(db).query(QStringLiteral("SELECT * FROM [Trm] WHERE Species = ?;"), {species});
    if (rows.recordCount() == 0) {
        ADD_FAILURE() << "no species " << species.toStdString();
        return {};
    }
    rows.moveFirst();
    return rows.value(field);
}

#include "functions/window/RowFollowers.h"

#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/Pesgoa.h"
#include "common/frame/MainWindowServices.h"
#include "common/state/Globals.h"
#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/RecordsetModel.h"
#include "common/storage/TrmRecord.h"
#include "common/widgets/GridEX.h"
#include "documents/RES_ShowFile.h"
#include "search/ThermoWindowProtocol.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

namespace RowFollowers {

namespace {

using FunctionPlots::Made;

struct Entry {
    Origin origin;
    // Names this entry's curves in its chart (ChartModel::subsetRowKey).
    QString key;
    QPointer<QWidget> owner;
    QPointer<PLOT> chart;
    QPointer<RES_ShowFile> table;
    // What the chart or table shows now, as the program last made it.
    Made made;
    QString caption;
    // An edit gave no result: the chart or table says it shows the row as it was, and takes the
    // row's numbers again once an edit gives one.
    bool paused = false;
    // The THERMO database the last computation read: another one connected since asks for a new one.
    QString thermoPath = Globals::ThermoPath;
};

// The key of curve k of a followed chart: the entry's own, so two charts of one row, or two rows
// of the same numbers, never take each other's curves.
QString curveKey(const QString &entryKey, int k) { return entryKey + QLatin1Char('/') + QString::number(k); }

// The subsets of the chart that hold curve k of made, for every k: known by their row keys, which
// travel with a curve through the chart's own rebuilds (a curve deleted or added, a Cut and Paste)
// and never pass to a copy. A chart narrower than the curves can no longer take them.
std::vector<QList<int>> subsetsHolding(const ChartModel &chart, const QString &entryKey, int curves, int points) {
    std::vector<QList<int>> found(static_cast<std::size_t>(curves));
    if (chart.Points() < points)
        return found;
    for (int k = 0; k < curves; ++k)
        for (int s = 0; s < chart.Subsets(); ++s)
            if (chart.subsetRowKey(s) == curveKey(entryKey, k))
                found[std::size_t(k)].append(s);
    return found;
}

bool anyHeld(const std::vector<QList<int>> &held) {
    for (const QList<int> &subsets : held)
        if (!subsets.isEmpty())
            return true;
    return false;
}

// The row's stored values in table order, or nothing when the row is no longer in the file.
// A file that cannot be read now raises QuorvelError.
std::optional<QVariantList> storedRow(const QString &path, const QString &table, qint64 rowid) {
    if (!QFileInfo(path).isFile())
        throw QuorvelError(QStringLiteral("The database is not there."));
    Connection connection(path);
    Recordset rows = connection.query(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("];"));
    const int row = rows.rowOfBookmark(rowid);
    if (row < 0)
        return std::nullopt;
    QVariantList values;
    for (int field = 0; field < rows.fieldCount(); ++field)
        values.append(rows.valueAt(row, field));
    return values;
}

Made madeAgain(Entry &entry, const QVariantList &row) {
    const auto silent = [](bool, const QString &) {};
    try {
        if (entry.origin.side == Side::Species)
            return FunctionPlots::speciesMade(TrmRecord::fromValues(row), entry.origin.numeric, entry.origin.species,
                                              silent, {});
        return FunctionPlots::reactionMade(row, entry.origin.numeric, entry.origin.rateTable, entry.origin.reaction,
                                           entry.origin.reactionDatabase, silent, {});
    } catch (const std::exception &) {
        Made failed;
        failed.failed = true;
        return failed;
    }
}

bool sameShown(const Made &a, const Made &b) {
    return a.name == b.name && a.curves.xy == b.curves.xy && a.curves.labels == b.curves.labels &&
           a.subtitle == b.subtitle && a.note == b.note && a.lines == b.lines;
}

QStringList stamped(const Made &made) {
    QStringList lines = made.lines;
    lines.prepend(FunctionPlots::stampLine());
    return lines;
}

void markChanged(PLOT *chart) {
    chart->MustSave();
    chart->Refr();
}

// The chart's curves, labels, notes and subtitle of the old state that the user has not changed
// take those of the new one.
void putIntoChart(Entry &entry, const Made &now, const std::vector<QList<int>> &held) {
    ChartModel &chart = entry.chart->Pesgoa1->model();
    const Made &old = entry.made;
    for (int k = 0; k < now.curves.count(); ++k)
        for (int s : held[std::size_t(k)]) {
            for (int p = 0; p < now.curves.points; ++p) {
                chart.setXDataII(s, p, now.curves.xy[2 * k][p]);
                chart.setYDataII(s, p, now.curves.xy[2 * k + 1][p]);
            }
            if (chart.SubsetLabels(s) == old.curves.labels[k])
                chart.setSubsetLabels(s, now.curves.labels[k]);
            ChartAnnotation &first = chart.GraphAnnotation(101 + 2 * s);
            ChartAnnotation &rest = chart.GraphAnnotation(102 + 2 * s);
            if (first.text == old.note.first && rest.text == old.note.rest)
                first.text = now.note.first, rest.text = now.note.rest;
        }
    if (chart.SubTitle == old.subtitle)
        chart.SubTitle = now.subtitle;
    markChanged(entry.chart);
    entry.chart->SayLogAxisLosses();
}

// The chart or table keeps what it shows, and says which row it shows as it was.
void freeze(Entry &entry, const QString &mark, const std::vector<QList<int>> &held) {
    const Made &old = entry.made;
    const QString name = asItWas(old.name, mark);
    if (entry.table) {
        entry.table->setCaption(entry.caption + QStringLiteral("  (") + name + QStringLiteral(")"));
        return;
    }
    if (!entry.chart)
        return;
    ChartModel &chart = entry.chart->Pesgoa1->model();
    for (int k = 0; k < old.curves.count() && k < int(held.size()); ++k)
        for (int s : held[std::size_t(k)])
            if (chart.SubsetLabels(s) == old.curves.labels[k]) {
                QString label = old.curves.labels[k];
                const qsizetype at = label.indexOf(old.name);
                chart.setSubsetLabels(s, at < 0 ? name + QStringLiteral(", ") + label
                                                : label.replace(at, old.name.size(), name));
            }
    if (chart.SubTitle == old.subtitle)
        chart.SubTitle = old.subtitle == old.name ? name : old.subtitle + QStringLiteral("  (") + name + QStringLiteral(")");
    markChanged(entry.chart);
}

QString editMark() {
    return QStringLiteral("before the edit at ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Frozen for now: what the chart or table says from here on counts as what the program put there,
// so the next result replaces it.
void pause(Entry &entry, const std::vector<QList<int>> &held) {
    freeze(entry, editMark(), held);
    entry.paused = true;
    if (entry.table) {
        entry.caption = entry.table->windowTitle();
        return;
    }
    const ChartModel &chart = entry.chart->Pesgoa1->model();
    for (int k = 0; k < entry.made.curves.count() && k < int(held.size()); ++k)
        if (!held[std::size_t(k)].isEmpty())
            entry.made.curves.labels[k] = chart.SubsetLabels(held[std::size_t(k)].first());
    entry.made.subtitle = chart.SubTitle;
}

// False once the entry is no longer followed.
bool followOn(Entry &entry) {
    std::vector<QList<int>> held;
    if (entry.origin.numeric) {
        // A table saved to a file of the user's, or renamed, is his own now.
        if (!entry.table || !entry.table->ResPath.isEmpty() || entry.table->windowTitle() != entry.caption)
            return false;
    } else {
        if (!entry.chart)
            return false;
        held = subsetsHolding(entry.chart->Pesgoa1->model(), entry.key, entry.made.curves.count(),
                              entry.made.curves.points);
        if (!anyHeld(held))
            return false;
    }
    if (!entry.owner) {
        freeze(entry, QStringLiteral("when ") + entry.origin.windowCaption + QStringLiteral(" closed"), held);
        return false;
    }
    const bool species = entry.origin.side == Side::Species;
    std::optional<QVariantList> row;
    try {
        row = storedRow(entry.origin.source.database, species ? QStringLiteral("Trm") : QStringLiteral("Reactions"),
                        entry.origin.source.rowid);
    } catch (const std::exception &) {
        // A file busy or away for a moment: the next change tries again.
        return true;
    }
    if (!row) {
        freeze(entry, QStringLiteral("before its deletion"), held);
        return false;
    }
    const Made now = madeAgain(entry, *row);
    entry.thermoPath = Globals::ThermoPath;
    if (!now.failed && sameShown(now, entry.made))
        return true;
    const bool typedInto = entry.table && entry.table->ResMustSave;
    const bool reshaped = !entry.origin.numeric && (now.curves.count() != entry.made.curves.count() ||
                                                    now.curves.points != entry.made.curves.points);
    if (typedInto || (reshaped && !now.failed)) {
        if (!entry.paused)
            freeze(entry, editMark(), held);
        return false;
    }
    if (now.failed) {
        if (!entry.paused)
            pause(entry, held);
        return true;
    }
    entry.paused = false;
    if (entry.table) {
        entry.caption = entry.origin.windowCaption + QStringLiteral("  Numeric Data");
        FunctionPlots::showNumericText(stamped(now), entry.origin.windowCaption, entry.table);
        entry.table->ResMustSave = false;
    } else {
        putIntoChart(entry, now, held);
    }
    entry.made = now;
    return true;
}

class Hub : public QObject {
public:
    std::vector<std::shared_ptr<Entry>> entries;

    void schedule() {
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(0, this, [this] {
            pending = false;
            followAll();
        });
    }

    void watch(QObject *source) {
        if (!source)
            return;
        connect(source, &QObject::destroyed, this, &Hub::schedule, Qt::UniqueConnection);
        if (auto *model = qobject_cast<RecordsetModel *>(source)) {
            connect(model, &QAbstractItemModel::dataChanged, this, &Hub::schedule, Qt::UniqueConnection);
            connect(model, &QAbstractItemModel::modelReset, this, &Hub::schedule, Qt::UniqueConnection);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &Hub::schedule, Qt::UniqueConnection);
            connect(model, &QAbstractItemModel::rowsInserted, this, &Hub::schedule, Qt::UniqueConnection);
            connect(model, &QAbstractItemModel::layoutChanged, this, &Hub::schedule, Qt::UniqueConnection);
        }
    }

    // The THERMO window's grid: its species give a reaction's Krev and Kc.
    void watchThermo() {
        for (ThermoWindowProtocol *thermo : MainWindowServices::documentWindows<ThermoWindowProtocol>())
            if (auto *window = dynamic_cast<QWidget *>(thermo))
                if (auto *grid = window->findChild<GridEX *>())
                    watch(grid->recordsetModel());
    }

    // A window comes forward: a THERMO window opened since is heard from now on, and a reaction's
    // chart or table made on another THERMO database than the one connected now is made again.
    void activated() {
        watchThermo();
        for (const std::shared_ptr<Entry> &entry : entries)
            if (entry->origin.side == Side::Reaction && entry->thermoPath != Globals::ThermoPath)
                schedule();
    }

    void add(const std::shared_ptr<Entry> &entry) {
        if (MainWindowServices *main = MainWindowServices::instance())
            if (QMdiArea *area = main->mdiArea())
                connect(area, &QMdiArea::subWindowActivated, this, &Hub::activated, Qt::UniqueConnection);
        watch(entry->owner);
        watch(entry->origin.source.model);
        if (entry->origin.side == Side::Reaction)
            watchThermo();
        entries.push_back(entry);
    }

    void followAll() {
        watchThermo();
        const std::vector<std::shared_ptr<Entry>> now = entries;
        for (const std::shared_ptr<Entry> &entry : now)
            if (!followOn(*entry))
                std::erase(entries, entry);
    }

private:
    bool pending = false;
};

Hub &hub() {
    static Hub *one = new Hub;
    return *one;
}

std::shared_ptr<Entry> entryFor(const Origin &origin, const Made &made) {
    static quint64 entriesMade = 0;
    auto entry = std::make_shared<Entry>();
    entry->key = QStringLiteral("row %1").arg(++entriesMade);
    entry->origin = origin;
    entry->owner = origin.source.window;
    entry->made = made;
    return entry;
}

} // namespace

QString asItWas(const QString &name, const QString &mark) {
    return mark.isEmpty() ? name : name + QStringLiteral(" as it was ") + mark;
}

void follow(const Origin &origin, const Made &made, PLOT *chart) {
    if (!chart || !origin.source.window || origin.source.rowid == 0)
        return;
    std::shared_ptr<Entry> entry = entryFor(origin, made);
    entry->chart = chart;
    // The curves just handed over stand last in the chart, a new one or the one they were added to.
    ChartModel &model = chart->Pesgoa1->model();
    const int count = made.curves.count();
    if (model.Subsets() < count)
        return;
    for (int k = 0; k < count; ++k)
        model.setSubsetRowKey(model.Subsets() - count + k, curveKey(entry->key, k));
    hub().add(entry);
}

RES_ShowFile *showTable(const Origin &origin, const Made &made) {
    const QString caption = origin.windowCaption + QStringLiteral("  Numeric Data");
    // One caption, one table: the window of this caption takes the new table where it holds the
    // program's text alone; one the user typed into keeps its text and names its row instead.
    RES_ShowFile *into = nullptr;
    Hub &followers = hub();
    const std::vector<std::shared_ptr<Entry>> now = followers.entries;
    for (const std::shared_ptr<Entry> &entry : now) {
        if (!entry->table || entry->caption != caption || entry->table->windowTitle() != caption)
            continue;
        if (!into && !entry->table->ResMustSave && entry->table->ResPath.isEmpty())
            into = entry->table;
        else
            freeze(*entry, QString(), {});
        std::erase(followers.entries, entry);
    }
    RES_ShowFile *window = FunctionPlots::showNumericText(stamped(made), origin.windowCaption, into);
    if (!window)
        return nullptr;
    if (into)
        window->bringForward();
    if (origin.source.window && origin.source.rowid != 0) {
        std::shared_ptr<Entry> entry = entryFor(origin, made);
        entry->table = window;
        entry->caption = caption;
        followers.add(entry);
    }
    return window;
}

} // namespace RowFollowers

#include "common/state/SOL_Module.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/Twips.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <optional>

namespace {

// The first line of the file, without its line end; nullopt when the file cannot be opened
// or is empty. Only the start of a long line is read: the callers look at its first characters.
std::optional<QString> firstLine(const QString &path) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(4096);
    if (head.isEmpty())
        return std::nullopt;
    qsizetype end = head.size();
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == '\r' || head[i] == '\n') {
            end = i;
            break;
        }
    }
    return QString::fromUtf8(head.left(end));
}

} // namespace

void SOL_Module::SortGridByColumn(GridEX &grid, int column, int numberColumn) {
    const auto order =
        GridEX::SortOrder(HeaderClickOrder(column, numberColumn, grid.columnSortOrder(column)));
    grid.clearSortKeys();
    grid.addSortKey(column, order);
    if (column == numberColumn)
        grid.setCurrentRow(1);
    else
        grid.refresh();
}

int SOL_Module::HeaderClickOrder(int column, int numberColumn, int presentOrder) {
    if (column == numberColumn)
        return GridEX::SortAscending;
    return presentOrder == GridEX::SortAscending ? GridEX::SortDescending : GridEX::SortAscending;
}

QString SOL_Module::AtMask(int n) { return n > 0 ? QString(n, QLatin1Char('@')) : QString(); }

void SOL_Module::FileNotReadable(const QString &path, bool &result) { result = !firstLine(path).has_value(); }

bool SOL_Module::IsSolverFile(const QString &path) {
    const std::optional<QString> line = firstLine(path);
    if (!line)
        return false;
    const QString text = line->trimmed();
    return !text.isEmpty() && text.left(16).toUpper() == SolverFileSignature;
}

void SOL_Module::PrepareMainWindowForSolver() {
    ErrorTrap::skip([] {
        MainWindowServices *services = MainWindowServices::instance();
        QWidget *main = services ? services->mainWidget() : nullptr;
        if (!main)
            return;
        Globals::MainWasMaximized = main->isMaximized();
        if (!Globals::MainWasMaximized)
            return;
        const QScreen *screen = main->screen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        main->showNormal();
        main->move(area.left() + twips(-60), area.top() + twips(-60));
        main->resize(area.width(), area.height() - twips(200));
    });
}

#include "common/frame/ToolbarIcons.h"

#include "common/text/ProgramFolder.h"

#include <QFileInfo>

namespace {

// One picture per meaning: the same command on several toolbars (cut on the THERMO, reaction,
// chart and text toolbars) shares it, different commands never do.
const QList<ToolbarIcons::Entry> entries = {
    // Files and printing
    {"SAVE_MENU", "Adwaita/actions/document-save-symbolic.svg"},
    {"SAVE_RDB", "Adwaita/actions/document-save-symbolic.svg"},
    {"SAVE", "Adwaita/actions/document-save-symbolic.svg"},
    {"PlotPrint", "Adwaita/actions/document-print-symbolic.svg"},
    {"PRINT", "Adwaita/actions/document-print-symbolic.svg"},
    // Clipboard
    {"CUT_TDB", "Adwaita/actions/edit-cut-symbolic.svg"},
    {"CUT_RDB", "Adwaita/actions/edit-cut-symbolic.svg"},
    {"CUTSUBSET", "Adwaita/actions/edit-cut-symbolic.svg"},
    {"TXT_CUT", "Adwaita/actions/edit-cut-symbolic.svg"},
    {"COPY_TDB", "Adwaita/actions/edit-copy-symbolic.svg"},
    {"COPY_RDB", "Adwaita/actions/edit-copy-symbolic.svg"},
    {"SAVESUBSET", "Adwaita/actions/edit-copy-symbolic.svg"},
    {"TXT_COPY", "Adwaita/actions/edit-copy-symbolic.svg"},
    {"PASTE_TDB", "Adwaita/actions/edit-paste-symbolic.svg"},
    {"PASRE_RDB", "Adwaita/actions/edit-paste-symbolic.svg"},
    {"PASTESUBSET", "Adwaita/actions/edit-paste-symbolic.svg"},
    {"TXT_PASTE", "Adwaita/actions/edit-paste-symbolic.svg"},
    // Taking back: the rows of the last paste, or the last edit of a text
    {"TDB_UNDOPST", "Adwaita/actions/document-revert-symbolic.svg"},
    {"RDB_UNDOPSR", "Adwaita/actions/document-revert-symbolic.svg"},
    {"RICH_UNDO", "Adwaita/actions/edit-undo-symbolic.svg"},
    {"RICH_REDO", "Adwaita/actions/edit-redo-symbolic.svg"},
    // Finding and filtering rows
    {"Find", "Adwaita/actions/edit-find-symbolic.svg"},
    {"FIND", "Adwaita/actions/edit-find-replace-symbolic.svg"},
    {"SELECT", "filter.png"},
    {"SELECTREACR", "filter.png"},
    {"INCORRECT", "Adwaita/status/dialog-warning-symbolic.svg"},
    {"INCORRECTReac", "Adwaita/status/dialog-warning-symbolic.svg"},
    {"SHOWALL", "Adwaita/actions/view-list-symbolic.svg"},
    {"DUPLICATE", "duplicates.png"},
    // Rows and their windows
    {"ADDNEW", "Adwaita/actions/list-add-symbolic.svg"},
    {"SHOWTDB_InputForm", "Adwaita/actions/document-edit-symbolic.svg"},
    {"SHOWRDB_InputForm", "Adwaita/actions/document-edit-symbolic.svg"},
    {"ELEMENTS", "elements.png"},
    {"SETUP", "chart-data.png"},
    // Columns of the THERMO and reaction grids
    {"NOTATION", "phase.png"},
    {"POLINOMIALS", "polynomials.png"},
    {"COLVIS3", "formula.png"},
    {"COLVIS1", "reversible.png"},
    {"COLVIS2", "third-body.png"},
    // Chart
    {"ANNOTATIONS", "Adwaita/actions/insert-text-symbolic.svg"},
    {"SHOWTEXT", "Adwaita/actions/view-reveal-symbolic.svg"},
    {"GRIDLINE", "grid-lines.png"},
    {"MARKER", "points.png"},
    {"LEGEND", "Adwaita/legacy/preferences-color-symbolic.svg"},
};

QIcon loaded(const QString &file) {
    if (file.isEmpty())
        return QIcon();
    const QString path = ToolbarIcons::folder() + file;
    // QIcon reads lazily and would hand back an empty picture for a missing file.
    if (!QFileInfo(path).isFile())
        return QIcon();
    return QIcon(path);
}

} // namespace

const QList<ToolbarIcons::Entry> &ToolbarIcons::table() { return entries; }

QString ToolbarIcons::fileName(const QString &key) {
    for (const Entry &entry : entries)
        if (key == QLatin1String(entry.key))
            return QString::fromLatin1(entry.file);
    return QString();
}

QString ToolbarIcons::programFile() { return QStringLiteral("quorvel.png"); }

QString ToolbarIcons::folder() { return ProgramFolder::path() + QStringLiteral("/AssistFiles/Icons/"); }

QIcon ToolbarIcons::icon(const QString &key) { return loaded(fileName(key)); }

QIcon ToolbarIcons::programIcon() { return loaded(programFile()); }

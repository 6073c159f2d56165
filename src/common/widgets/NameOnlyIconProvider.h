#pragma once
// The icons and type names the program's file dialogs show, guessed from a file's name and kind
// alone. Guessing from what a file holds means reading it, on the thread that draws the dialog: a
// file that never ends (a pipe, /proc/kmsg read as root) would hold the program for good.

#include <QAbstractFileIconProvider>

class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    // The one provider the file dialogs share; it lives as long as the program.
    static NameOnlyIconProvider &shared();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};

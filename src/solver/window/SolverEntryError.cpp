/*
 * Implements the refusal of a bad text-box entry, trapping any failure under its code: it restores
 * the form's width, shows the message and puts the focus back on the box.
 */
#include "solver/window/SolverEntryError.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/Prompt.h"
#include "common/frame/Twips.h"

#include <QLineEdit>
#include <QWidget>

void SOL_Module::ShowEntryError(QWidget *form, const QString &message, QLineEdit *textBox) {
    ErrorTrap::run("Sol#202.1 ", [&] {
        if (form)
            form->resize(twips(7300), form->height());
        Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        if (textBox) {
            textBox->setFocus();
            textBox->selectAll();
        }
    });
}

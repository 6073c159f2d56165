#pragma once
// The question window a paste shows for each record or block it cannot enter, answered the way
// the user answers it, with what it showed kept for the test.

#include "common/widgets/MSGFORM.h"
#include "common/widgets/Prompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

// The question window's texts: the message, the lines it could not enter, the question.
struct QuestionSeen {
    QString message, lines, question;
};

// Answers the next question window with the button of that name, ticking "Do not show this window
// again" first when noShow, and keeps its texts in seen.
inline void answerQuestion(const char *button, QList<QuestionSeen> *seen = nullptr, bool noShow = false) {
    Prompt::Script::modal([=](QDialog *d) {
        auto *form = qobject_cast<MSGFORM *>(d);
        ASSERT_NE(form, nullptr) << d->objectName().toStdString();
        if (seen)
            seen->append({form->Label1->text(), form->Label2->text(), form->Label3->text()});
        form->Check1->setChecked(noShow);
        d->findChild<QPushButton *>(button)->click();
    });
}

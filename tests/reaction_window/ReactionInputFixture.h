#pragma once
// The reaction input window on reaction windows of GRI-Mech species: opened from the View menu on
// a chosen row, with the names of its pages and message texts as the user sees them.

#include "ReactionWindowFixture.h"

#include "reactions/window/RDB_InputForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

// A fall-off reaction with the Troe form: H + CH3 (+M) = CH4 (+M).
inline StoredReaction troeReaction(const QString &type = QStringLiteral("Low Troe")) {
    return {{"H", "CH3", "M$"},
            {"CH4", "M$"},
            {{"A", 1.39e16},
             {"n", -0.534},
             {"E", 536.0},
             {"Type", type},
             {"AL", 2.62e33},
             {"nL", -4.76},
             {"EL", 2440.0},
             {"Ta", 0.783},
             {"Tb", 74.0},
             {"Tc", 2941.0},
             {"Td", 6964.0},
             {"S1", "H2"},
             {"E1", 2.0},
             {"S2", "AR"},
             {"E2", 0.7}}};
}

// A three-body reaction with two third bodies: H + O2 + M = HO2 + M.
inline StoredReaction thirdBodyReaction() {
    return {{"H", "O2", "M"},
            {"HO2", "M"},
            {{"A", 2.8e18}, {"n", -0.86}, {"E", 0.0}, {"S1", "O2"}, {"E1", 0.0}, {"S2", "H2O"}, {"E2", 0.0}}};
}

class ReactionInputFixture : public ReactionWindowFixture {
protected:
    void TearDown() override {
        RDB_InputForm::unload();
        Globals::RDB_InputOpen = false;
        ReactionWindowFixture::TearDown();
    }

    RDB_InputForm *openForm(RDB *window, int row) {
        window->GridEX1->setCurrentRow(row);
        window->item("INPUTFORMREAC")->trigger();
        RDB_InputForm *form = RDB_InputForm::instance();
        if (form)
            QTest::qWait(5);
        return form;
    }

    // The page (1..5) whose frame is shown; 0 for none.
    static int shownPage(RDB_InputForm *form) {
        for (int page = 0; page < 5; ++page)
            if (!form->Frame1[std::size_t(page)]->isHidden())
                return page + 1;
        return 0;
    }

    // The window takes the focus asynchronously.
    static bool focused(QWidget *box) {
        return QTest::qWaitFor([box] { return box->hasFocus(); }, 1000);
    }

    static void setSlots(RDB_InputForm *form, const QStringList &names) {
        for (int i = 0; i < 9; ++i)
            form->Text1[std::size_t(i)]->setText(names.value(i));
    }

    static QStringList slotTexts(RDB_InputForm *form) {
        QStringList texts;
        for (QLineEdit *box : form->Text1)
            texts << box->text();
        return texts;
    }
};

#pragma once
// Driving the text page setup as the user does, and reading a printed PDF back with poppler.

#include "TextWindowFixture.h"
#include "documents/PrintReports.h"
#include "documents/RES_PAGESETUP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

struct PageChoice {
    QStringList margins{QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1")};
    int paper = 1;       // combo index: 0 Letter, 1 A4
    bool portrait = true;
    QString heading = QStringLiteral("Quorvel test heading");
    bool typeHeading = true; // false: the heading the dialog proposes is left as it is
    bool numbers = true;
    QString first = QStringLiteral("1");
    int alignment = 1;   // 0 left, 1 right
};

class PrintFixture : public TextWindowFixture {
protected:
    void SetUp() override {
        TextWindowFixture::SetUp();
        Globals::PageSetUp = {0.5f, 0.5f, 1.0f, 1.0f, 9.0f, 1.0f};
        Globals::PageNumRight = 1;
        Prompt::Script::reset();
        Prompt::Script::enable();
    }
    void TearDown() override {
        ReportPreview::UnloadReportPreviews();
        QTest::qWait(5);
        TextWindowFixture::TearDown();
    }

    // The heading the last page setup proposed.
    QString proposedHeading;

    // Opens the page setup through File > Print..., fills it and presses Print Preview; a dialog
    // still open after that (a refusal) is cancelled. Returns the Label6 text seen.
    QString pageSetup(RES_ShowFile *window, const PageChoice &c) {
        QString label;
        Prompt::Script::modal([&](QDialog *d) {
            auto *dialog = static_cast<RES_PAGESETUP *>(d);
            label = dialog->Label6->text();
            proposedHeading = dialog->Text4->text();
            for (int i = 0; i < 4; ++i)
                dialog->Text1[size_t(i)]->setText(c.margins[i]);
            dialog->Combo2->setCurrentIndex(c.paper);
            (c.portrait ? dialog->Option1 : dialog->Option2)->setChecked(true);
            if (c.typeHeading)
                dialog->Text4->setText(c.heading);
            dialog->Check1->setChecked(c.numbers);
            dialog->Text3->setText(c.first);
            dialog->Combo1->setCurrentIndex(c.alignment);
            dialog->Command5->click();
            if (dialog->isVisible())
                dialog->Command3->click();
        });
        window->item(QStringLiteral("PAGESETUP"))->trigger();
        QTest::qWait(20);
        return label;
    }

    // The text of each page of the PDF (pdftotext, layout kept).
    static QStringList pdfPages(const QString &pdf) {
        QProcess run;
        run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        run.waitForFinished(30000);
        QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    // "Page size:" of pdfinfo: width and height in points.
    static QSizeF pdfPageSize(const QString &pdf) {
        QProcess run;
        run.start(QStringLiteral("pdfinfo"), {pdf});
        run.waitForFinished(30000);
        for (const QString &line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Page size:"))) {
                const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
                return QSizeF(parts.value(0).toDouble(), parts.value(2).toDouble());
            }
        return {};
    }
};

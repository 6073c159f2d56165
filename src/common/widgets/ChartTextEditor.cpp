/*
 * Puts the chart-text editor's three controls on the toolbar row and sends their text to the
 * active chart window. The last editor made is the one instance() returns, and the QPointer
 * empties itself when that editor is destroyed. layOut stores the row's top and height, so open
 * can lay the controls out again after a new kind text widens the kind box. Applying runs under
 * ErrorTrap::run, and activeChart throws before any chart is touched.
 */
#include "common/widgets/ChartTextEditor.h"

#include "common/frame/ChartWindowCommands.h"
#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/Twips.h"
#include "common/widgets/FormFit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

namespace {

QPointer<ChartTextEditor> mainEditor;

// The active chart window. Without one the text has nowhere to go: the user is told so and the
// editor keeps the text for a chart brought forward.
ChartWindowCommands *activeChart() {
    // Both messages are thrown as QuorvelError for ChartFext's ErrorTrap::run: the first when no
    // document window is active, the second when the active window is not a chart.
    MainWindowServices *main = MainWindowServices::instance();
    QWidget *window = main ? main->activeDocumentWidget() : nullptr;
    if (!window)
        throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
    auto *chart = qobject_cast<ChartWindowCommands *>(window);
    if (!chart)
        throw QuorvelError(QStringLiteral("Object doesn't support this property or method"));
    return chart;
}

// The design's places and sizes on the toolbar row, in twips.
constexpr int KindLeft = 4660, KindWidth = 1200, TextLeft = 5900, TextWidth = 3000, TextHeight = 350,
              OkLeft = 9000, OkWidth = 900, BoxHeight = 300;

// A text box of one line: the line, the document's margins and the frame.
int lineBoxHeight(const QTextEdit *box) {
    // Example: a 16-pixel line, a 2-pixel margin and a 1-pixel frame give 16 + 4 + 2 = 22.
    return box->fontMetrics().height() + 2 * qRound(box->document()->documentMargin()) + 2 * box->frameWidth();
}

} // namespace

ChartTextEditor::ChartTextEditor(QWidget *row) : QObject(row) {
    setObjectName(QStringLiteral("ChartTextEditor"));
    Command3 = new QPushButton(QStringLiteral("OK"), row);
    Command3->setObjectName(QStringLiteral("Command3"));
    RichTextBox6 = new QTextEdit(row);
    RichTextBox6->setObjectName(QStringLiteral("RichTextBox6"));
    RichTextBox6->setAcceptRichText(false);
    RichTextBox6->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox6->document()->setDocumentMargin(2);
    RichTextBox6->installEventFilter(this);
    Text8 = new QLineEdit(QStringLiteral("SubSet"), row);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setReadOnly(true);
    // Read-only; a click on it is handed to the chart by the event filter.
    Text8->setFocusPolicy(Qt::ClickFocus);
    Text8->installEventFilter(this);
    // The kind box looks like the button beside it.
    QPalette colours = Text8->palette();
    colours.setColor(QPalette::Base, Command3->palette().color(QPalette::Button));
    Text8->setPalette(colours);
    connect(Command3, &QPushButton::clicked, this, &ChartTextEditor::ChartFext);
    for (QWidget *control : {static_cast<QWidget *>(Command3), static_cast<QWidget *>(RichTextBox6),
                             static_cast<QWidget *>(Text8)})
        control->hide();
    // The design's sizes, the least the controls take.
    Text8->resize(twips(KindWidth), twips(BoxHeight));
    RichTextBox6->resize(twips(TextWidth), twips(TextHeight));
    Command3->resize(twips(OkWidth), twips(BoxHeight));
    // Lays out at the top of a row just tall enough, storing that row for open.
    layOut(0, rowHeight());
    mainEditor = this;
}

ChartTextEditor::~ChartTextEditor() {
    if (mainEditor == this)
        mainEditor = nullptr;
}

ChartTextEditor *ChartTextEditor::instance() { return mainEditor.data(); }

void ChartTextEditor::SetMode(bool visible, int subsetIndex) {
    // Raising in this order leaves Command3 above the text box and the kind box.
    ErrorTrap::run("MDI#013. ", [&] {
        SubsetIndex = subsetIndex;
        Command3->setVisible(visible);
        RichTextBox6->setVisible(visible);
        Text8->setVisible(visible);
        if (!visible)
            RichTextBox6->clear();
        else
            for (QWidget *control : {static_cast<QWidget *>(Text8), static_cast<QWidget *>(RichTextBox6),
                                     static_cast<QWidget *>(Command3)})
                control->raise();
    });
}

void ChartTextEditor::HideContr() {
    ErrorTrap::skip([this] {
        Text8->hide();
        Command3->hide();
        RichTextBox6->hide();
        RichTextBox6->clear();
    });
}

void ChartTextEditor::open(const QString &kind, const QString &text, int subsetIndex) {
    SetMode(true, subsetIndex);
    Text8->setText(kind);
    RichTextBox6->setPlainText(text);
    // Laid out again after the kind is set, since the kind box grows with its text and pushes the
    // other two on.
    layOut(rowTop, rowRoom);
}

QString ChartTextEditor::kind() const { return Text8->text(); }

QString ChartTextEditor::text() const { return RichTextBox6->toPlainText(); }

bool ChartTextEditor::isShown() const { return !Text8->isHidden(); }

void ChartTextEditor::ChartFext() {
    ErrorTrap::run("MDI#010 ", [this] {
        using Text = ChartWindowCommands::ChartText;
        // Only the kind is trimmed, and it must match exactly, case included; the text goes to the
        // chart as typed.
        const QString kind = Text8->text().trimmed();
        const QString text = RichTextBox6->toPlainText();
        // Without an active chart this throws here, before any text changes.
        ChartWindowCommands *chart = activeChart();
        if (kind == QLatin1String("Main Title"))
            chart->setChartText(Text::MainTitle, 0, text);
        else if (kind == QLatin1String("SubTitle"))
            chart->setChartText(Text::SubTitle, 0, text);
        else if (kind == QLatin1String("XAxis Label"))
            chart->setChartText(Text::XAxisLabel, 0, text);
        else if (kind == QLatin1String("YAxis Label"))
            chart->setChartText(Text::YAxisLabel, 0, text);
        else if (kind == QLatin1String("SubSet Label"))
            chart->setChartText(Text::SubsetLabel, SubsetIndex, text);
        else if (kind == QLatin1String("New Annotation"))
            chart->TextAnnotationsNew();
        else if (kind == QLatin1String("Annotation"))
            chart->TextAnnotationsOld();
        // Redraw, changed mark and focus follow every kind, including an unknown one.
        chart->Refr();
        chart->MustSave();
        chart->focusChart();
    });
}

int ChartTextEditor::rowHeight() const {
    // The tallest of the text box's current height, one line of it, and the text room of the kind
    // box and OK.
    return std::max({RichTextBox6->height(), lineBoxHeight(RichTextBox6), FormFit::textRoom(Text8).height(),
                     FormFit::textRoom(Command3).height()});
}

void ChartTextEditor::layOut(int top, int height) {
    rowTop = top;
    rowRoom = height;
    const auto place = [top, height](QWidget *control, int x, QSize size) {
        // Centred in the row; a control taller than the row sits at its top.
        control->setGeometry(x, top + std::max(0, (height - size.height()) / 2), size.width(), size.height());
    };
    place(Text8, twips(KindLeft), FormFit::textRoom(Text8));
    // Whatever width the kind box took beyond its design width moves the text box and OK right by
    // the same amount.
    const int wider = Text8->width() - twips(KindWidth);
    place(RichTextBox6, twips(TextLeft) + wider,
          QSize(RichTextBox6->width(), std::max(RichTextBox6->height(), lineBoxHeight(RichTextBox6))));
    place(Command3, twips(OkLeft) + wider, FormFit::textRoom(Command3));
}

bool ChartTextEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == RichTextBox6 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter apply the text and are swallowed, whatever modifiers are held, so they
        // never put a line break in the box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ChartFext();
            return true;
        }
    } else if (watched == Text8 && event->type() == QEvent::MouseButtonPress) {
        // A press on the kind box is swallowed, and the keyboard goes to the active chart, or to a
        // document window that is not a chart.
        ErrorTrap::skip([] {
            MainWindowServices *main = MainWindowServices::instance();
            if (QWidget *window = main ? main->activeDocumentWidget() : nullptr) {
                if (auto *chart = qobject_cast<ChartWindowCommands *>(window))
                    chart->focusChart();
                else
                    window->setFocus();
            }
        });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

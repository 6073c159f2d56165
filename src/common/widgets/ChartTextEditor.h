#pragma once
// The chart-text editor of the main window, on its toolbar row beside the chart toolbar: the box
// Text8 names the kind of text being edited, RichTextBox6 holds the text and Command3 ("OK"), like
// Enter in the text box, applies it to the active chart window (ChartFext). A chart window opens
// it with SetMode and the kind and text of what the user picked; the chart toolbar opens it for a
// new annotation. Hidden at start; applying leaves it open.
//
// Kinds: "Main Title", "SubTitle", "XAxis Label", "YAxis Label", "SubSet Label" (the label of
// subset SubsetIndex), "New Annotation", "Annotation"; any other kind changes no text, but the
// apply still redraws the chart and marks it changed.

#include <QObject>
#include <QString>

class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

class ChartTextEditor : public QObject {
    Q_OBJECT
public:
    // The three controls are made on row, the main window's toolbar row.
    explicit ChartTextEditor(QWidget *row);
    ~ChartTextEditor() override;

    // The editor of the main window; null without one.
    static ChartTextEditor *instance();

    // Shows or hides the three controls and keeps subsetIndex; hiding empties the text.
    void SetMode(bool visible, int subsetIndex);
    // Hides the three controls and empties the text.
    void HideContr();
    // Applies the text to the active chart window by kind, redraws it, marks it changed and gives
    // it the keyboard. Without an active chart window the warning box says so and the editor stays
    // as it is.
    void ChartFext();
    // Opens the editor on a kind and a text (SetMode(true, subsetIndex) first).
    void open(const QString &kind, const QString &text, int subsetIndex = 0);
    // The height the controls need on the toolbar row to show their texts.
    int rowHeight() const;
    // Places the controls on the toolbar row (top and height in pixels), each centred in it at the
    // design's place and size or larger where its text needs: a wider kind box moves the text box
    // and OK on.
    void layOut(int top, int height);

    QString kind() const;
    QString text() const;
    bool isShown() const;

    int SubsetIndex = 0;
    QLineEdit *Text8 = nullptr;
    QTextEdit *RichTextBox6 = nullptr;
    QPushButton *Command3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int rowTop = 0;
    int rowRoom = 0;
};

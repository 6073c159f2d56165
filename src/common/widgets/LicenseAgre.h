#pragma once
// The licence agreement window: a fixed text, half the screen wide and high, placed a quarter of
// the screen from its left and top edges whatever size it is dragged to; a Close button under the text.

#include <QDialog>

class QTextEdit;

class LicenseAgre : public QDialog {
    Q_OBJECT
public:
    explicit LicenseAgre(QWidget *owner);

    // The agreement, lines joined by CR LF.
    static QString agreementText();

    QTextEdit *RichTextBox1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void place();
};

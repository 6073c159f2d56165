/*
 * The licence window. The constructor fills a read-only text box with the fixed agreement and puts
 * a Close button under it. place() then sizes and positions the window from the primary screen.
 * resizeEvent and showEvent both call place() again, so a resize or a new show always brings the
 * window back to half the screen, a quarter in from the left and top.
 */
#include "common/widgets/LicenseAgre.h"

#include "common/text/LineEnds.h"
#include "common/frame/Twips.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

LicenseAgre::LicenseAgre(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("LicenseAgre"));
    setWindowTitle(QStringLiteral("License Agreement"));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    // agreementText keeps CR LF between lines; the box is given LF line ends.
    RichTextBox1->setPlainText(LineEnds::toLf(agreementText()));
    // The band under the text holds the button that closes the window, not only the keyboard.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("Command1"));
    // Close emits rejected, and QDialog also rejects on Escape, so both close the window the same
    // way.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // The margins are written in twips, in the order left, top, right, bottom, and twips() turns
    // them into pixels.
    layout->setContentsMargins(twips(200), twips(100), twips(300), twips(150));
    layout->addWidget(RichTextBox1, 1);
    layout->addWidget(buttons);
    // The window is placed before it is first shown, so it never appears at a default size.
    place();
}

QString LicenseAgre::agreementText() {
    // The empty QString entries become the blank lines between sections once the list is joined.
    return QStringList{
        QStringLiteral("QUORVEL-I LICENSE AGREEMENT"),
        QString(),
        QStringLiteral("Please read this agreement before you use the program. By using the program you"),
        QStringLiteral("accept its terms. If you do not accept them, do not use the program."),
        QString(),
        QStringLiteral("1. THE PROGRAM"),
        QStringLiteral(
            "\"The program\" means the QUORVEL-I workbench for the chemical kinetics of gas-phase"),
        QStringLiteral("reactions, its kinetics solver, the files of its AssistFiles and QuickStart folders"),
        QStringLiteral("and its user guide."),
        QString(),
        QStringLiteral("2. USE"),
        QStringLiteral("You may install the program on any number of computers and use it for teaching,"),
        QStringLiteral("research and any other work of your own."),
        QString(),
        QStringLiteral("3. COPIES"),
        QStringLiteral("You may make copies of the program and give them to others, provided that every"),
        QStringLiteral("copy is complete, unchanged and carries this agreement. You may not sell the"),
        QStringLiteral("program or charge for copies of it beyond the cost of the medium."),
        QString(),
        QStringLiteral("4. YOUR DATA"),
        QStringLiteral("The THERMO databases, reaction databases, documents, charts and solver files that"),
        QStringLiteral("you make with the program are yours. The program keeps no data of yours outside"),
        QStringLiteral("the files you choose and its own program folder."),
        QString(),
        QStringLiteral("5. RESULTS"),
        QStringLiteral("Thermochemical data, rate constants and solver results depend on the data you give"),
        QStringLiteral("the program and on the limits of the numerical methods it uses. Check every result"),
        QStringLiteral("before you rely on it. You alone are responsible for the use you make of results"),
        QStringLiteral("obtained with the program."),
        QString(),
        QStringLiteral("6. NO WARRANTY"),
        QStringLiteral(
            "The program is provided \"as is\", without warranty of any kind, express or implied,"),
        QStringLiteral("including the warranties of merchantability and fitness for a particular purpose."),
        QString(),
        QStringLiteral("7. LIMITATION OF LIABILITY"),
        QStringLiteral("In no event shall the makers of the program be liable for any damages, including"),
        QStringLiteral("the loss of data or of profits, arising out of the use of the program or the"),
        QStringLiteral("inability to use it, even if they were told that such damages may occur."),
        QString(),
        QStringLiteral("8. COMPONENTS OF OTHERS"),
        QStringLiteral("The program uses the Qt libraries (LGPL version 3), SQLite (public domain),"),
        QStringLiteral("SUNDIALS CVODE (BSD licence) and icons of the Adwaita icon theme (LGPL version 3 or"),
        QStringLiteral("CC BY-SA 3.0). Each of them stays under its own licence, which this agreement"),
        QStringLiteral("does not change."),
        QString(),
        QStringLiteral("9. END OF THE AGREEMENT"),
        QStringLiteral("The agreement ends when you fail to keep any of its terms. You must then remove"),
        QStringLiteral("every copy of the program in your possession.")}
        .join(QStringLiteral("\r\n"));
}

void LicenseAgre::place() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The fallback area is used when there is no primary screen. With a 1920 by 1080 screen at the
    // origin, the window becomes 960 by 540 at (480, 270).
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    const QSize size(area.width() / 2, area.height() / 2);
    // This check ends the recursion. resize triggers resizeEvent, which calls place() again; that
    // second call finds the size already equal and does not resize.
    if (this->size() != size)
        resize(size);
    // The full screen geometry is used, not the available area, so a task bar does not shift the
    // window.
    move(area.left() + area.width() / 4, area.top() + area.height() / 4);
}

// A size the user drags to is replaced at once by half the screen.
void LicenseAgre::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    place();
}

// The window is placed again at each show, so one moved while hidden comes back to its place.
void LicenseAgre::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    place();
}

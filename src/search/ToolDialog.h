#pragma once
// The common frame of the tool dialogs of both database windows: modeless, on top of all windows,
// placed 2100 twips right of and 1500 twips below the main window's top-left corner, unloaded
// (deleted) when closed; and what their find and filter dialogs share: the search directions and
// the pattern help. SingleToolDialog keeps one dialog of a kind at a time.

#include <QDialog>
#include <QPointer>
#include <utility>

class QCloseEvent;
class QComboBox;
class QLineEdit;

class ToolDialog : public QDialog {
    Q_OBJECT
protected:
    ToolDialog(const char *formName, int widthTwips, int heightTwips);
    // Left and top edges relative to the main window (or the screen when there is none).
    void place();

    // The search directions of a find: "Down", "Up", "All", with "All" chosen.
    static void addDirections(QComboBox *search);
    // A pattern box that is emptied holds "*" again.
    void keepPatternFilled(QLineEdit *pattern);
    // The Help button of a find or filter dialog: shows the pattern help and unloads it again when
    // it did not come up; a failure is reported under code.
    static void showPatternHelp(const char *code);

    // Set by the dialogs that show the pattern help: their close unloads it.
    bool closesPatternHelp = false;
    // The end of the close of a dialog: the pattern help goes where closesPatternHelp asks, and
    // the close is accepted as it is, without the rejection of a QDialog.
    void acceptClose(QCloseEvent *event);
};

// One dialog of a kind at a time, over Frame (ToolDialog or a frame derived from it): load makes
// the dialog when none is loaded, unload closes the loaded one, and a dialog that closes is
// forgotten at once, before its deletion. The constructors of Dialog are private; Dialog names this
// class its friend.
template <class Dialog, class Frame> class SingleToolDialog : public Frame {
public:
    // The loaded dialog, or null.
    static Dialog *instance() { return loaded; }
    // The loaded dialog, or a new one made from arguments (its Load runs once, when it is made).
    template <class... Arguments> static Dialog *load(Arguments &&...arguments) {
        if (!loaded)
            loaded = new Dialog(std::forward<Arguments>(arguments)...);
        return loaded;
    }
    static void unload() {
        if (Dialog *dialog = loaded) {
            loaded = nullptr;
            dialog->close();
        }
    }

protected:
    using Frame::Frame;
    void closeEvent(QCloseEvent *event) override {
        if (loaded == static_cast<Dialog *>(this))
            loaded = nullptr;
        this->acceptClose(event);
    }

private:
    static inline QPointer<Dialog> loaded;
};

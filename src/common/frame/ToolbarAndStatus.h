#pragma once
// The main window's toolbar set, status area and progress bar as every window sets them; nothing
// happens without a main window.

#include <QString>

namespace Module1 {

// kind 0 hides the four toolbars; 1, 2, 4, 5 show Toolbar1, Toolbar2, Toolbar4, Toolbar5
// alone; any other kind changes no toolbar. In every case the chart-text editor is laid out on the
// toolbar row.
void ShowToolbarSet(int kind);

// index -1: the empty status; 0..2: the message slot Label1(index) with text as its tag.
// showBar shows the progress bar.
void ShowStatusArea(int index, bool showBar, const QString &text);

// The message text in slot 2, then ShowStatusArea(2, showBar, tag). The text is set before the
// status area is redrawn: the work that usually follows keeps the event loop from painting it
// later.
void ShowStatusText(const QString &text, bool showBar, const QString &tag);

// Sets the progress bar (0..10 tenths) to stepDone / stepCount, or to what remains of it when
// descending is not 0; halves round to even.
void ShowProgressPercent(long stepDone, long stepCount, long descending);

} // namespace Module1

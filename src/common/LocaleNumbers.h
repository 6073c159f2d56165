#pragma once
// The program's own number locale: the C form, whatever the user's locale says.

#include <QString>

namespace Module1 {

// Makes the C form the program's own number locale, for Qt (the default QLocale, which every
// window made afterwards takes) and for the C library (LC_NUMERIC), whatever the user's locale
// says: every number the program shows, writes and reads has the point and no grouping.
void UseCNumberLocale();

// Empty when the program's own number locale (the default QLocale) writes "." as decimal
// point, "-" as negative sign and no grouping; else the complaint.
QString CheckNumberFormat();

} // namespace Module1

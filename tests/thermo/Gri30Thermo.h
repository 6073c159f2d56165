#pragma once
// Species records of the GRI-Mech 3.0 thermo file, read as stored rows of a THERMO database whose
// element slots are O, H, C, N, AR. Real data written by others, for realistic validation input.

#include "common/storage/TrmRecord.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

namespace Gri30Thermo {

// The Elements rows (Num, Element, AW, Info) of a database holding the GRI-Mech elements.
QList<QVariantList> elementsRows();

// Every record of thermo30.dat by species name; empty when the file cannot be read.
QMap<QString, TrmRecord> species();

// The record of one species; a test fails when it is missing.
TrmRecord record(const QString &name);

} // namespace Gri30Thermo

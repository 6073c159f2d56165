#pragma once
// The list tables of a rich text as the window keeps them among the document's own groups: taken
// out for a copy, and joined into the tables of the document a copy is pasted into.

#include <QByteArray>

#include <map>

namespace RtfLists {

// The list table and list override table among the document's words and groups, as they stand;
// empty when it has none.
QByteArray tablesOf(const QByteArray &documentWords);

// Joins the lists of pasted (its tables, as tablesOf gives them) into the document's words and
// groups: a list the document holds already, byte for byte, is that list; another one is added,
// under a number of its own where the document uses its number already. Gives the number (\ls)
// each pasted list goes by now.
std::map<int, int> join(QByteArray &documentWords, const QByteArray &pasted);

} // namespace RtfLists

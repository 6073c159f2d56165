#pragma once
// The species that the valid reactions (Info = 0) of a reaction view use, for the species list
// window: the reactants and products (without "M" and "M$", a collider without its "$"), the third
// bodies of the rows with an "M" or "M$" slot, and both together. Names are compared exactly,
// letter case included; each list keeps the order in which its names were met.

#include <QString>
#include <QStringList>
#include <QVariantList>

struct ReactionSpeciesLists {
    QStringList reactantsAndProducts;
    QStringList thirdBodies;
    QStringList all; // reactants and products, then the third bodies not among them
    long validReactions = 0;

    // Adds one Reactions row (fields in stored order); rows whose Info is not 0 add nothing.
    void addRow(const QVariantList &values);
    // Builds the all-species list from the two others.
    void finish();
    // The list shown for a choice of the window: 0 all, 1 reactants and products, 2 third bodies.
    const QStringList *choice(int index) const;

    // The rows of the view "SELECT " + viewTail of the database at path, in the view's order, added
    // one by one, then finish(). A failure raises QuorvelError and leaves the lists as far as they
    // were filled (the all-species list not built).
    void collect(const QString &path, const QString &viewTail);
};

// "<count> Species in <valid> Reactions".
QString speciesCountLine(qsizetype count, long validReactions);

#pragma once
// Reactions rows built by column name, and a program folder whose reaction text settings are put
// back after each test.

#include "TextioFixture.h"

#include "common/Globals.h"
#include "common/Prompt.h"
#include "common/Tables.h"
#include "textio/ReactionWriter.h"

#include <QVariantList>
#include <initializer_list>
#include <utility>

// A Reactions row in stored column order; the fields not named are Null.
inline QVariantList reactionRow(std::initializer_list<std::pair<const char *, QVariant>> fields) {
    QVariantList values(Tables::ReactionsColumns.size());
    for (const auto &[name, value] : fields) {
        const qsizetype at = Tables::ReactionsColumns.indexOf(QString::fromLatin1(name));
        EXPECT_GE(at, 0) << name;
        if (at >= 0)
            values[at] = value;
    }
    return values;
}

class ReactionWriterFixture : public TextioFixture {
protected:
    void SetUp() override {
        TextioFixture::SetUp();
        Prompt::Script::reset();
        saved = ReactionWriter::Layout::fromSettings();
        setLayout(ReactionWriter::Layout{});
    }
    void TearDown() override {
        setLayout(saved);
        Globals::ReacOutRows.clear();
        Globals::ReacOutCount = 0;
        TextioFixture::TearDown();
    }
    static void setLayout(const ReactionWriter::Layout &layout) {
        Globals::ChemkinReacReference = layout.ReacReference;
        Globals::ChemkinReacComments = layout.ReacComments;
        Globals::ChemkinNoAngleBrackets = layout.NoAngleBrackets;
        Globals::ChemkinNoBlanks = layout.NoBlanks;
        Globals::ChemkinCoefAtColumn = layout.CoefAtColumn;
        Globals::ChemkinCoefColumn = layout.CoefColumn;
    }

private:
    ReactionWriter::Layout saved;
};

#pragma once
// Damaged copies of a file for the readers' fuzz tests: one to eight random edits of the kinds
// damaged files show (a byte changed, the end cut off, a piece of the reader's own syntax
// inserted, a piece removed or repeated). The caller's seeded generator makes every run see the
// same files.

#include <QByteArray>

#include <algorithm>
#include <random>
#include <vector>

namespace Mutations {

inline QByteArray mutate(QByteArray data, std::mt19937 &random, const std::vector<QByteArray> &inserts) {
    const int edits = std::uniform_int_distribution<int>(1, 8)(random);
    for (int e = 0; e < edits; ++e) {
        const auto position = [&] {
            return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(data.size() - 1, 0))(random);
        };
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
            if (!data.isEmpty())
                data[position()] = char(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        case 1:
            data.truncate(position());
            break;
        case 2:
            data.insert(position(), inserts[std::uniform_int_distribution<size_t>(0, inserts.size() - 1)(random)]);
            break;
        case 3: {
            const qsizetype at = position();
            data.remove(at, std::uniform_int_distribution<qsizetype>(1, 20)(random));
            break;
        }
        default: {
            const qsizetype at = position();
            data.insert(at, data.mid(at, std::uniform_int_distribution<qsizetype>(1, 40)(random)));
            break;
        }
        }
    }
    return data;
}

} // namespace Mutations

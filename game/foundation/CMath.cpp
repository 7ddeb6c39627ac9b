/*
 * Serves the decimal texts of 0 to 100 from one table, built once by whichever lookup or iteration
 * comes first. Indexing checks the range before touching the table, while begin and end give raw
 * pointers into the same storage, so what they hand out stays valid between calls.
 */
#include "game/foundation/CMath.h"

#include <stdexcept>

namespace game::CMath {
namespace {
// Built on first use, so other static initialisers may read it too.
const std::array<std::string, DigitTexts::Length>& Table() {
    static const std::array<std::string, DigitTexts::Length> table = [] {
        std::array<std::string, DigitTexts::Length> t;
        for (int i = 0; i < DigitTexts::Length; ++i) t[static_cast<size_t>(i)] = std::to_string(i);
        return t;
    }();
    return table;
}
}  // namespace

const std::string& DigitTexts::operator[](int index) const {
    // Checked before the cast, because -1 as size_t would become a huge index.
    if (index < 0 || index >= Length)
        throw std::out_of_range("CMath.Digits has no element " + std::to_string(index) + " (only 0 to 100)");
    return Table()[static_cast<size_t>(index)];
}

const std::string* DigitTexts::begin() const {
    return Table().data();
}
const std::string* DigitTexts::end() const {
    return Table().data() + Length;
}

}  // namespace game::CMath

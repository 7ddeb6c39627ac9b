#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/Game.h"

namespace game {

// One language file cut into its header and entries. Lines end at every LF and CR (CR LF, LF, CR
// and blank lines all read alike); a line whose first character is '#' and a line of white space
// only are dropped. The first line left is the header, cut at ';' with empty pieces dropped. Every
// later line is cut at '=' with empty pieces dropped: the first piece is the key and the second
// the value (later pieces are ignored); nothing is trimmed. A line with fewer than two pieces is
// skipped with a warning naming the file and the line.
struct LanguageFile {
    std::vector<std::string> header;                           // empty when the file has no line left
    std::vector<std::pair<std::string, std::string>> entries;  // in file order

    // `where` names the file in messages.
    static LanguageFile Parse(const std::string& text, const std::string& where);
};

}  // namespace game

/*
 * Cuts the text of a language file into lines in a single pass, then turns the first usable line
 * into the header and the later ones into key and value entries. Bad lines cost only themselves:
 * parsing goes on after them.
 */
#include "game/localization/LanguageFile.h"

#include <string_view>

#include "engine/core/Debug.h"

namespace game {
namespace {

std::vector<std::string> Split(std::string_view line, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(separator, start);
        if (end == std::string_view::npos) end = line.size();
        // Dropping empty pieces means "a==b" gives "a" and "b", while "key=" gives the single
        // piece "key", which Parse then rejects as an entry.
        if (end > start) pieces.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool Blank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f') return false;
    return true;
}

}  // namespace

LanguageFile LanguageFile::Parse(const std::string& text, const std::string& where) {
    LanguageFile file;
    bool headerRead = false;
    int lineNumber = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // Taken before the counter moves on, so that a warning names the line being read and not
        // the next one.
        const int number = lineNumber;
        // CR LF ends one line; a lone CR or LF ends one too.
        if (end < text.size()) {
            ++lineNumber;
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        }
        start = end + 1;
        if (line.empty() || line.front() == '#' || Blank(line)) continue;
        if (!headerRead) {
            file.header = Split(line, ';');
            headerRead = true;
            continue;
        }
        auto pieces = Split(line, '=');
        if (pieces.size() < 2) {
            Debug::LogWarning(where + ":" + std::to_string(number) + ": \"" + std::string(line) +
                              "\" is not key=text; the line is skipped");
            continue;
        }
        // Repeated keys are all kept here; LanguageManager::RegisterLangFile settles them, relying
        // on the file order.
        file.entries.emplace_back(std::move(pieces[0]), std::move(pieces[1]));
    }
    return file;
}

}  // namespace game

#include "engine/io/JsonDocument.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its tag and its own position ("[json.exception.parse_error.101]
// parse error at line 1, column 3: "), which is given in the project's words instead.
std::string Detail(const std::string& what) {
    std::size_t at = what.find("] ");
    std::string out = at == std::string::npos ? what : what.substr(at + 2);
    if (out.starts_with("parse error"))
        if (std::size_t colon = out.find(": "); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

// Builds the document from the parser's events, keeping the path to the value being read and
// refusing to open a container past the depth limit (the parser then stops).
class Builder {
public:
    Builder(std::string_view text, int maxDepth)
        : text_(text), maxDepth_(static_cast<std::size_t>(maxDepth)) {}

    bool null() { return Scalar(nullptr); }
    bool boolean(bool v) { return Scalar(v); }
    bool number_integer(json::number_integer_t v) { return Scalar(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Scalar(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Scalar(v); }
    bool string(json::string_t& v) { return Scalar(std::move(v)); }
    bool binary(json::binary_t& v) { return Scalar(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(json::string_t& k) {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // The library counts to the character it stopped at; a number is shown where it starts.
        if (e.id == 406)  // beyond the range of a double
            Fail("number out of range at " +
                 LineAndColumn(text_, position > token.size() ? position - token.size() : 0) + ": " + token);
        else
            Fail("not valid JSON at " + LineAndColumn(text_, position == 0 ? 0 : position - 1) + ": " +
                 Detail(e.what()));
        return false;
    }

    json root;
    std::string path, reason;

private:
    struct Frame {
        json* container;
        std::size_t count = 0;  // values begun in it
        std::string key;        // of the value being read, in an object
    };

    json* Place(json&& v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = frames_.back();
        ++f.count;
        if (f.container->is_array()) {
            f.container->push_back(std::move(v));
            return &f.container->back();
        }
        return &((*f.container)[f.key] = std::move(v));
    }
    template <class V>
    bool Scalar(V&& v) {
        Place(json(std::forward<V>(v)));
        if (!frames_.empty()) frames_.back().key.clear();
        return true;
    }
    bool Open(json&& container) {
        if (frames_.size() >= maxDepth_) {
            Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
            return false;
        }
        // Pointers into the tree stay valid: a container only grows while it is the innermost.
        frames_.push_back({Place(std::move(container))});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().key.clear();
        return true;
    }
    // The innermost container points at the value it is about to read; the outer ones at the
    // container they hold open. A path too deep to read ends in "...".
    void Fail(std::string why) {
        constexpr std::size_t kShown = 16;
        path = "$";
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (i == kShown) {
                path += "...";
                break;
            }
            const Frame& f = frames_[i];
            const bool innermost = i + 1 == frames_.size();
            if (f.container->is_array())
                path.append("[").append(std::to_string(innermost ? f.count : f.count - 1)).append("]");
            else if (!f.key.empty())
                path.append(".").append(f.key);
        }
        reason = std::move(why);
    }

    std::string_view text_;
    std::size_t maxDepth_;
    std::vector<Frame> frames_;
};

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, std::string fileName, int maxDepth) {
    JsonDocument doc;
    doc.file = std::move(fileName);
    Builder builder(text, maxDepth < 1 ? 1 : maxDepth);
    bool ok = false;
    std::string thrown;  // the parser reports through the builder; this is a net
    try {
        ok = json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        thrown = e.what();
    }
    if (ok && builder.reason.empty() && thrown.empty()) {
        doc.value = std::move(builder.root);
        return doc;
    }
    doc.path = builder.path;
    doc.reason = builder.reason;
    if (doc.path.empty()) doc.path.push_back('$');
    if (doc.reason.empty()) doc.reason = "cannot be read" + (thrown.empty() ? thrown : " (" + thrown + ")");
    return doc;
}

JsonDocument JsonDocument::Load(const std::string& path, std::size_t maxBytes) {
    FileRead file = ReadFileBounded(path, maxBytes);
    if (!file) {
        JsonDocument doc;
        doc.file = path;
        doc.path = "$";
        doc.reason = file.error;
        return doc;
    }
    return Parse(file.bytes, path);
}

std::optional<float> JsonFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> JsonInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace engine

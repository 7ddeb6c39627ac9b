/*
 * Implements the non-template helpers: number and colour conversion, index drawing, walks over
 * transform children, time spans and the parsing of function signatures. The helpers keep no state
 * between calls. Float conversions meet in TruncateToInt, which keeps the final cast in range. A
 * caller's location goes through NameOfCallingClass to ScopeOfFunctionSignature, which first finds
 * where the parameters start and then works on the text before them.
 */
#include "game/foundation/Extensions.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game::Extensions {

namespace detail {
void ThrowIndexOutOfRange() {
    throw std::out_of_range("Index was outside the bounds of the collection.");
}
}  // namespace detail

namespace {
// A float truncated toward zero into an int, saturating instead of overflowing.
int TruncateToInt(float v) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // INT_MAX has no exact float; this literal rounds up to 2147483648, so >= catches the first
    // value that does not fit.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

int RoundSinged(float number) {
    float r = number > 0.0f ? std::floor(number) : std::ceil(number);
    // The value is already whole here; the call adds the range handling, so 3e9 gives INT_MAX.
    return TruncateToInt(r);
}

Color ToColor(std::int32_t HexVal) {
    // For 0xFF102030 the result is (16, 32, 48, 255). ToHex expects channels from 0 to 1, so
    // divide by 255 before passing such a colour to it.
    auto bits = static_cast<std::uint32_t>(HexVal);
    return Color(static_cast<float>((bits >> 16) & 0xFFu), static_cast<float>((bits >> 8) & 0xFFu),
                 static_cast<float>(bits & 0xFFu), static_cast<float>((bits >> 24) & 0xFFu));
}

std::int32_t ToHex(const Color& color) {
    // Unsigned arithmetic wraps like the 32-bit sum it stands for.
    auto channel = [](float c) { return static_cast<std::uint32_t>(TruncateToInt(c * 255.0f)); };
    // Red 1, green 0.5, blue 0, alpha 1 become 255, 127, 0, 255, hence 0xFFFF7F00, which is -33024
    // as the signed result.
    std::uint32_t sum =
        channel(color.b) + channel(color.g) * 256u + channel(color.r) * 65536u + channel(color.a) * 16777216u;
    return static_cast<std::int32_t>(sum);
}

int RandomIndexExcluding(int count, const std::vector<int>& exclusive) {
    if (exclusive.empty()) return engine::Random::Range(0, count);
    // Tested index by index instead of by comparing sizes, since the excluded list may hold
    // duplicates or values out of range: count 3 with {0, 0, 5} still leaves 1 and 2.
    bool anyFree = false;
    for (int i = 0; i < count && !anyFree; ++i)
        anyFree = std::find(exclusive.begin(), exclusive.end(), i) == exclusive.end();
    if (!anyFree) {
        engine::Debug::LogError("GetRandomIndex: every index of the collection (" + std::to_string(count) +
                                ") is excluded");
        return -1;
    }
    // Ends only because a free index was found above. Expect about count divided by free indices
    // draws, so 100 with one free takes about 100.
    for (;;) {
        int index = engine::Random::Range(0, count);
        if (std::find(exclusive.begin(), exclusive.end(), index) == exclusive.end()) return index;
    }
}

Transform* RecursiveFindChild(const Transform* parent, std::string_view childName) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (child->gameObject()->name == childName) return child;
        // A match deep in the tree returns through every level at once, so later siblings are not
        // searched.
        if (Transform* found = RecursiveFindChild(child, childName)) return found;
    }
    return nullptr;
}

void RecursiveIterateChildes(const Transform* parent, const std::function<void(Transform*)>& action) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        action(child);
        // The child's own children are counted only after the action, so those it adds below the
        // child are visited too. The child is still used here, so the action must not free it.
        RecursiveIterateChildes(child, action);
    }
}

void IterateChildes(const Transform* parent, const std::function<void(Transform*, int)>& action) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) action(parent->GetChild(i), i);
}

std::vector<Transform*> GetChildes(const Transform* parent) {
    // The result is a snapshot, which suits callers that add or move children while looping.
    std::vector<Transform*> out;
    if (!parent) return out;
    out.reserve(static_cast<size_t>(parent->childCount()));
    for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i));
    return out;
}

std::chrono::milliseconds sec(int value) {
    // Widened before multiplying, as an int product would overflow from 2147484 seconds on.
    return std::chrono::milliseconds(static_cast<long long>(value) * 1000);
}
std::chrono::milliseconds sec(float value) {
    return sec(static_cast<double>(value));
}
std::chrono::milliseconds sec(double value) {
    return std::chrono::milliseconds(std::llround(value * 1000.0));
}

namespace {

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the parameter list of the signature's function begins (its '(' at nesting depth 0), or npos.
size_t ParameterListStart(std::string_view s) {
    // Counts open brackets of all kinds together, without matching pairs.
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // An operator's name holds brackets of its own: "operator()", "operator<", "operator[]".
        if (depth == 0 && s.compare(i, 8, "operator") == 0 && (i == 0 || !IsIdentifierChar(s[i - 1])) &&
            (i + 8 >= s.size() || !IsIdentifierChar(s[i + 8]))) {
            size_t j = i + 8;
            while (j < s.size() && s[j] == ' ') ++j;
            // Steps over the operator's own brackets, so "C::operator()(int)" yields the second
            // '(' and not the first.
            if (s.compare(j, 2, "()") == 0 || s.compare(j, 2, "[]") == 0) j += 2;
            while (j < s.size() && s[j] != '(') ++j;
            return j < s.size() ? j : std::string_view::npos;
        }
        if (c == '<' || c == '[' || c == '{')
            ++depth;
        else if (c == '>' || c == ']' || c == '}')
            --depth;
        else if (c == '(') {
            // A '(' inside brackets belongs to a type: in "std::function<void(int)> C::F(int)" the
            // first one is met at depth 1 and passed over.
            if (depth == 0) return i;
            ++depth;
        } else if (c == ')')
            --depth;
    }
    return std::string_view::npos;
}

}  // namespace

// Narrows the text in steps: "void ns::C::F(int)" loses its parameters, then its return type,
// leaving "ns::C::F", and is cut at the last "::" to give "ns::C".
std::string ScopeOfFunctionSignature(std::string_view s) {
    // A lambda is named after the function it is written in: "ns::C::F()::<lambda()>".
    if (size_t lambda = s.find("::<lambda"); lambda != std::string_view::npos)
        return ScopeOfFunctionSignature(s.substr(0, lambda));
    size_t params = ParameterListStart(s);
    std::string_view head = s.substr(0, params == std::string_view::npos ? s.size() : params);
    // The qualified name follows the last space outside brackets (the return type and specifiers
    // come before it).
    size_t opInHead = head.find("operator");
    // The search for spaces stops before the operator, otherwise "ns::C::operator bool" would be
    // split at the space before "bool".
    std::string_view beforeOperator = opInHead == std::string_view::npos ? head : head.substr(0, opInHead);
    int depth = 0;
    size_t nameStart = 0;
    for (size_t i = 0; i < beforeOperator.size(); ++i) {
        char c = beforeOperator[i];
        if (c == '<' || c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == '>' || c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == ' ' && depth == 0)
            nameStart = i + 1;
    }
    std::string_view name = head.substr(nameStart);
    // The scope ends at the last "::" outside brackets; an operator's own symbols are not brackets.
    size_t op = name.find("operator");
    std::string_view scanned = op == std::string_view::npos ? name : name.substr(0, op);
    depth = 0;
    size_t lastSeparator = std::string_view::npos;
    // The bound leaves room to read scanned[i + 1]. Separators within template arguments are
    // ignored, so "Box<ns::T>::Get" gives "Box<ns::T>".
    for (size_t i = 0; i + 1 < scanned.size(); ++i) {
        char c = scanned[i];
        if (c == '<' || c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == '>' || c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == ':' && scanned[i + 1] == ':' && depth == 0)
            lastSeparator = i;
    }
    if (lastSeparator == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, lastSeparator));
}

std::string NameOfCallingClass(const std::source_location& caller) {
    // The standard leaves the form of this text to the compiler, so the parser must be checked
    // against each compiler used.
    const char* f = caller.function_name();
    if (!f || !*f) return {};
    return ScopeOfFunctionSignature(f);
}

}  // namespace game::Extensions

/*
 * Works out, key by key, what a save should store. Merge starts from a copy of the stored entries,
 * so keys that none of its other arguments name pass through untouched. For the rest it compares
 * base with current: an unchanged key is left alone, a changed one goes to Combine, which applies
 * the key's rule, and an absolute one skips both steps. SetRule affects only merges made after it.
 */
#include "engine/io/PrefsMerge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

using Entry = PlayerPrefsFile::Entry;

const Entry* Find(const PrefsMerge::Entries& entries, std::string_view key) {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

// The int an entry holds, 0 for none; nothing when it holds another type.
std::optional<std::int64_t> IntOr0(const Entry* entry) {
    if (!entry) return 0;
    if (const int* i = std::get_if<int>(entry)) return *i;
    return std::nullopt;
}

// NaN never equals itself: a float left at NaN counts as unchanged.
bool Same(const Entry* a, const Entry* b) {
    if (!a || !b) return a == b;
    const float* fa = std::get_if<float>(a);
    const float* fb = std::get_if<float>(b);
    if (fa && fb && std::isnan(*fa) && std::isnan(*fb)) return true;
    // Variants holding different types are unequal, so an int 1 that became a float 1 counts as a
    // change.
    return *a == *b;
}

int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The value a changed key takes; nothing: the key goes.
std::optional<Entry> Combine(PrefsMerge::Rule rule, const Entry* stored, const Entry* base,
                             const Entry* current) {
    // This comes before the rules because IntOr0 reads absence as 0: under Difference a deleted
    // key would otherwise come back as a number.
    if (!current) return std::nullopt;
    const auto s = IntOr0(stored), b = IntOr0(base), c = IntOr0(current);
    if (s && b && c) {
        // Stored 160, base 100 and current 130 give 190. The sum is made in 64 bits, so it cannot
        // overflow before the clamp.
        if (rule == PrefsMerge::Rule::Difference) return Entry(ClampToInt(*s + (*c - *b)));
        // Without a stored value the game's own is kept; comparing with the 0 that stands for
        // absence would turn -5 into 0.
        if (rule == PrefsMerge::Rule::Larger && stored) return Entry(ClampToInt(std::max(*s, *c)));
    }
    return *current;
}

}  // namespace

void PrefsMerge::SetRule(std::string key, Rule rule) {
    rules_[std::move(key)] = rule;
}

PrefsMerge::Rule PrefsMerge::RuleOf(std::string_view key) const {
    auto it = rules_.find(key);
    return it == rules_.end() ? Rule::LastWritten : it->second;
}

PrefsMerge::Entries PrefsMerge::Merge(const Entries& stored, const Entries& base, const Entries& current,
                                      const Keys& absolute) const {
    Entries out = stored;
    auto apply = [&](const std::string& key) {
        const Entry* b = Find(base, key);
        const Entry* c = Find(current, key);
        const bool outright = absolute.contains(key);
        if (!outright && Same(b, c)) return;
        std::optional<Entry> value = outright ? (c ? std::optional<Entry>(*c) : std::nullopt)
                                              : Combine(RuleOf(key), Find(stored, key), b, c);
        if (value)
            out.insert_or_assign(key, std::move(*value));
        else
            out.erase(key);
    };
    for (const auto& [key, entry] : base) apply(key);
    for (const auto& [key, entry] : current)
        if (!base.contains(key)) apply(key);
    for (const auto& key : absolute)
        if (!base.contains(key) && !current.contains(key)) apply(key);
    return out;
}

}  // namespace engine

#pragma once
// How a save puts one game's changes over what other games stored meanwhile, so that two games on
// one settings file (two windows, two browser tabs) both keep what they earned.
//
// A game remembers the entries as it last read or wrote them (its base) beside its current ones.
// At a save, under the store's lock (flock for the file, the read-write transaction for a
// browser's store), it reads what is stored now and writes
//     PrefsMerge::Merge(stored, base, current, absolute)
// then takes its current entries as its new base. Merge is a pure function of its arguments and
// the rules; it reads and writes nothing.
//
// Per key, when the game did not change it (current equals base, or both lack it) the stored value
// stays, whatever it is. When the game changed it, the key's rule decides:
//   LastWritten  the game's value (the default rule);
//   Difference   stored + (current - base), an absent value counting as 0, kept inside the int
//                range: two games that each earned 60 coins add 120, and spendings subtract;
//   Larger       the larger of stored and current: a counter that only grows.
// Difference and Larger apply when every value there is is an int; otherwise the key is written as
// LastWritten. A key the game deleted is deleted. A key in `absolute` (set outright by this game,
// such as a configured override) takes the game's value or absence even when it equals the base.
//
// The store knows no game's keys: the game hands its rules over (PlayerPrefs::SetMergeRules).
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/io/PlayerPrefsFile.h"

namespace engine {

class PrefsMerge {
public:
    enum class Rule { LastWritten, Difference, Larger };
    using Entries = PlayerPrefsFile::Entries;
    using Keys = std::set<std::string, std::less<>>;

    void SetRule(std::string key, Rule rule);
    Rule RuleOf(std::string_view key) const;

    Entries Merge(const Entries& stored, const Entries& base, const Entries& current,
                  const Keys& absolute = {}) const;

private:
    std::map<std::string, Rule, std::less<>> rules_;
};

}  // namespace engine

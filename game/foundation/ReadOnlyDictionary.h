#pragma once
// A read-only view of a dictionary. It holds the wrapped dictionary by reference (not a
// copy: changes made through other references show through), so the dictionary must outlive it.
// Reads pass through; every changing operation throws NotSupportedException("This dictionary is
// read-only") and leaves the dictionary unchanged.
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/foundation/Game.h"
#include "game/foundation/NotSupportedException.h"

namespace game {

template <class TKey, class TValue, class Map = std::map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;
    using KeyValuePair = std::pair<TKey, TValue>;

    explicit ReadOnlyDictionary(Map& dictionary) : _dictionary(&dictionary) {}

    // ---- Reads.
    bool ContainsKey(const TKey& key) const { return _dictionary->find(key) != _dictionary->end(); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        out.reserve(_dictionary->size());
        for (const auto& [k, v] : *_dictionary) out.push_back(k);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        out.reserve(_dictionary->size());
        for (const auto& [k, v] : *_dictionary) out.push_back(v);
        return out;
    }
    // The value under `key`; a missing key throws std::out_of_range, as the wrapped map's at() does.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary->find(key);
        if (it == _dictionary->end()) return false;
        value = it->second;
        return true;
    }
    bool Contains(const KeyValuePair& item) const {
        auto it = _dictionary->find(item.first);
        return it != _dictionary->end() && it->second == item.second;
    }
    // Copies the pairs, in the dictionary's order, into `array` from `arrayIndex` on; throws
    // std::out_of_range when the index is negative or the array has too little room after it.
    void CopyTo(std::vector<KeyValuePair>& array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > array.size() ||
            array.size() - static_cast<size_t>(arrayIndex) < _dictionary->size())
            throw std::out_of_range("CopyTo: the array has no room for the dictionary from that index");
        size_t i = static_cast<size_t>(arrayIndex);
        for (const auto& [k, v] : *_dictionary) array[i++] = KeyValuePair(k, v);
    }
    int Count() const { return static_cast<int>(_dictionary->size()); }
    bool IsReadOnly() const { return true; }
    const_iterator begin() const { return _dictionary->cbegin(); }
    const_iterator end() const { return _dictionary->cend(); }
    const_iterator find(const TKey& key) const { return _dictionary->find(key); }
    size_t size() const { return _dictionary->size(); }

    // ---- Changes: all refused.
    [[noreturn]] void Add(const TKey&, const TValue&) { ReadOnly(); }
    [[noreturn]] void Add(const KeyValuePair&) { ReadOnly(); }
    // The indexer's set.
    [[noreturn]] void Set(const TKey&, const TValue&) { ReadOnly(); }
    [[noreturn]] bool Remove(const TKey&) { ReadOnly(); }
    [[noreturn]] bool Remove(const KeyValuePair&) { ReadOnly(); }
    [[noreturn]] void Clear() { ReadOnly(); }

private:
    [[noreturn]] static void ReadOnly() { throw NotSupportedException("This dictionary is read-only"); }

    Map* _dictionary;
};

}  // namespace game

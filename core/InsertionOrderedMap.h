#pragma once
// A map that walks its entries in the order they were made, for tables whose walks pick
// "the first entry" or keep "the first one met" among ties. Look-up is by key in
// logarithmic time; a new key goes to the end, assigning to an existing key keeps its
// place, and an erased key that comes back is a new entry at the end.
//
// Iterators and references stay valid until their own entry is erased (a list keeps the
// entries). Iteration yields std::pair<const K, V>, as a std::map's does.

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <stdexcept>
#include <utility>

namespace game {

template <class K, class V, class Less = std::less<>>
class InsertionOrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    // The index points into the list: a move keeps it valid, a copy would not.
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap(const InsertionOrderedMap&) = delete;
    InsertionOrderedMap& operator=(const InsertionOrderedMap&) = delete;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    template <class Key>
    iterator find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    template <class Key>
    const_iterator find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    template <class Key>
    std::size_t count(const Key& key) const {
        return index_.count(key);
    }
    template <class Key>
    bool contains(const Key& key) const {
        return index_.find(key) != index_.end();
    }

    template <class Key>
    V& at(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("InsertionOrderedMap::at");
        return it->second->second;
    }
    template <class Key>
    const V& at(const Key& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("InsertionOrderedMap::at");
        return it->second->second;
    }

    // The value of `key`; a missing key is made at the end with a default value.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return it->second->second;
        entries_.emplace_back(key, V{});
        auto last = std::prev(entries_.end());
        index_.emplace(last->first, last);
        return last->second;
    }

    iterator erase(iterator pos) {
        index_.erase(pos->first);
        return entries_.erase(pos);
    }
    template <class Key>
    std::size_t erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        entries_.erase(it->second);
        index_.erase(it);
        return 1;
    }

    void clear() {
        index_.clear();
        entries_.clear();
    }

private:
    std::list<value_type> entries_;
    std::map<K, iterator, Less> index_;
};

}  // namespace game

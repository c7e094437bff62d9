// SPDX-License-Identifier: GPL-3.0-or-later
// What a loader made of a file (a particle description, a bitmap font, a
// skeleton), kept for the next scene that asks for the same file. A failure
// is kept too, as null, so that a bad file is reported once while it stays.
//
// At most `capacity` entries stay: past that, the least recently used ones
// that nothing outside the cache still holds are let go, so a day of scene
// changes over every activity does not keep every file it ever read.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <utility>

namespace engine {

template <class Key, class T>
class FileCache {
public:
    using Item = std::shared_ptr<const T>;

    explicit FileCache(size_t capacity) : capacity_(capacity) {}

    // The entry for key, made with load() when there is none.
    Item get(const Key& key, const std::function<Item()>& load) {
        if (auto found = index_.find(key); found != index_.end()) {
            order_.splice(order_.begin(), order_, found->second);
            return found->second->second;
        }
        Item item = load();
        order_.emplace_front(key, item);
        index_[key] = order_.begin();
        trim();
        return item;
    }

    void clear() {
        index_.clear();
        order_.clear();
    }
    size_t size() const { return order_.size(); }

private:
    void trim() {
        for (auto it = order_.end(); order_.size() > capacity_ && it != order_.begin();) {
            --it;
            if (it->second && it->second.use_count() > 1) continue;  // still in use: freeing it frees nothing
            index_.erase(it->first);
            it = order_.erase(it);
        }
    }

    size_t capacity_;
    std::list<std::pair<Key, Item>> order_;  // most recently used first
    std::map<Key, typename std::list<std::pair<Key, Item>>::iterator> index_;
};

}  // namespace engine

// SPDX-License-Identifier: GPL-3.0-or-later
// A record of the most recent entries, for logs that a long session would
// otherwise grow without end (the sounds played, the host calls made).
//
// Once full, each new entry drops the oldest one; dropped() counts them, so
// a reader can tell a short record from a trimmed one.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

template <class T>
class RecentLog {
public:
    explicit RecentLog(std::size_t capacity) : capacity_(capacity) {}

    void push_back(T entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }
    void clear() {
        entries_.clear();
        dropped_ = 0;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::size_t capacity() const { return capacity_; }
    // Entries dropped since the last clear.
    std::size_t dropped() const { return dropped_; }

    const T& operator[](std::size_t i) const { return entries_[i]; }
    const T& front() const { return entries_.front(); }
    const T& back() const { return entries_.back(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::deque<T> entries_;
    std::size_t capacity_;
    std::size_t dropped_ = 0;
};

}  // namespace engine

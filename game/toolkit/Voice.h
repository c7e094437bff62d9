// SPDX-License-Identifier: GPL-3.0-or-later
// Praise and try-again vocals: a pick from an activity's own table, and the
// short lock that keeps two vocals from overlapping.
#pragma once

#include <string>
#include <utility>

#include "engine/platform/Random.h"

namespace engine {
class Node;
}

// A spoken line and how long it holds the voice once started.
struct Vocal {
    const char* file;
    float hold;
};

// Element arc4random() % N of a table (for a power of two, the same draw as
// a mask of N - 1).
template <class T, size_t N>
const T& PickFrom(const T (&table)[N]) {
    return table[engine::arc4random() % N];
}

// The voice of an activity: free, or held by a vocal for a moment. The
// release is a callback of the owner (the activity layer) under `key`, so
// it ends with the scene; a home-button freeze leaves the voice held. Two
// locks of one owner (praise and try-again gated apart) need two keys.
class VoiceLock {
public:
    explicit VoiceLock(engine::Node* owner = nullptr, std::string key = "VoiceLock")
        : owner_(owner), key_(std::move(key)) {}
    void setOwner(engine::Node* owner) { owner_ = owner; }

    bool isFree() const { return free_; }
    // Held now, free again `seconds` later (a later hold replaces the
    // pending release).
    void hold(float seconds);
    void release() { free_ = true; }
    // When free: holds the voice for `seconds` and plays the file (first
    // stopping the last vocal said, when `stopLast`); the effect id, or 0
    // when the voice was held and nothing played.
    int say(const std::string& file, float seconds, bool stopLast = false);
    int say(const Vocal& vocal, bool stopLast = false) { return say(vocal.file, vocal.hold, stopLast); }
    // Holds the voice for `seconds` and plays the file, held or not (a
    // spoken instruction that must be heard); its effect id.
    int speak(const std::string& file, float seconds);
    // The effect id of the last vocal said.
    int lastId() const { return lastId_; }

private:
    engine::Node* owner_;
    std::string key_;
    bool free_ = true;
    int lastId_ = 0;
};

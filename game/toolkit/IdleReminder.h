// SPDX-License-Identifier: GPL-3.0-or-later
// A reminder for a child who has stopped playing: it runs every few seconds
// from the last touch until the next one, and a newer reminder vocal stops
// the one before, so two never loop at once.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

class IdleReminder {
public:
    explicit IdleReminder(engine::Node* owner = nullptr) : owner_(owner) {}
    void setOwner(engine::Node* owner) { owner_ = owner; }

    // (Re)arms the timer: `remind` runs every `seconds` from now on.
    void arm(float seconds, std::function<void()> remind);
    // Stops the timer and the reminder vocal still sounding.
    void stop();
    // Stops the timer only: a reminder already speaking is heard out.
    void disarm();
    bool isArmed() const;
    // Plays a reminder vocal (looping when asked) after stopping the last.
    int play(const std::string& file, bool loop = false);

private:
    engine::Node* owner_;
    int vocalId_ = 0;
};

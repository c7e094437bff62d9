// SPDX-License-Identifier: GPL-3.0-or-later
// The parental gate's rules, driven through their touch handlers: a
// grown-up's way through, the ways a child's fingers fail, and a seeded
// model of a toddler at play run for many sessions against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/GateRules.h"

namespace {

using engine::GateHistory;
using engine::GateRules;
using engine::Vec2;
using Phase = GateRules::Phase;

// Where the panel lies in the window (it is centred there), so the model's
// window points reach the rules as the gate's own conversion makes them.
constexpr Vec2 kPanelCorner{192, 174};
constexpr Vec2 kWindow{1024, 768};

struct Event {
    enum Kind { Began, Moved, Ended } kind;
    double time;
    int id;
    Vec2 point;  // in the window
};

void feed(GateRules& rules, const Event& e) {
    const Vec2 p = e.point - kPanelCorner;
    rules.advance(e.time);
    switch (e.kind) {
        case Event::Began:
            rules.touchBegan(e.id, p, e.time);
            break;
        case Event::Moved:
            rules.touchMoved(e.id, p, e.time);
            break;
        case Event::Ended:
            rules.touchEnded(e.id, p, e.time);
            break;
    }
}

Vec2 centre(const engine::Rect& r) { return kPanelCorner + Vec2(r.midX(), r.midY()); }

Vec2 keyOf(const GateRules& rules, int digit) {
    for (int i = 0; i < GateRules::kKeys; ++i)
        if (rules.keyDigit(i) == digit) return centre(GateRules::keyBox(i));
    return {};
}

uint32_t fixedRandom() {
    static std::mt19937 random(7);
    return uint32_t(random());
}

// A grown-up's hold from t = 0, lifted at 3.1 s; the keys listen from 4.1 s.
std::vector<Event> grownUpHold() {
    const Vec2 hold = centre(GateRules::kHoldButton);
    return {{Event::Began, 0, 1, hold}, {Event::Moved, 2.0, 1, hold + Vec2(3, 2)}, {Event::Ended, 3.1, 1, hold}};
}

void tap(std::vector<Event>& events, double at, Vec2 point, int id = 2, double seconds = 0.1) {
    events.push_back({Event::Began, at, id, point});
    events.push_back({Event::Ended, at + seconds, id, point});
}

TEST(GateRules, TheKeysLieClearOfTheHoldButtonInsideThePanel) {
    const engine::Rect panel(0, 0, GateRules::kPanel.width, GateRules::kPanel.height);
    for (int i = 0; i < GateRules::kKeys; ++i) {
        const engine::Rect key = GateRules::keyBox(i);
        EXPECT_FALSE(key.intersectsRect(GateRules::kHoldButton)) << i;
        EXPECT_TRUE(panel.containsPoint(key.origin) && panel.containsPoint({key.maxX(), key.maxY()})) << i;
        for (int j = 0; j < i; ++j) EXPECT_FALSE(key.intersectsRect(GateRules::keyBox(j))) << i << " " << j;
    }
}

// Each case: a grown-up's hold, then what the fingers do, and how it ends.
TEST(GateRules, WhatPassesAndWhatFails) {
    struct Case {
        const char* what;
        std::function<void(std::vector<Event>&, const GateRules&)> fingers;
        Phase phase;
        bool failed;
    };
    const Case cases[] = {
        {"both digits tapped",
         [](auto& e, const GateRules& r) {
             tap(e, 4.2, keyOf(r, r.answer() / 10));
             tap(e, 5.4, keyOf(r, r.answer() % 10));
         },
         Phase::Passed, false},
        {"the second digit too soon after the first",
         [](auto& e, const GateRules& r) {
             tap(e, 4.2, keyOf(r, r.answer() / 10));
             tap(e, 4.6, keyOf(r, r.answer() % 10));
         },
         Phase::Asking, false},
        {"the second digit wrong",
         [](auto& e, const GateRules& r) {
             tap(e, 4.2, keyOf(r, r.answer() / 10));
             tap(e, 5.4, keyOf(r, (r.answer() + 1) % 10));
         },
         Phase::Closed, true},
        {"a long press on the right key",
         [](auto& e, const GateRules& r) { tap(e, 4.2, keyOf(r, r.answer() / 10), 2, 1.5); }, Phase::Closed, true},
        {"a slide off the right key",
         [](auto& e, const GateRules& r) {
             const Vec2 key = keyOf(r, r.answer() / 10);
             e.push_back({Event::Began, 4.2, 2, key});
             e.push_back({Event::Moved, 4.25, 2, key + Vec2(0, 80)});
             e.push_back({Event::Ended, 4.3, 2, key});
         },
         Phase::Closed, true},
        {"a second finger while one is on the key",
         [](auto& e, const GateRules& r) {
             const Vec2 key = keyOf(r, r.answer() / 10);
             e.push_back({Event::Began, 4.2, 2, key});
             e.push_back({Event::Began, 4.22, 3, key + Vec2(20, 0)});
             e.push_back({Event::Ended, 4.3, 2, key});
         },
         Phase::Closed, true},
        {"a tap beside the keys", [](auto& e, const GateRules&) { tap(e, 4.2, kPanelCorner + Vec2(20, 20)); },
         Phase::Closed, true},
        {"a tap beside the panel", [](auto& e, const GateRules&) { tap(e, 4.2, Vec2(10, 10)); }, Phase::Closed, true},
        {"the right keys during the pause",
         [](auto& e, const GateRules& r) {
             tap(e, 3.5, keyOf(r, r.answer() / 10));
             tap(e, 4.0, keyOf(r, r.answer() % 10));
         },
         Phase::Asking, false},
        {"nothing for the patience",
         [](auto& e, const GateRules&) {
             e.push_back({Event::Moved, 23.2, 9, {}});
         },
         Phase::Closed, false},
    };
    for (const Case& c : cases) {
        GateHistory history;
        GateRules rules(history, 0, fixedRandom);
        std::vector<Event> events = grownUpHold();
        c.fingers(events, rules);
        for (const Event& e : events) feed(rules, e);
        EXPECT_EQ(rules.phase(), c.phase) << c.what;
        EXPECT_EQ(rules.failed(), c.failed) << c.what;
        EXPECT_EQ(history.failures, c.failed ? 1 : 0) << c.what;
    }
}

TEST(GateRules, APalmOrASlideOffTheButtonStartsTheHoldOver) {
    const Vec2 hold = centre(GateRules::kHoldButton);
    const std::vector<std::vector<Event>> tries = {
        // A second finger anywhere on the panel while the first holds.
        {{Event::Began, 0, 1, hold}, {Event::Began, 1, 2, hold + Vec2(60, 0)}, {Event::Ended, 1.2, 2, hold}},
        // A finger already down elsewhere on the panel when the hold begins.
        {{Event::Began, 0, 2, kPanelCorner + Vec2(30, 300)}, {Event::Began, 0.5, 1, hold}},
        // A slide off the button and back.
        {{Event::Began, 0, 1, hold}, {Event::Moved, 1, 1, hold + Vec2(0, 90)}, {Event::Moved, 1.1, 1, hold}},
    };
    for (size_t i = 0; i < tries.size(); ++i) {
        GateHistory history;
        GateRules rules(history, 0, fixedRandom);
        for (const Event& e : tries[i]) feed(rules, e);
        rules.advance(3.5);
        EXPECT_EQ(rules.phase(), Phase::Holding) << i;
    }
}

// ---------------------------------------------------------------------------
// A toddler at play: taps, long presses, slides and palms, anywhere on the
// window and often again where the last touch was. The gate opens again at
// once whenever it closes, as if the child kept asking for a way out.

class Toddler {
public:
    explicit Toddler(uint64_t seed) : random_(seed) { last_ = anywhere(); }

    // The events of a session from `start` to `end`, in time order.
    std::vector<Event> play(double start, double end) {
        std::vector<Event> events;
        for (double t = start + gap(); t < end; t += gap()) t = gesture(events, t);
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
        return events;
    }

    void lastTouchAt(Vec2 point) { last_ = point; }

private:
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    double gap() { return std::max(0.05, std::exponential_distribution<double>(1 / 0.35)(random_)); }
    Vec2 anywhere() { return Vec2(float(uniform(0, kWindow.x)), float(uniform(0, kWindow.y))); }
    Vec2 near(Vec2 p, double spread) {
        std::normal_distribution<double> d(0, spread);
        return p + Vec2(float(d(random_)), float(d(random_)));
    }

    // One gesture from t (several fingers for a palm); its end time.
    double gesture(std::vector<Event>& events, double t) {
        const Vec2 from = uniform(0, 1) < 0.4 ? near(last_, 30) : anywhere();
        const double kind = uniform(0, 1);
        double seconds;
        Vec2 to = from;
        if (kind < 0.65) {
            seconds = uniform(0.04, 0.35);  // a tap
        } else if (kind < 0.85) {
            seconds = std::min(15.0, std::exponential_distribution<double>(1 / 2.5)(random_));  // a long press
        } else {
            seconds = uniform(0.2, 1.5);  // a slide
            const double angle = uniform(0, 2 * M_PI), length = uniform(20, 400);
            to = from + Vec2(float(length * std::cos(angle)), float(length * std::sin(angle)));
        }
        const int fingers = uniform(0, 1) < 0.08 ? 2 + int(uniform(0, 3)) : 1;
        for (int f = 0; f < fingers; ++f) {
            const int id = nextId_++;
            const Vec2 offset = f == 0 ? Vec2() : near(Vec2(), 40);
            const double down = t + (f == 0 ? 0 : uniform(0, 0.05));
            events.push_back({Event::Began, down, id, from + offset});
            // Moves a frame apart along a slide; a held finger wobbles.
            const bool slide = to != from;
            const double step = slide ? 1.0 / 60 : 0.1;
            for (double m = down + step; m < down + seconds; m += step) {
                const float along = float((m - down) / seconds);
                const Vec2 at = slide ? from + (to - from) * along : near(from, 2);
                events.push_back({Event::Moved, m, id, at + offset});
            }
            events.push_back({Event::Ended, down + seconds, id, to + offset});
        }
        last_ = to;
        return t + seconds;
    }

    std::mt19937_64 random_;
    Vec2 last_;
    int nextId_ = 1;
};

struct Tally {
    uint64_t sessions = 0, passes = 0, asked = 0, firstDigits = 0;
};

// Plays `events` against gates that open again as each closes.
void play(const std::vector<Event>& events, uint64_t seed, Tally& tally) {
    std::mt19937 random{uint32_t(seed)};
    auto draw = [&random] { return uint32_t(random()); };
    GateHistory history;
    auto rules = std::make_unique<GateRules>(history, 0, draw);
    bool wasAsking = false;
    int typed = 0;
    for (const Event& e : events) {
        feed(*rules, e);
        if (rules->phase() == Phase::Asking && !wasAsking) ++tally.asked;
        wasAsking = rules->phase() == Phase::Asking;
        if (rules->typedCount() > typed) ++tally.firstDigits;
        typed = rules->typedCount();
        if (rules->phase() == Phase::Passed) ++tally.passes;
        if (rules->phase() == Phase::Passed || rules->phase() == Phase::Closed) {
            rules = std::make_unique<GateRules>(history, e.time, draw);
            wasAsking = false;
            typed = 0;
        }
    }
}

uint64_t sessionsWanted() {
    const char* asked = std::getenv("TOBBOLO_GATE_SESSIONS");
    return asked && std::atoll(asked) > 0 ? uint64_t(std::atoll(asked)) : 100000;
}

// Runs from a gate the toddler's own play could have brought this far: the
// hold done and lifted, and `digits` of the answer typed, by a grown-up's
// fingers here; the toddler goes on from the last lift. How often its play
// types the next digit right before the gate closes.
double nextDigitChance(int digits, uint64_t runs) {
    uint64_t typed = 0;
    for (uint64_t run = 0; run < runs; ++run) {
        GateHistory history;
        std::mt19937 random{uint32_t(run * 7919 + 11)};
        GateRules rules(history, 0, [&random] { return uint32_t(random()); });
        for (const Event& e : grownUpHold()) feed(rules, e);
        double at = grownUpHold().back().time;
        for (int d = 0; d < digits; ++d) {
            const int digit = d == 0 ? rules.answer() / 10 : rules.answer() % 10;
            at += GateRules::kPauseSeconds + 0.1;
            feed(rules, {Event::Began, at, 50 + d, keyOf(rules, digit)});
            feed(rules, {Event::Ended, at += 0.1, 50 + d, keyOf(rules, digit)});
        }
        Toddler toddler(run + 1000003);
        toddler.lastTouchAt(digits == 0 ? centre(GateRules::kHoldButton) : keyOf(rules, rules.answer() / 10));
        // The gate closes at most its patience after the toddler's last touch.
        for (const Event& e : toddler.play(at, at + GateRules::kPatienceSeconds + 5)) {
            feed(rules, e);
            if (rules.typedCount() > digits) {
                ++typed;
                break;
            }
            if (rules.phase() != Phase::Asking) break;
        }
    }
    return double(typed) / double(runs);
}

// The standing check: a toddler's sessions of 40 s never pass, and the
// chance of a pass, worked out stage by stage, stays below one in a million.
TEST(GateToddler, SessionsOfFortySecondsNeverPass) {
    const uint64_t sessions = sessionsWanted();
    Tally tally;
    for (uint64_t s = 0; s < sessions; ++s) {
        Toddler toddler(s + 1);
        play(toddler.play(0, 40), s + 1, tally);
        ++tally.sessions;
    }
    EXPECT_EQ(tally.passes, 0u);
    // Too few sessions reach a typed digit to measure the rest; the two
    // digits' chances come from runs that start at the keys.
    const uint64_t runs = sessions;
    const double askedPerSession = double(tally.asked) / double(sessions);
    const double first = nextDigitChance(0, runs), second = nextDigitChance(1, runs);
    // A stage that never succeeded counts as three in the runs (the 95 %
    // bound of a count of none).
    auto atLeastBound = [runs](double p) { return std::max(p, 3.0 / double(runs)); };
    const double estimate = askedPerSession * atLeastBound(first) * atLeastBound(second);
    std::printf(
        "gate: %llu toddler sessions of 40 s: %llu passes, %llu first digits; the keys came up %.4f times a session; "
        "at the keys a "
        "toddler types the first digit in %.2e of runs, the second after a right first in %.2e; a pass in a "
        "session: %.1e\n",
        (unsigned long long)sessions, (unsigned long long)tally.passes, (unsigned long long)tally.firstDigits,
        askedPerSession, first, second, estimate);
    EXPECT_LT(estimate, 1e-6);
}

}  // namespace

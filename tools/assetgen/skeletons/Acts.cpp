// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/skeletons/Acts.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "tools/assetgen/skeletons/Motion.h"

namespace skeletons {

namespace {

// Writes a named animation for whatever character rig it is given. addAct() looks the name up for
// an act and a length, scales the length by the tempo and passes a Writer to write(), which lays
// down that act's keys. The Writer turns fractions of the length into seconds and hundredths of
// the character's height into distances, and skips optional bones the rig lacks. One act can so
// serve characters with arms, wings, two or four legs, or no head, and several acts have a
// substitute movement for a missing part.
enum class Act {
    Idle,
    IdleBlink,
    LookAround,
    Think,
    Dance,
    CuteSmile,
    LookLeft,
    LookRight,
    LookUp,
    LookDown,
    LookUpLeft,
    LookDownLeft,
    LookDownRight,
    TalkDownLeft,
    TalkDownRight,
    LeanLeft,
    LeanRight,
    Happy,
    Nod,
    JumpLoop,
    Clap,
    Drum,
    Sneeze,
    Sad,
    SadLeft,
    SadRight,
    HappyIdle,
    HappyIdleBlink,
    Eat,
    Refuse,
    Wave,
    Walk,
    Fly,
    TapJump,
    TapWobble,
    TapSpin,
};

// What an animation name stands for: the act to write and its length at tempo 1.
struct Meaning {
    Act act;
    float seconds;
};

// Names are matched exactly, capitals included, so each spelling in use needs its own row; several
// rows may share one act. The table is built on the first call and kept.
const std::map<std::string, Meaning>& meanings() {
    static const std::map<std::string, Meaning> table = {
        {"Idle", {Act::Idle, 2}},
        {"idle", {Act::Idle, 2}},
        {"normal", {Act::Idle, 2}},
        {"Idle_EB", {Act::IdleBlink, 2}},
        {"idle_EB", {Act::IdleBlink, 2}},
        {"idle_Eb", {Act::IdleBlink, 2}},
        {"Idle_Eb", {Act::IdleBlink, 2}},
        {"Idle2", {Act::LookAround, 2.4f}},
        {"Think", {Act::Think, 2}},
        {"Dance", {Act::Dance, 2}},
        {"cute_smile", {Act::CuteSmile, 1.5f}},
        {"Left", {Act::LookLeft, 1.6f}},
        {"left", {Act::LookLeft, 1.6f}},
        {"Idle_Left", {Act::LookLeft, 1.6f}},
        {"Right", {Act::LookRight, 1.6f}},
        {"right", {Act::LookRight, 1.6f}},
        {"Idle_Right", {Act::LookRight, 1.6f}},
        {"Up", {Act::LookUp, 1.6f}},
        {"up", {Act::LookUp, 1.6f}},
        {"Idle_Up", {Act::LookUp, 1.6f}},
        {"Down", {Act::LookDown, 1.6f}},
        {"down", {Act::LookDown, 1.6f}},
        {"Idle_Down", {Act::LookDown, 1.6f}},
        {"up_cross_left", {Act::LookUpLeft, 1.6f}},
        {"Down_cross_left", {Act::LookDownLeft, 1.6f}},
        {"Down_Left", {Act::LookDownLeft, 1.6f}},
        {"Down_cross_right", {Act::LookDownRight, 1.6f}},
        {"Down_cross_left_talk", {Act::TalkDownLeft, 1.6f}},
        {"Down_cross_right_talk", {Act::TalkDownRight, 1.6f}},
        {"Left_side", {Act::LeanLeft, 1.6f}},
        {"Right_side", {Act::LeanRight, 1.6f}},
        {"Happy", {Act::Happy, 1.2f}},
        {"happy", {Act::Happy, 1.2f}},
        {"say_yes", {Act::Nod, 1.2f}},
        {"jump", {Act::JumpLoop, 0.8f}},
        {"clap_happy", {Act::Clap, 1.6f}},
        {"Drum", {Act::Drum, 2}},
        {"Sneez", {Act::Sneeze, 1.6f}},
        {"idle_Sad", {Act::Sad, 2}},
        {"Left_Sad", {Act::SadLeft, 2}},
        {"Right_Sad", {Act::SadRight, 2}},
        {"Sad_Idle_Right", {Act::SadRight, 2}},
        {"idle_Happy", {Act::HappyIdle, 1.6f}},
        {"idle_Happy_Eb", {Act::HappyIdleBlink, 1.6f}},
        {"eat", {Act::Eat, 2}},
        {"Eat", {Act::Eat, 2}},
        {"eating", {Act::Eat, 2}},
        {"ignore_food_sad", {Act::Refuse, 1.5f}},
        {"ingnor_food_sad", {Act::Refuse, 1.5f}},
        {"hi", {Act::Wave, 1.6f}},
        {"Walk", {Act::Walk, 1}},
        {"Walking", {Act::Walk, 1}},
        {"Flying", {Act::Fly, 0.8f}},
        {"Tap", {Act::TapJump, 1}},
        {"Tap1", {Act::TapJump, 1}},
        {"Tap_1", {Act::TapJump, 1}},
        {"Tap_2", {Act::TapWobble, 1}},
        {"Tap_3", {Act::TapSpin, 1.2f}},
    };
    return table;
}

// Close hops can interleave their squash keys: sorted by time, and of two
// keys at the same moment the later one kept.
std::vector<Key> inOrder(std::vector<Key> keys) {
    // The sort is stable, so keys with equal times stay in the order they were added and the last
    // one added wins below.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    std::vector<Key> out;
    for (Key& k : keys) {
        // Keys less than a millisecond apart count as the same moment. Dropping the earlier one
        // keeps the times strictly rising.
        if (!out.empty() && k.time - out.back().time < 1e-3f) out.pop_back();
        out.push_back(std::move(k));
    }
    return out;
}

// One animation being written. Times are given as fractions of its length,
// so a tempo change keeps every act's shape.
class Writer {
public:
    // The Motion is built from the constructor's arguments and not from d_, which is declared
    // after it and so not yet set. One unit u is a hundredth of the rig's height: a character 250
    // high has u = 2.5.
    Writer(Rig& rig, const std::string& name, float seconds)
        : rig_(rig), m_(rig.skeleton, name, seconds), d_(seconds), u_(rig.height / 100) {}

    bool has(const char* bone) { return rig_.has(bone); }
    float u() const { return u_; }
    Motion& m() { return m_; }

    // Keys at fractions of the length; the ease is that of the segment after each key.
    std::vector<Key> at(std::initializer_list<std::pair<float, std::vector<float>>> keys, Ease ease = Ease::InOut) {
        std::vector<Key> out;
        // With a length of 1.6 s, the fraction 0.25 becomes a key at 0.4 s.
        for (const auto& [f, values] : keys) out.push_back({f * d_, values, ease});
        return out;
    }
    void set(const char* bone, const char* type, std::vector<Key> keys) {
        // A missing bone is skipped silently, so acts can name optional bones without checking.
        // Calls made straight on the Motion do not pass through here and test has() themselves
        // where the bone is optional.
        if (has(bone)) m_.keys(bone, type, std::move(keys));
    }
    // Rotation of an arm, in degrees of raising it outwards (the left arm
    // turns the other way), at fractions of the length.
    void arms(std::initializer_list<std::pair<float, float>> raise, bool both = true) {
        std::vector<Key> left, right;
        for (const auto& [f, deg] : raise) {
            // A raise of 135 becomes -135 on the left arm and 135 on the right, so the arms mirror
            // each other. A negative raise turns both inwards.
            left.push_back({f * d_, {-deg}, Ease::InOut});
            right.push_back({f * d_, {deg}, Ease::InOut});
        }
        // With both false the left arm gets no keys from this call, as for a wave with one hand.
        if (both) set("armL", "rotate", left);
        set("armR", "rotate", right);
    }

    // A gentle idle movement over whichever parts exist. Left and right limbs get opposite signs
    // so that they mirror each other, and the tail makes two swings for each breath.
    void breathe(int cycles = 1) {
        if (has("body")) m_.pulse("body", -0.012f, 0.03f, cycles);
        if (has("head")) m_.swingTranslate("head", 0, 0.5f * u_, cycles);
        if (has("tail")) m_.swingRotate("tail", 12, 2 * cycles);
        if (has("armL")) m_.swingRotate("armL", -3, cycles);
        if (has("armR")) m_.swingRotate("armR", 3, cycles);
        if (has("wingL")) m_.swingRotate("wingL", 6, cycles);
        if (has("wingR")) m_.swingRotate("wingR", -6, cycles);
    }

    void blink(float f) {
        // The lids show for a fixed 0.14 s whatever the tempo, so the start is pulled back to fit
        // before the end. At a length of 0.5 s, a blink asked for at 0.85 starts at 0.35 s instead
        // of 0.425 s. Lengths under 0.15 s would give a negative start.
        float from = std::min(f * d_, d_ - 0.15f);
        for (const std::string& lid : rig_.eyelids) m_.showBetween(lid, lid, from, from + 0.14f);
    }

    // Head (or, without one, the whole character) turned towards (dx, dy),
    // held, and back; chatter bobs the head as if speaking.
    void look(float dx, float dy, float tilt, bool chatter = false) {
        // The headless form tilts and shifts the base sideways only: dy and chatter have no effect
        // here.
        if (!has("head")) {
            set("base", "rotate", at({{0, {0}}, {0.25f, {tilt}}, {0.75f, {tilt}}, {1, {0}}}));
            set("base", "translate", at({{0, {0, 0}}, {0.25f, {dx * u_, 0}}, {0.75f, {dx * u_, 0}}, {1, {0, 0}}}));
            blink(0.5f);
            return;
        }
        std::vector<Key> move = at({{0, {0, 0}}, {0.25f, {dx * u_, dy * u_}}});
        if (chatter) {
            // Nine keys from 0.30 to 0.70 of the length, the odd ones 0.9 units lower. With dy =
            // -2 the head goes between -2.9 and -2; at 1.6 s that is a key every 0.08 s.
            for (int i = 1; i <= 9; ++i)
                move.push_back({(0.25f + i * 0.05f) * d_, {dx * u_, (dy - (i % 2) * 0.9f) * u_}});
        }
        // Ends the hold at the full offset. The last chatter key is a low one, so this also brings
        // the head back up before it returns to rest.
        move.push_back({0.75f * d_, {dx * u_, dy * u_}});
        move.push_back({d_, {0, 0}});
        set("head", "translate", move);
        set("head", "rotate", at({{0, {0}}, {0.25f, {tilt}}, {0.75f, {tilt}}, {1, {0}}}));
        if (has("body")) m_.pulse("body", -0.01f, 0.02f);
        blink(0.5f);
    }

    // Jumps of `height` (in hundredths of the character) between the given
    // fractions, with a squash before take-off and on landing.
    void hops(std::initializer_list<std::pair<float, float>> spans, float height, bool squash = true) {
        // The spans must come in time order without overlapping: the movement keys are used as
        // they are appended, and only the scale keys are sorted afterwards.
        std::vector<Key> move{{0, {0, 0}, Ease::Linear}}, size{{0, {1, 1}, Ease::InOut}};
        for (const auto& [t0, t1] : spans) {
            // Easing out on the way up and in on the way down slows the character near the top, as
            // in a real jump. For the span 0.15 to 0.7 over 1.2 s, it leaves at 0.18 s, peaks at
            // 0.51 s and lands at 0.84 s.
            move.push_back({t0 * d_, {0, 0}, Ease::Out});
            move.push_back({(t0 + t1) / 2 * d_, {0, height * u_}, Ease::In});
            move.push_back({t1 * d_, {0, 0}, Ease::Linear});
            // The squash comes 0.08 before take-off, or halfway there for an early jump, so its
            // key stays after the one at time zero: a take-off at 0.1 squashes at 0.05.
            float lead = std::min(0.08f, t0 / 2);
            size.push_back({(t0 - lead) * d_, {1.1f, 0.9f}});
            size.push_back({(t0 + 0.06f) * d_, {0.94f, 1.08f}});
            size.push_back({t1 * d_, {1.12f, 0.88f}});
            // Recovery takes another tenth of the length, capped at the end. It can fall after the
            // next jump's squash: with spans 0.1 to 0.4 and 0.55 to 0.85, recovery is at 0.5 but
            // the next squash at 0.47, which is why the keys are put in order below.
            size.push_back({std::min(t1 + 0.1f, 1.0f) * d_, {1, 1}});
        }
        // Both tracks are carried to the very end at rest, so the pose there matches the start.
        if (move.back().time < d_) move.push_back({d_, {0, 0}});
        if (size.back().time < d_) size.push_back({d_, {1, 1}});
        set("base", "translate", move);
        // An act that scales the base itself passes squash as false, so that only its own keys go
        // on that track.
        if (squash) set("base", "scale", inOrder(std::move(size)));
    }

    // Legs stepping: opposite legs (diagonal pairs on four legs) swing together.
    void steps(float degrees, int cycles) {
        // Two-legged rigs have legL and legR, four-legged ones the FL, FR, BL and BR bones; names
        // the rig lacks are passed over, so one pair of lists serves both.
        for (const char* bone : {"legL", "legFL", "legBR"}) {
            if (has(bone)) m_.swingRotate(bone, degrees, cycles);
        }
        for (const char* bone : {"legR", "legFR", "legBL"}) {
            if (has(bone)) m_.swingRotate(bone, -degrees, cycles);
        }
    }

    // The wings mirror each other. A tool bone swings at the same pace, but by a fixed 30 degrees
    // whatever the wings do.
    void flap(float degrees, int cycles) {
        if (has("wingL")) m_.swingRotate("wingL", degrees, cycles);
        if (has("wingR")) m_.swingRotate("wingR", -degrees, cycles);
        if (has("tool")) m_.swingRotate("tool", 30, cycles);
    }

    Rig& rig() { return rig_; }

private:
    // Held by reference, so the rig must outlive the Writer.
    Rig& rig_;
    Motion m_;
    // The length in seconds, tempo included, and the size of one unit of distance.
    float d_, u_;
};

// Lays down the keys of one act. Most tracks start and end at rest; acts that begin in another
// pose, such as drumming, end in that same pose, so a repeat does not jerk.
void write(Writer& w, Act act) {
    Motion& m = w.m();
    switch (act) {
        case Act::Idle:
            w.breathe();
            break;
        case Act::IdleBlink:
            w.breathe();
            w.blink(0.55f);
            break;
        case Act::LookAround:
            w.breathe();
            w.set("head", "rotate",
                  w.at({{0, {0}}, {0.25f, {8}}, {0.45f, {8}}, {0.7f, {-8}}, {0.85f, {-8}}, {1, {0}}}));
            w.blink(0.5f);
            break;
        case Act::Think:
            w.set("head", "rotate", w.at({{0, {0}}, {0.2f, {-9}}, {0.85f, {-9}}, {1, {0}}}));
            // The right arm alone goes up and wavers between 120 and 132 degrees while it is held
            // there.
            w.arms({{0, 0}, {0.2f, 130}, {0.35f, 120}, {0.5f, 132}, {0.65f, 120}, {0.85f, 130}, {1, 0}}, false);
            if (!w.has("armR")) w.look(-2, 2, 8);
            w.blink(0.6f);
            break;
        case Act::Dance: {
            float u = w.u();
            // Two sways to the right and left, passing through the middle at each quarter of the
            // length and rising a little at each side.
            w.set("base", "translate",
                  w.at({{0, {0, 0}},
                        {0.125f, {3 * u, 1.5f * u}},
                        {0.25f, {0, 0}},
                        {0.375f, {-3 * u, 1.5f * u}},
                        {0.5f, {0, 0}},
                        {0.625f, {3 * u, 1.5f * u}},
                        {0.75f, {0, 0}},
                        {0.875f, {-3 * u, 1.5f * u}},
                        {1, {0, 0}}}));
            if (w.has("body")) m.swingRotate("body", 7, 2);
            // The head swings against the body, which keeps it steadier as the body rocks.
            if (w.has("head")) m.swingRotate("head", -6, 2);
            // Written bone by bone because arms() can only mirror one raise. Here the arms take
            // turns: the left is up 110 degrees at 0.25 and 0.75, the right at 0.5, and the
            // lowered arm stays out by 15.
            w.set("armL", "rotate", w.at({{0, {0}}, {0.25f, {-110}}, {0.5f, {-15}}, {0.75f, {-110}}, {1, {0}}}));
            w.set("armR", "rotate", w.at({{0, {0}}, {0.25f, {15}}, {0.5f, {110}}, {0.75f, {15}}, {1, {0}}}));
            w.steps(8, 2);
            w.flap(25, 4);
            break;
        }
        case Act::CuteSmile:
            w.set("head", "rotate", w.at({{0, {0}}, {0.25f, {12}}, {0.75f, {12}}, {1, {0}}}));
            // Narrower and taller together, so the body seems to stretch without growing.
            w.set("body", "scale", w.at({{0, {1, 1}}, {0.25f, {0.97f, 1.04f}}, {0.75f, {0.97f, 1.04f}}, {1, {1, 1}}}));
            w.arms({{0, 0}, {0.25f, -20}, {0.75f, -20}, {1, 0}});
            w.blink(0.45f);
            break;
        case Act::LookLeft:
            w.look(-2.5f, 0, 6);
            break;
        case Act::LookRight:
            w.look(2.5f, 0, -6);
            break;
        case Act::LookUp:
            w.look(0, 2, 0);
            // look() leaves the base's scale alone, so the whole figure can stretch upwards while
            // the head is raised.
            w.set("base", "scale", w.at({{0, {1, 1}}, {0.25f, {0.97f, 1.05f}}, {0.75f, {0.97f, 1.05f}}, {1, {1, 1}}}));
            break;
        case Act::LookDown:
            w.look(0, -2.5f, 0);
            break;
        case Act::LookUpLeft:
            w.look(-2, 2, 8);
            break;
        case Act::LookDownLeft:
            w.look(-2, -2, 8);
            break;
        case Act::LookDownRight:
            w.look(2, -2, -8);
            break;
        case Act::TalkDownLeft:
            w.look(-2, -2, 8, true);
            break;
        case Act::TalkDownRight:
            w.look(2, -2, -8, true);
            break;
        case Act::LeanLeft:
        case Act::LeanRight: {
            // A positive rotation leans left, as the tilts given to look() do. The head turns 4
            // degrees against the base's 9, so it stays nearer upright.
            float s = act == Act::LeanLeft ? 1.0f : -1.0f;
            w.set("base", "rotate", w.at({{0, {0}}, {0.3f, {9 * s}}, {0.7f, {9 * s}}, {1, {0}}}));
            w.set("head", "rotate", w.at({{0, {0}}, {0.3f, {-4 * s}}, {0.7f, {-4 * s}}, {1, {0}}}));
            w.blink(0.5f);
            break;
        }
        case Act::Happy:
            w.hops({{0.15f, 0.7f}}, 12);
            // The arms are up just after take-off at 0.15 and stay up until just after the landing
            // at 0.7.
            w.arms({{0, 0}, {0.2f, 135}, {0.75f, 135}, {1, 0}});
            w.flap(35, 4);
            if (w.has("tail")) m.swingRotate("tail", 25, 4);
            break;
        case Act::Nod:
            w.set("head", "translate",
                  w.at({{0, {0, 0}},
                        {0.2f, {0, -2 * w.u()}},
                        {0.4f, {0, 0}},
                        {0.6f, {0, -2 * w.u()}},
                        {0.8f, {0, 0}},
                        {1, {0, 0}}}));
            w.set("head", "rotate", w.at({{0, {0}}, {0.2f, {-5}}, {0.4f, {0}}, {0.6f, {-5}}, {0.8f, {0}}, {1, {0}}}));
            // Without a head to nod, the whole character makes two small hops.
            if (!w.has("head")) w.hops({{0.2f, 0.45f}, {0.55f, 0.8f}}, 4);
            break;
        case Act::JumpLoop:
            w.hops({{0.1f, 0.85f}}, 10);
            // The arms start and end at 120 degrees, not at rest, so they stay up when the jump
            // repeats.
            w.arms({{0, 120}, {0.5f, 150}, {1, 120}});
            w.flap(35, 2);
            break;
        case Act::Clap:
            // Negative raises bring both arms inwards: they meet at 0.2, 0.4, 0.6 and 0.8 and open
            // to -10 between.
            w.arms({{0, 0},
                    {0.1f, -10},
                    {0.2f, -55},
                    {0.3f, -10},
                    {0.4f, -55},
                    {0.5f, -10},
                    {0.6f, -55},
                    {0.7f, -10},
                    {0.8f, -55},
                    {1, 0}});
            // Take-offs at 0.2 and 0.6 fall on the first and third claps.
            w.hops({{0.2f, 0.45f}, {0.6f, 0.85f}}, 3);
            w.blink(0.5f);
            break;
        case Act::Drum:
            // The prop is shown for the whole length; a rig without one has an empty name and
            // still moves its arms.
            if (!w.rig().prop.empty()) m.showBetween(w.rig().prop, w.rig().prop, 0, w.m().duration());
            // The arms wait raised by 35 degrees and strike in turn, the left at 0.125 and 0.625,
            // the right at 0.375 and 0.875. At 2 s that is a stroke every half second. The
            // repeated values hold one arm still while the other strikes.
            w.set("armL", "rotate",
                  w.at({{0, {-35}},
                        {0.125f, {5}},
                        {0.25f, {-35}},
                        {0.375f, {-35}},
                        {0.5f, {-35}},
                        {0.625f, {5}},
                        {0.75f, {-35}},
                        {1, {-35}}}));
            w.set("armR", "rotate",
                  w.at({{0, {35}},
                        {0.125f, {35}},
                        {0.25f, {35}},
                        {0.375f, {-5}},
                        {0.5f, {35}},
                        {0.75f, {35}},
                        {0.875f, {-5}},
                        {1, {35}}}));
            if (w.has("head")) m.swingTranslate("head", 0, 0.8f * w.u(), 4);
            w.blink(0.6f);
            break;
        case Act::Sneeze:
            // A slow build-up to 0.4, then the head is thrown the other way in a tenth of the
            // length: 0.16 s of 1.6 s. The head's drop and the base's squash share those two
            // moments, so all three must be moved together.
            w.set("head", "rotate", w.at({{0, {0}}, {0.4f, {9}}, {0.5f, {-12}}, {0.65f, {-12}}, {1, {0}}}));
            w.set("head", "translate",
                  w.at({{0, {0, 0}},
                        {0.4f, {0, 1.5f * w.u()}},
                        {0.5f, {0, -2 * w.u()}},
                        {0.65f, {0, -2 * w.u()}},
                        {1, {0, 0}}}));
            w.set("base", "scale",
                  w.at({{0, {1, 1}}, {0.4f, {0.96f, 1.05f}}, {0.5f, {1.08f, 0.92f}}, {0.7f, {1, 1}}, {1, {1, 1}}}));
            // At 1.6 s the lids show from 0.72 to 0.86 s, across the end of the throw at 0.8 s.
            w.blink(0.45f);
            break;
        case Act::Sad:
        case Act::SadLeft:
        case Act::SadRight: {
            float dx = act == Act::SadLeft ? -2 : act == Act::SadRight ? 2 : 0;
            // Straight ahead the head tilts by 5; to a side the tilt follows the direction, so dx
            // = -2 gives 6 and dx = 2 gives -6.
            w.look(dx, -2.5f, dx == 0 ? 5 : -dx * 3);
            w.arms({{0, 0}, {0.3f, -8}, {0.7f, -8}, {1, 0}});
            w.set("base", "scale", w.at({{0, {1, 1}}, {0.3f, {1.02f, 0.96f}}, {0.7f, {1.02f, 0.96f}}, {1, {1, 1}}}));
            break;
        }
        case Act::HappyIdle:
        case Act::HappyIdleBlink:
            w.hops({{0.1f, 0.4f}, {0.55f, 0.85f}}, 3);
            if (w.has("head")) m.swingRotate("head", 6, 1);
            w.arms({{0, 0}, {0.25f, 20}, {0.5f, 0}, {0.75f, 20}, {1, 0}});
            if (w.has("tail")) m.swingRotate("tail", 20, 3);
            // The two acts differ in this blink alone.
            if (act == Act::HappyIdleBlink) w.blink(0.5f);
            break;
        case Act::Eat: {
            float u = w.u();
            w.set("head", "rotate", w.at({{0, {0}}, {0.15f, {-10}}, {0.85f, {-10}}, {1, {0}}}));
            std::vector<Key> chew{{0, {0, 0}}};
            // Keys from 0.2 to 0.9 of the length, the odd ones 1.6 units down, make four bites. At
            // 2 s the head is lowest at 0.4, 0.8, 1.2 and 1.6 s.
            for (int i = 1; i <= 8; ++i)
                chew.push_back({(0.1f + i * 0.1f) * w.m().duration(), {0, (i % 2 ? -1.6f : 0) * u}});
            chew.push_back({w.m().duration(), {0, 0}});
            w.set("head", "translate", chew);
            w.arms({{0, 0}, {0.15f, -45}, {0.85f, -45}, {1, 0}});
            // Without a head the chewing is shown by squashing the whole character twice.
            if (!w.has("head"))
                w.set(
                    "base", "scale",
                    w.at({{0, {1, 1}}, {0.25f, {1.05f, 0.95f}}, {0.5f, {1, 1}}, {0.75f, {1.05f, 0.95f}}, {1, {1, 1}}}));
            w.blink(0.5f);
            break;
        }
        case Act::Refuse:
            // The shake of the head passes to the whole character, by a smaller angle, when there
            // is no head.
            if (w.has("head"))
                m.swingRotate("head", 12, 3);
            else
                m.swingRotate("base", 8, 3);
            w.set("body", "rotate", w.at({{0, {0}}, {0.2f, {-4}}, {0.8f, {-4}}, {1, {0}}}));
            w.arms({{0, 0}, {0.2f, -10}, {0.8f, -10}, {1, 0}});
            break;
        case Act::Wave:
            w.arms({{0, 0}, {0.2f, 125}, {0.35f, 105}, {0.5f, 135}, {0.65f, 105}, {0.8f, 125}, {1, 0}}, false);
            if (w.has("head")) m.swingRotate("head", 5, 1);
            w.blink(0.4f);
            break;
        case Act::Walk: {
            float u = w.u();
            // The base only rises and falls, once for each of the two steps in the cycle, so the
            // walk stays on the spot.
            w.set("base", "translate",
                  w.at({{0, {0, 0}}, {0.25f, {0, 1.8f * u}}, {0.5f, {0, 0}}, {0.75f, {0, 1.8f * u}}, {1, {0, 0}}}));
            w.steps(20, 1);
            // Both arms turn the same way here, not mirrored, so one moves outwards as the other
            // moves inwards.
            if (w.has("armL")) m.swingRotate("armL", 14, 1);
            if (w.has("armR")) m.swingRotate("armR", 14, 1);
            if (w.has("head")) m.swingRotate("head", 3, 2);
            if (w.has("tail")) m.swingRotate("tail", 15, 2);
            // One left leg bone is enough to tell a legged rig. Without legs the base rocks from
            // side to side instead.
            bool legged = w.has("legL") || w.has("legFL");
            if (!legged) m.swingRotate("base", 6, 1);
            w.flap(20, 2);
            break;
        }
        case Act::Fly:
            w.flap(35, 3);
            m.swingTranslate("base", 0, 3 * w.u(), 1);
            // Without a left wing the arms beat instead, between 60 and 110 degrees, starting and
            // ending at 60.
            if (!w.has("wingL")) w.arms({{0, 60}, {0.25f, 110}, {0.5f, 60}, {0.75f, 110}, {1, 60}});
            break;
        case Act::TapJump:
            w.hops({{0.2f, 0.75f}}, 14);
            w.arms({{0, 0}, {0.25f, 130}, {0.7f, 130}, {1, 0}});
            w.flap(30, 3);
            // At 1 s the lids show from 0.85 to 0.99 s, after the landing at 0.75.
            w.blink(0.85f);
            break;
        case Act::TapWobble:
            // Each swing after the second is smaller (10, -10, 7, -4), so the wobble dies away to
            // rest.
            w.set("base", "rotate",
                  w.at({{0, {0}}, {0.15f, {10}}, {0.35f, {-10}}, {0.55f, {7}}, {0.75f, {-4}}, {1, {0}}}));
            if (w.has("body")) m.pulse("body", 0.04f, -0.03f, 2);
            w.arms({{0, 0}, {0.25f, 60}, {0.5f, 20}, {0.75f, 60}, {1, 0}});
            w.flap(30, 3);
            break;
        case Act::TapSpin:
            // A flat figure seems to turn when its width shrinks to 0.05, goes to -1, which is the
            // mirrored picture, and comes back the same way to 1.
            w.set("base", "scale",
                  w.at({{0, {1, 1}}, {0.25f, {0.05f, 1.04f}}, {0.5f, {-1, 1}}, {0.75f, {0.05f, 1.04f}}, {1, {1, 1}}}));
            // No squash here: hops() would write the base's scale as well, and the turn needs that
            // track.
            w.hops({{0.1f, 0.9f}}, 8, false);
            w.flap(30, 3);
            break;
    }
}

}  // namespace

// Returns false for a name not in the table, before any Motion is created. The tempo multiplies
// the length, so values above 1 play slower: an idle of 2 s at tempo 1.5 lasts 3 s.
bool addAct(Rig& rig, const std::string& name, float tempo) {
    auto it = meanings().find(name);
    if (it == meanings().end()) return false;
    Writer w(rig, name, it->second.seconds * tempo);
    write(w, it->second.act);
    return true;
}

}  // namespace skeletons

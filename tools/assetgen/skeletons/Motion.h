// Small vocabulary for writing animations: keyed bone channels, swings that
// loop back to where they started, attachment switches for blinks and mouths.
#pragma once

#include <initializer_list>
#include <string>

#include "tools/assetgen/skeletons/Skeleton.h"

namespace skeletons {

struct Key1 {
    float time, value;
};
struct Key2 {
    float time, x, y;
};

class Motion {
public:
    Motion(Skeleton& skeleton, const std::string& name, float duration);

    float duration() const { return duration_; }

    // Keys as given, each easing into the next.
    Motion& rotate(const std::string& bone, std::initializer_list<Key1> keys, Ease ease = Ease::InOut);
    Motion& translate(const std::string& bone, std::initializer_list<Key2> keys, Ease ease = Ease::InOut);
    Motion& scale(const std::string& bone, std::initializer_list<Key2> keys, Ease ease = Ease::InOut);

    // Keys built elsewhere, replacing the channel.
    Motion& keys(const std::string& bone, const char* type, std::vector<Key> keys);

    // A smooth back-and-forth over the whole animation, `cycles` times:
    // setup, +amount, setup, -amount, setup (scale swings about 1).
    Motion& swingRotate(const std::string& bone, float degrees, int cycles = 1, float phase = 0);
    Motion& swingTranslate(const std::string& bone, float dx, float dy, int cycles = 1, float phase = 0);
    // Breathing-like pulse: 1 -> (1 + sx, 1 + sy) -> 1, `cycles` times.
    Motion& pulse(const std::string& bone, float sx, float sy, int cycles = 1);

    // Shows `attachment` on the slot from `from` to `to`, nothing otherwise.
    Motion& showBetween(const std::string& slot, const std::string& attachment, float from, float to);
    // Shows `attachment` during [from, to), the slot's `rest` attachment around it.
    Motion& swapBetween(const std::string& slot, const std::string& attachment, const std::string& rest, float from,
                        float to);
    // Keeps the slot empty for the whole animation.
    Motion& hide(const std::string& slot);
    // Alternates two attachments every `step` seconds over [from, to).
    Motion& flap(const std::string& slot, const std::string& a, const std::string& b, float from, float to,
                 float step);

private:
    Animation& animation();
    std::vector<Key>& channel(const std::string& bone, const char* type);

    Skeleton& skeleton_;
    std::string name_;
    float duration_;
};

}  // namespace skeletons

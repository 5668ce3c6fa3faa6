/*
 * Samples two independent tracks, colour and alpha, at one time and joins them into a single
 * colour. The setters sort each track, which the binary search in Evaluate depends on. Both tracks
 * share the mode and the same steps: find the first key at or after the time, then hold an end
 * key, take that key or blend it with the one before.
 */
#include "engine/math/gradient.h"

#include <algorithm>
#include <utility>

#include "engine/math/mathf.h"

namespace Engine {

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys with equal times stay in the given order. Two of them make a hard edge: the
    // first applies exactly at that time, the last begins the segment after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key at or after t, or keys.size() when every key is before it.
template <typename Key>
size_t FirstAtOrAfter(const std::vector<Key>& keys, float t) {
    return static_cast<size_t>(
        std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; }) -
        keys.begin());
}

// Weight of the key after a segment boundary at t, for Blend.
template <typename Key>
float SegmentWeight(const Key& a, const Key& b, float t) {
    const float span = b.time - a.time;
    // For keys at 0.25 and 0.75, t = 0.5 gives 0.5. A segment without length counts as finished,
    // which avoids a division by zero.
    return span > 0.0f ? Mathf::Clamp01((t - a.time) / span) : 1.0f;
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    colorKeys_ = std::move(keys);
    SortByTime(colorKeys_);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    alphaKeys_ = std::move(keys);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    // NaN fails the comparison with itself and is read as 0, so the searches below get an ordinary
    // number.
    const float t = Mathf::Clamp01(time == time ? time : 0.0f);
    const bool fixed = mode_ == GradientMode::Fixed;

    Color rgb = Color::white();
    if (!colorKeys_.empty()) {
        const size_t i = FirstAtOrAfter(colorKeys_, t);
        // Tested first because i is not a valid index when all keys lie before t.
        if (i == colorKeys_.size())
            rgb = colorKeys_.back().color;
        else if (i == 0 || fixed)
            rgb = colorKeys_[i].color;
        else
            rgb = Color::LerpUnclamped(colorKeys_[i - 1].color, colorKeys_[i].color,
                                       SegmentWeight(colorKeys_[i - 1], colorKeys_[i], t));
    }
    float alpha = 1.0f;
    if (!alphaKeys_.empty()) {
        const size_t i = FirstAtOrAfter(alphaKeys_, t);
        if (i == alphaKeys_.size())
            alpha = alphaKeys_.back().alpha;
        else if (i == 0 || fixed)
            alpha = alphaKeys_[i].alpha;
        else
            alpha = Mathf::LerpUnclamped(alphaKeys_[i - 1].alpha, alphaKeys_[i].alpha,
                                         SegmentWeight(alphaKeys_[i - 1], alphaKeys_[i], t));
    }
    // The alpha inside the colour keys is dropped here in favour of the alpha track.
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Engine

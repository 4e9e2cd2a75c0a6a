/*
 * Runs per-entity tween chains that write eased values into fields of other components through
 * each chain's target pointer. A chain holds a queue of steps, and only the front step runs. On
 * each advance it gains dt, its eased value is written to the target, and it is popped once its
 * duration has passed; chains left with no steps are then erased. setChain keeps one chain per
 * target, and removeTargetsIn drops chains by the address range of their target.
 */
#include "game/world/components/FXsComp.h"

#include <algorithm>
#include <cstdint>

#include "engine/util/Colour.h"

namespace Zelmo {
namespace {

template <class Chain>
void dropTargetsIn(std::vector<Chain>& chains, const void* begin, const void* end) {
    const auto* first = static_cast<const unsigned char*>(begin);
    const auto* last = static_cast<const unsigned char*>(end);
    chains.erase(std::remove_if(chains.begin(), chains.end(),
                                [&](const Chain& chain) {
                                    // Targets are compared as byte addresses against the half-open
                                    // range, so a target at end itself, the first byte past the
                                    // component, is kept.
                                    const auto* target = reinterpret_cast<const unsigned char*>(chain.target);
                                    return target >= first && target < last;
                                }),
                 chains.end());
}

template <class Chain>
void dropFinished(std::vector<Chain>& chains) {
    chains.erase(std::remove_if(chains.begin(), chains.end(), [](const Chain& chain) { return chain.steps.empty(); }),
                 chains.end());
}

template <class Step>
bool finishStep(std::vector<Step>& steps) {
    const Step& step = steps.front();
    // A step with zero or negative duration ends after its single write; any other step ends once
    // elapsed reaches duration. Only the front step can end per advance, and time past its end is
    // not passed on. For example, two 100 ms steps advanced by 150 ms finish the first, and the
    // second has not yet moved.
    if (step.duration > 0.0f && step.elapsed < step.duration) return false;
    steps.erase(steps.begin());
    return true;
}

void startFrom(IntChain& chain) { chain.steps.front().from = *chain.target; }
void startFrom(FloatChain& chain) { chain.steps.front().from = *chain.target; }
void startFrom(ColourChain& chain) { chain.steps.front().colours.from = *chain.target; }

}  // namespace

float tweenStepValue(const FloatStep& step) {
    if (step.duration <= 0.0f) return step.to;
    return step.easer(clampedStepTime(step), step.from, step.to - step.from, step.duration);
}

template <class Chain>
void setChain(const Chain& chain, std::vector<Chain>& chains) {
    const auto found =
        std::find_if(chains.begin(), chains.end(), [&](const Chain& held) { return held.target == chain.target; });
    if (found == chains.end()) {
        // A chain for a new target keeps its own start values; only a replaced chain has its first
        // step rebased.
        chains.insert(chains.begin(), chain);
        return;
    }
    // A replaced chain carries on from wherever the field is now.
    found->steps = chain.steps;
    if (!found->steps.empty()) startFrom(*found);
}

void FXsComp::setTweenChain(const IntChain& chain) { setChain(chain, intChains); }
void FXsComp::setTweenChain(const FloatChain& chain) { setChain(chain, floatChains); }
void FXsComp::setColourTweenChain(const ColourChain& chain) { setChain(chain, colourChains); }

void FXsComp::removeTargetsIn(const void* begin, const void* end) {
    dropTargetsIn(intChains, begin, end);
    dropTargetsIn(floatChains, begin, end);
    dropTargetsIn(colourChains, begin, end);
}

void FXsComp::advance(float dt) {
    for (IntChain& chain : intChains) {
        if (chain.steps.empty()) continue;
        IntStep& step = chain.steps.front();
        step.elapsed += dt;
        if (step.duration <= 0.0f) {
            *chain.target = step.to;
        } else {
            // The change is taken in 64 bits because to minus from can leave int32 range, as with
            // -2000000000 to 2000000000. The eased float is then truncated toward zero, so 4.7 is
            // written as 4.
            const float value = step.easer(clampedStepTime(step), float(step.from),
                                           float(int64_t(step.to) - int64_t(step.from)), step.duration);
            *chain.target = int32_t(value);
        }
        finishStep(chain.steps);
    }
    for (FloatChain& chain : floatChains) {
        if (chain.steps.empty()) continue;
        FloatStep& step = chain.steps.front();
        step.elapsed += dt;
        *chain.target = tweenStepValue(step);
        finishStep(chain.steps);
    }
    for (ColourChain& chain : colourChains) {
        if (chain.steps.empty()) continue;
        ColourStep& step = chain.steps.front();
        step.elapsed += dt;
        // For colours the easer yields a fraction from 0 to 1, and the step's start colour is
        // blended toward its end colour by that fraction.
        const float f = step.duration <= 0.0f ? 1.0f : step.easer(clampedStepTime(step), 0.0f, 1.0f, step.duration);
        uint32_t colour = step.colours.from;
        Util::lerpColour(colour, step.colours.to, f);
        *chain.target = colour;
        finishStep(chain.steps);
    }
    // Emptied chains are erased only after the loops, because erasing inside a range-for would
    // invalidate the iterators it is walking.
    dropFinished(intChains);
    dropFinished(floatChains);
    dropFinished(colourChains);
}

}  // namespace Zelmo

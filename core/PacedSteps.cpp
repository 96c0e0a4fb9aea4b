/*
 * Keeps one optional due time per paced step, indexed by the enum. schedule arms a step, next
 * gives the earliest due time, and takeDue picks the earliest overdue step and re-arms it before
 * handing it back.
 */
#include "core/PacedSteps.h"

namespace stormcrest::core {

TransferTime PacedSteps::interval(PacedStep step) {
    switch (step) {
        case PacedStep::WriteKeys:
        case PacedStep::WriteLights:
            return TransferTime(60);
        case PacedStep::ReadKeys:
        case PacedStep::ReadBindings:
        case PacedStep::ReadLights:
            return TransferTime(80);
        case PacedStep::StartReadBack:
            return TransferTime(2000);
        case PacedStep::QueryStatus:
            return TransferTime(1000);
    }
    // Reached only for a value outside the listed steps; it gets the status interval.
    return TransferTime(1000);
}

void PacedSteps::schedule(PacedStep step, TransferTime now) {
    if (!scheduled(step)) due_[index(step)] = now + interval(step);
}

std::optional<TransferTime> PacedSteps::next() const {
    std::optional<TransferTime> first;
    for (const auto& due : due_) {
        if (due && (!first || *due < *first)) first = due;
    }
    return first;
}

std::optional<PacedSteps::Due> PacedSteps::takeDue(TransferTime now) {
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < StepCount; ++i) {
        // The strict comparison keeps the lower index on a tie, so steps due together run in enum
        // order.
        if (due_[i] && *due_[i] <= now && (!first || *due_[i] < *due_[*first])) first = i;
    }
    if (!first) return std::nullopt;
    const auto step = static_cast<PacedStep>(*first);
    const TransferTime at = *due_[*first];
    const TransferTime again = at + interval(step);
    // Due 100, ReadKeys every 80, now 300: 180 has passed, so the step comes back at 380.
    due_[*first] = again > now ? again : now + interval(step);
    return Due{step, at};
}

}  // namespace stormcrest::core

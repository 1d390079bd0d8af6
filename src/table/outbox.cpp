/*
 * Holds one outbox in a function-local static; Post forwards to it only when one is set.
 */
#include "table/outbox.h"

#include <utility>

namespace {

Outbox& Current() {
    static Outbox box;
    return box;
}

} // namespace

void Post(const OutMessage& message) {
    if (Current()) Current()(message);
}

Outbox InstallOutbox(Outbox box) {
    return std::exchange(Current(), std::move(box));
}

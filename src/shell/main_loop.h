// Running the program: the handlers wired to the platform, and the headless frame step.
#pragma once

#include "platform/platform.h"
#include "platform/session.h"

// The handlers of the main form, as the platform calls them.
const plat::Handlers& FormHandlers();
// Headless: delivers waiting notifications, runs one frame and advances the virtual clock.
void RunOneFrame();

// Runs an input handler; a failure is shown and the program goes on. Waiting notifications and
// the network's messages are delivered afterwards, as the event loop would.
template <class F> void Deliver(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        plat::ReportError(e.what());
    }
    plat::DeliverNotifications(FormHandlers());
    plat::net::Pump(FormHandlers());
}

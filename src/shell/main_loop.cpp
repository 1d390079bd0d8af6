/*
 * Builds the platform's handler table once, on first use, wiring each platform callback to the
 * form's function for it. The frame handler shows what was drawn before a failure, then lets the
 * failure go on. RunOneFrame runs that frame through Deliver and then marks the headless frame as
 * done.
 */
#include "shell/main_loop.h"

#include "net/net.h"
#include "shell/form.h"
#include "ui/sound.h"

const plat::Handlers& FormHandlers() {
    static const plat::Handlers handlers = [] {
        plat::Handlers h;
        h.Frame = [] {
            try {
                DXTimerTimer();
            } catch (...) {
                plat::Flip(); // the part drawn so far, with the failure shown over it
                // Rethrows so that the caller, such as Deliver in RunOneFrame, reports the failure
                // after the partial frame is on screen.
                throw;
            }
        };
        h.Activate = FormActivate;
        h.MouseMove = DXDrawMouseMove;
        h.MouseDown = DXDrawMouseDown;
        h.MouseUp = DXDrawMouseUp;
        h.KeyDown = DXDrawKeyDown;
        h.KeyPress = DXDrawKeyPress;
        h.MusicNotify = MPNotify;
        h.NetEvent = DXPlayEvent;
        return h;
    }();
    return handlers;
}

void RunOneFrame() {
    Deliver(FormHandlers().Frame);
    plat::HeadlessFrameDone();
}

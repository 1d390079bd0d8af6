// The network's outbox: each typed message becomes the wire text of its kind.
#include <gtest/gtest.h>

#include <string>

#include "net/net.h"
#include "shell/state.h"
#include "table/outbox.h"

namespace {

struct WireCase {
    OutMessage message;
    std::string text;
};

// Every case is posted in turn and only the newest sent text is compared, so the sent list may
// keep growing across cases.
TEST(NetOutbox, EachMessageIsSentAsTheTextOfItsKind) {
    ResetState();
    // The wire text is the kind's character followed by the message's numbers: {ChosenSquare, 5,
    // 2} gives "152" and {FrameRate, 0, 0, 59} gives "359".
    const WireCase cases[] = {
        {{Tell::ChosenSquare, 5, 2}, "152"},
        {{Tell::Target, 8, 1}, "281"},
        {{Tell::FrameRate, 0, 0, 59}, "359"},
        {{Tell::PromotionChoice, 0, 0, 3}, "73"},
        {{Tell::Removal, 4, 6}, "846"},
        {{Tell::Pause, 0, 0, 2}, "+2"},
        {{Tell::EditPanelOpened}, ",\x01"},
        {{Tell::EditPanelClosed}, ",\x02"},
        {{Tell::EditPanelButton, 0, 0, 7}, ",7"},
        {{Tell::GaveUp}, "-"},
        {{Tell::LobbyClosed}, "%"},
    };
    for (const WireCase& c : cases) {
        Post(c.message);
        // Asserting first stops back() from being read on an empty list when a post sends nothing.
        ASSERT_FALSE(SentNetTexts().empty());
        EXPECT_EQ(SentNetTexts().back(), c.text);
    }
}

} // namespace

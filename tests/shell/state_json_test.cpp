// The state dump: JSON that parses, with the state's names, texts in UTF-8 and every message
// text whole, control characters included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/new_game.h"
#include "net/net.h"
#include "shell/state.h"
#include "shell/state_json.h"
#include "text/cp1250.h"

namespace {

TEST(StateDump, ParsesWithTheStateNamesAndUtf8Texts) {
    ResetState();
    StartNewGame(2);
    CurrentScreen = "Dama";
    WhiteName = "Žluťoučký kůň"_w;
    WhiteHuffList[1] = {3, 5};
    SendNetText(",\x01"); // the edit panel's opening: a control character in a message text
    const auto dump = nlohmann::ordered_json::parse(StateJson());

    EXPECT_EQ(dump["CurrentScreen"], "Dama");
    EXPECT_EQ(dump["WhiteName"], "Žluťoučký kůň");
    ASSERT_EQ(dump["Board"].size(), 64u);
    EXPECT_EQ(dump["Board"][2], 1) << "a3 holds a white man";
    EXPECT_EQ(dump["WhiteHuffList"][0], nlohmann::ordered_json({3, 5}));
    EXPECT_EQ(dump["WhiteHuffList"].size(), 8u);
    EXPECT_EQ(dump["NetSent"].back(), ",\x01");
    EXPECT_EQ(dump["Settings"]["PieceSetGame"], 1);
    EXPECT_EQ(dump["SavedGames"].size(), static_cast<std::size_t>(kSavedGameSlots));
    EXPECT_TRUE(dump["MoveLog"].is_array());
    EXPECT_EQ(dump.begin().key(), "CurrentScreen") << "the names in the state's order";
    ResetState();
}

} // namespace

/*
 * Checks CoinManager's key and price lookups against fixed values; two items share the key "none"
 * and still have prices of their own, 40 and 15.
 */
#include "board/CoinManager.h"

#include <gtest/gtest.h>

namespace {

TEST(CoinManagerTest, ItemsMapToTheirKeyAndPrice) {
    using Item = Configurations::BoosterItem;
    EXPECT_EQ(CoinManager::KeyOf(Item::RAINBOW), "rainbow");
    EXPECT_EQ(CoinManager::KeyOf(Item::ANTI_LATERNDRAIN), "antilaterndrain");
    EXPECT_EQ(CoinManager::KeyOf(Item::_10EXTRA), "none");
    EXPECT_EQ(CoinManager::KeyOf(Item::LANDTERNFILL_GREEN), "none");
    EXPECT_EQ(CoinManager::PriceOf(Item::DRAGONEGG), 100);
    EXPECT_EQ(CoinManager::PriceOf(Item::_10EXTRA), 40);
    EXPECT_EQ(CoinManager::PriceOf(Item::LANDTERNFILL_GREEN), 15);
}

}  // namespace

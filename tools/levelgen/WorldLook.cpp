/*
 * Keeps the look of the thirty worlds in one constant table and hands out a row of it by world
 * number. The lookup goes by position alone, so world 7 has to be the seventh row; the number in a
 * row's first field is not checked against it. Nothing here changes at run time, so all callers
 * share the same rows. The background column repeats 0, 1, 2 down the table, which keeps two
 * neighbouring worlds off the same background.
 */
#include "WorldLook.h"

#include <array>

#include "board/BubbleCatalogue.h"

namespace levelgen {

namespace {

using C = BubbleCatalogue;
using M = Mechanic;

// One line a world. The worlds that bring a mechanic build around it; the
// later ones pick an earlier mechanic each, so every world still has a
// piece its kids sit behind.
const std::array<WorldLook, 30> kWorlds{{
    {1, "Lantern Garden", 0, C::RED, C::GREEN, Motif::Arch, Scheme::Bands, M::FireBubble},
    {2, "Iron Orchard", 1, C::BLUE, C::YELLOW, Motif::Pillars, Scheme::Stripes, M::Metal},
    {3, "Frost Gate", 2, C::BLUE, C::GREEN, Motif::Frame, Scheme::Rings, M::Frozen},
    {4, "Thorn Valley", 0, C::GREEN, C::RED, Motif::Vee, Scheme::Chevrons, M::Spike},
    {5, "Bouncing Bridge", 1, C::YELLOW, C::BLUE, Motif::Bridge, Scheme::Blocks, M::Bumper},
    {6, "Puzzle Kites", 2, C::RED, C::YELLOW, Motif::Diamond, Scheme::Mirrored, M::Question},
    {7, "Chain Mill", 0, C::BLUE, C::RED, Motif::Channels, Scheme::Stripes, M::LockChain},
    {8, "Bandit Teeth", 1, C::GREEN, C::YELLOW, Motif::Zigzag, Scheme::Bands, M::Bandit},
    {9, "Sand Clock", 2, C::YELLOW, C::RED, Motif::Hourglass, Scheme::Rings, M::Plus},
    {10, "Skull Moon", 0, C::BLUE, C::GREEN, Motif::Ring, Scheme::Mirrored, M::Death},
    {11, "Cloud Baskets", 1, C::BLUE, C::YELLOW, Motif::Baskets, Scheme::Blocks, M::Cloud},
    {12, "Smoky Hearts", 2, C::RED, C::GREEN, Motif::Heart, Scheme::Mirrored, M::Smoke},
    {13, "Drain Walls", 0, C::GREEN, C::BLUE, Motif::Block, Scheme::Chevrons, M::LanternDrain},
    {14, "Gift Spiral", 1, C::YELLOW, C::RED, Motif::Spiral, Scheme::Rings, M::Gift},
    {15, "Cannon Stairs", 2, C::RED, C::BLUE, Motif::Stairs, Scheme::Bands, M::Cannon},
    {16, "Dice Towers", 0, C::GREEN, C::YELLOW, Motif::Pillars, Scheme::Blocks, M::Random},
    {17, "Lamp Lighters", 1, C::YELLOW, C::GREEN, Motif::Diamond, Scheme::Stripes, M::LanternFill},
    {18, "Ice Arches", 2, C::BLUE, C::RED, Motif::Arch, Scheme::Rings, M::Frozen},
    {19, "Chained Frames", 0, C::RED, C::YELLOW, Motif::Frame, Scheme::Chevrons, M::LockChain},
    {20, "Iron Teeth", 1, C::GREEN, C::BLUE, Motif::Zigzag, Scheme::Mirrored, M::Metal},
    {21, "Sky Bridges", 2, C::YELLOW, C::BLUE, Motif::Bridge, Scheme::Stripes, M::Cloud},
    {22, "Violet Hours", 0, C::PURPLE, C::RED, Motif::Hourglass, Scheme::Bands, M::Question},
    {23, "Spiked Rings", 1, C::PURPLE, C::GREEN, Motif::Ring, Scheme::Blocks, M::Spike},
    {24, "Rose Baskets", 2, C::PINK, C::BLUE, Motif::Baskets, Scheme::Rings, M::Frozen},
    {25, "Bumper Hearts", 0, C::PINK, C::PURPLE, Motif::Heart, Scheme::Chevrons, M::Bumper},
    {26, "Locked Canals", 1, C::PURPLE, C::YELLOW, Motif::Channels, Scheme::Mirrored, M::LockChain},
    {27, "Smoke Walls", 2, C::PINK, C::GREEN, Motif::Block, Scheme::Stripes, M::Smoke},
    {28, "Cloud Vees", 0, C::BLUE, C::PINK, Motif::Vee, Scheme::Bands, M::Cloud},
    {29, "Death Spiral", 1, C::RED, C::PURPLE, Motif::Spiral, Scheme::Blocks, M::Death},
    {30, "Crystal Crown", 2, C::PINK, C::YELLOW, Motif::Pillars, Scheme::Rings, M::Frozen},
}};

}  // namespace

// Gives the row of a world without failing on a number outside 1 to 30. The reference is to the
// static table, so callers neither own nor free the row.
const WorldLook& WorldLook::Of(int world) {
    // Numbers outside the table are pulled to its nearest end: 0 and -4 give row 0, 31 gives row
    // 29, and world 12 gives row 11. A longer table needs both constants here raised too.
    const int i = world < 1 ? 0 : world > 30 ? 29 : world - 1;
    return kWorlds[static_cast<std::size_t>(i)];
}

}  // namespace levelgen

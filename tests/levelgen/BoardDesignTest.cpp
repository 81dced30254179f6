// The level designer's pieces: outlines that are their own mirror image,
// colour schemes the measures recognise, the one-shot check and the lesson
// check, and the pictures file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BoardMeasure.h"
#include "BoardShaper.h"
#include "ColourScheme.h"
#include "HandLayouts.h"
#include "Lessons.h"
#include "Motifs.h"
#include "Rng.h"
#include "Showcase.h"
#include "board/BubbleCatalogue.h"

namespace levelgen {
namespace {

using C = BubbleCatalogue;

TEST(MotifsTest, MirroredOutlinesAreTheirOwnMirrorImageAndHang) {
    for (int m = 0; m < static_cast<int>(Motif::Count); ++m) {
        const Motif motif = static_cast<Motif>(m);
        for (int rows : {9, 13, 17, 21})
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                Grid g(rows);
                Rng rng(seed * 131 + static_cast<std::uint64_t>(rows));
                const Outline o = Motifs::Draw(g, motif, rng);
                const std::string what = std::string(MotifName(motif)) + " rows " + std::to_string(rows);
                ASSERT_GT(g.Count(), 0) << what;
                EXPECT_TRUE(board::Unsupported(g).empty()) << what;
                if (IsMirrored(motif)) {
                    EXPECT_DOUBLE_EQ(BoardMeasure::Of(g).shapeSymmetry, 1.0) << what;
                }
                for (const Pos& n : o.nests) EXPECT_TRUE(g.Occupied(n)) << what;
            }
    }
}

TEST(ColourSchemeTest, SchemesReadAsTheirSchemeAndMirroredOnesAsMirrored) {
    const std::vector<int> palette{C::BLUE, C::RED, C::YELLOW, C::GREEN};
    const std::vector<int> weights{3, 2, 2, 3};
    struct Case {
        Scheme scheme;
        bool mirrored;     // colours are their own mirror image
        double bands;      // least fit of the rows
    } cases[] = {{Scheme::Bands, true, 1.0},    {Scheme::Blocks, true, 0.0},   {Scheme::Rings, true, 0.0},
                 {Scheme::Stripes, true, 0.0},  {Scheme::Chevrons, true, 0.0}, {Scheme::Mirrored, true, 0.0}};
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            Grid g(13);
            Rng rng(seed);
            Motifs::Draw(g, Motif::Hourglass, rng);
            ColourScheme::Paint(g, c.scheme, palette, weights, 2, 4, rng);
            const BoardMeasure m = BoardMeasure::Of(g);
            const std::string what = std::string(SchemeName(c.scheme)) + " seed " + std::to_string(seed);
            for (const Pos& p : g.OccupiedCells()) ASSERT_TRUE(board::IsPlainColour(g.At(p).id)) << what;
            if (c.mirrored) {
                EXPECT_DOUBLE_EQ(m.mirroredColours, 1.0) << what;
            }
            EXPECT_GE(m.bands, c.bands) << what;
            EXPECT_TRUE(m.FollowsScheme()) << what;
        }
    // Clusters anywhere are noise to the measures.
    int schemed = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Grid g(13);
        Rng rng(seed);
        Motifs::Draw(g, Motif::Block, rng);
        ColourScheme::Paint(g, Scheme::Clusters, palette, weights, 2, 4, rng);
        schemed += BoardMeasure::Of(g).FollowsScheme() ? 1 : 0;
    }
    EXPECT_EQ(schemed, 0);
}

// Rows top first, one character a cell (HandLayouts' letters).
Grid Board(std::vector<std::string> rows) { return HandLayouts::ToGrid(1, rows); }

TEST(OneShotTest, AWinOfOneShotIsFoundAndTwoApartAreNot) {
    const std::vector<int> colours{C::BLUE, C::RED, C::GREEN};
    // Everything hangs from two red bubbles a shot can reach beside them:
    // one red shot there drops the lot, both kids with it.
    const Grid ceiling = Board({"RR..........", "G..........", "GbB.........", ".Gg........", ".BG........."});
    const auto win = board::OneShotWin(ceiling, {C::RED});
    ASSERT_TRUE(win);
    EXPECT_EQ(win->colour, C::RED);
    EXPECT_EQ(win->landing.y, 4);
    // Kids in two places held by the ceiling: no single burst frees both.
    const Grid apart = Board({"RGBRGBRGBRGB", "Bb.......gG", "BB........GG"});
    EXPECT_FALSE(board::OneShotWin(apart, colours));
}

TEST(LessonsTest, TheNewPieceStandsOnTheWayToAKid) {
    LevelPlan plan;
    plan.introduces = Mechanic::Frozen;
    plan.palette = {C::BLUE, C::RED, C::GREEN};
    // The kid (green, column 5) is reached from below through the cell
    // under it: ice there teaches, ice far off in a corner does not.
    Grid onTheWay = Board({"RRRRRRRRRRRR", "BBBBBgGBBBB", "RRRRRBBRRRRR"});
    Grid offTheWay = onTheWay;
    onTheWay.At({5, 0}).id = C::ID_FROZEN;
    onTheWay.At({6, 0}).id = C::ID_FROZEN;
    offTheWay.At({0, 2}).id = C::ID_FROZEN;
    EXPECT_EQ(Lessons::Problem(onTheWay, plan, {{5, 1}}), "");
    EXPECT_EQ(Lessons::Problem(offTheWay, plan, {{5, 1}}), "the new piece is off the way to every kid");
    // A new colour has to be on a kid.
    LevelPlan colour;
    colour.kidColour = C::PURPLE;
    EXPECT_EQ(Lessons::Problem(onTheWay, colour, {{5, 1}}), "the new colour is on no kid");
}

TEST(ShowcaseTest, PicturesAreReadAndABrokenFileNamesItsLine) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bl-showcase-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "showcase.txt";
    std::ofstream(file) << "# two rows\npicture 3 Tiny\nR R R R R R R R R R R R\n . . . . . r . . . . .\nend\n";
    const std::vector<Picture> pictures = Showcase::Load(file);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].name, "Tiny");
    EXPECT_EQ(pictures[0].rows, (std::vector<std::string>{"RRRRRRRRRRRR", ".....r....."}));
    EXPECT_TRUE(Showcase::For(3, pictures));
    EXPECT_FALSE(Showcase::For(4, pictures));
    std::ofstream(file) << "picture 3 Tiny\nR R R\npicture 4 Other\nend\n";
    try {
        Showcase::Load(file);
        ADD_FAILURE() << "a picture without its end was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("showcase.txt:3: a picture without its end"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace levelgen

// How the game's art reads the scene: sizes of art pixels and what clips and
// moods leave on screen.
#include "app/view/GameArt.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/World.h"

namespace {

TEST(GameArtTest, BoardArtIsSizedByTheBubbleScaleAndTheRestByTheScreen) {
    // At the board's bubble scale (pitch 0.43 over 0.6) a bubble's disc spans its cell.
    EXPECT_FLOAT_EQ(GameArt::UnitsPerPixel("bubble_red") * 128, 0.6f);
    // Board art shares one scale: 0.6 units over 128 pixels is 0.0046875 units per pixel. Overlays
    // and kids must use it too, or they would not fit the bubbles they are drawn with.
    EXPECT_FLOAT_EQ(GameArt::UnitsPerPixel("overlay_chain_1"), GameArt::UnitsPerPixel("bubble_red"));
    EXPECT_FLOAT_EQ(GameArt::UnitsPerPixel("acc_kid"), GameArt::UnitsPerPixel("bubble_red"));
    // The backdrop covers the 8.6 world units the camera sees.
    EXPECT_FLOAT_EQ(GameArt::UnitsPerPixel("bg_game") * 800, 8.6f);
    // Screen art has the coarser scale of 8.6 / 800 = 0.01075 units per pixel.
    EXPECT_FLOAT_EQ(GameArt::UnitsPerPixel("launcher"), GameArt::UnitsPerPixel("bg_game"));
}

class GameArtLookTest : public ::testing::Test {
protected:
    // Starts from a default DrawLook each time, so nothing carries over from an earlier call
    // except what GameArt itself remembers or reads from the object.
    engine::DrawLook LookOf(const engine::GameObject& o) const {
        engine::DrawLook look;
        GameArt::Look(o, look);
        return look;
    }
    // Adds an object with clips of the given lengths in seconds, but starts none of them. The
    // object's and clips' names are the game's own, as the tests rely on GameArt telling banners,
    // panels and fades apart.
    engine::Animation& Clips(const std::string& name, std::initializer_list<std::pair<const char*, float>> clips) {
        auto& a = world_.CreateObject(name).AddComponent<engine::Animation>();
        for (const auto& [clip, length] : clips) a.AddClip(clip, length);
        return a;
    }
    engine::World world_;
};

TEST_F(GameArtLookTest, ABannerIsGoneOnceItsClipHasPlayedEvenUnseen) {
    // Called before any clip plays, since the `unseen` banner gets no LookOf call until its clip
    // is over.
    GameArt::Watch(world_);
    engine::Animation& seen = Clips("ReadyGoText", {{"ReadyGoAppear", 1.0f}});
    engine::Animation& unseen = Clips("_10moveLeft", {{"_10MoveLeftAppear", 1.5f}});
    EXPECT_FALSE(LookOf(seen.gameObject()).hidden);
    seen.Play("ReadyGoAppear");
    unseen.Play("_10MoveLeftAppear");
    // At 60 steps a second this is 0.5 s, halfway through the first banner's clip. The 120 steps
    // further down bring the total to 2.5 s, past both the 1.0 s and the 1.5 s clip.
    world_.Steps(30);
    const engine::DrawLook midway = LookOf(seen.gameObject());
    EXPECT_FALSE(midway.hidden);
    EXPECT_NEAR(midway.alpha, 1, 1e-6);
    world_.Steps(120);
    EXPECT_TRUE(LookOf(seen.gameObject()).hidden);
    // Nothing looked at this one while its clip played: it is gone all the same.
    EXPECT_TRUE(LookOf(unseen.gameObject()).hidden);
}

TEST_F(GameArtLookTest, PanelsAndFadesFollowTheirClips) {
    GameArt::Watch(world_);
    engine::Animation& panel = Clips("WinMenu", {{"OpenCoinPopup", 0.5f}, {"HideCoinPopup", 0.5f}});
    engine::Animation& fade = Clips("Fade", {{"FadeIn", 0.5f}, {"FadeOut", 0.5f}});
    EXPECT_FLOAT_EQ(LookOf(fade.gameObject()).ownAlpha, 0) << "clear until a fade plays";
    panel.Play("OpenCoinPopup");
    fade.Play("FadeOut");
    // Three steps are 0.05 s, a tenth of each 0.5 s clip, so both looks must be caught part way.
    world_.Steps(3);
    EXPECT_LT(LookOf(panel.gameObject()).scale, 1) << "the panel pops in";
    EXPECT_GT(LookOf(fade.gameObject()).ownAlpha, 0);
    world_.Steps(60);
    EXPECT_FLOAT_EQ(LookOf(panel.gameObject()).scale, 1);
    // What remains after a clip depends on the clip: a finished FadeOut holds its last look, while
    // a finished HideCoinPopup hides the panel.
    EXPECT_FLOAT_EQ(LookOf(fade.gameObject()).ownAlpha, 1) << "a fade out stays dark";
    panel.Play("HideCoinPopup");
    world_.Steps(60);
    EXPECT_TRUE(LookOf(panel.gameObject()).hidden);
    // Put away and shown again later, the panel is there.
    panel.gameObject().SetActive(false);
    // Runs one frame with the panel inactive, so that its absence can be noticed. The hidden look
    // left by HideCoinPopup must not outlast that, or a reopened panel would stay invisible.
    world_.Step();
    panel.gameObject().SetActive(true);
    EXPECT_FALSE(LookOf(panel.gameObject()).hidden);
}

TEST_F(GameArtLookTest, ALanternPopsInAndThrobsWhileReady) {
    engine::GameObject& o = world_.CreateObject("LanternRed");
    auto& anim = o.AddComponent<engine::Animator>();
    anim.AddState("Idle", 1, true);
    anim.AddState("RedAppear", 0.5f);
    anim.AddState("RedActive", 1, true);
    EXPECT_FLOAT_EQ(LookOf(o).scale, 1) << "idle";
    anim.Play("RedAppear");
    // 0.05 s into a 0.5 s state, early enough that the lantern must still be under half size.
    world_.Steps(3);
    EXPECT_LT(LookOf(o).scale, 0.5f);
    // Now 1.05 s in, well past the state's end. The test does not play Idle again, so the finished
    // state itself must give full size.
    world_.Steps(60);
    EXPECT_FLOAT_EQ(LookOf(o).scale, 1) << "settled once it has appeared";
    anim.Play("RedActive");
    world_.Steps(15);  // a quarter of a throb
    EXPECT_GT(LookOf(o).scale, 1.03f);
}

TEST_F(GameArtLookTest, TheLamplightersFaceFollowsItsMood) {
    engine::GameObject& o = world_.CreateObject("Character");
    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
    // Pairs animation names with the face expected for each. Two of them, nem3 and nem-lolang2,
    // share the aiming face, so the mapping is not one to one.
    const struct {
        const char* animation;
        const char* sprite;
    } moods[] = {{"dung im2", "character_idle"}, {"lolang1", "character_worried"}, {"nem3", "character_aim"},
                 {"nem-lolang2", "character_aim"}, {"thua", "character_sad"},       {"thang", "character_happy"}};
    for (const auto& m : moods) {
        skeleton.animations[m.animation] = 1.0f;
        // Each pass replaces the animation on track 0 and reads the look without stepping the
        // world, so the face must follow the current animation at once.
        skeleton.SetAnimation(0, m.animation, true);
        EXPECT_EQ(LookOf(o).sprite, m.sprite) << m.animation;
    }
}

}  // namespace

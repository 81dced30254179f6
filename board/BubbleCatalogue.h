#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

// The numbers a bubble carries (ID, subID, dataValue, Lock) and what they
// mean. Everything here is a pure function of its arguments, so the board,
// the shooter and the tests can classify bubbles without a scene; the scene
// components that own the real templates and sprites wrap this table.
// The two exceptions that draw from engine::Random or write to the log are
// named for it: GetRandomNormalBubble, UnknownIDColour and ResolveTemplate.

// Template slots of the bubble prefab manager. Slots that hold several
// templates (NormalBubble, Special, Bumper) are picked by an index.
enum class BubbleTemplate {
    NormalBubble,
    Fire,
    Water,
    Leaf,
    Sun,
    Rainbow,
    Metal,
    Spike,
    Ice,
    Special,
    DragonEgg,
    Chain16,
    Chain35,
    Chain38,
    Lock19,
    Lock44,
    Lock47,
    Bumper,
    Question,
    LanternDrain,
    Gift,
    Smoke,
    Cannon,
    Transparent,
    Kid,
    DragonEffect,
    ScoredText,
    Dog,
    Plus,
    Unknown,
};

// What one kind draws. The cloud (63) is Special index 3 and the death
// bubble (13) Special index 2, as the scene lays out its special templates.
struct BubbleTemplateRef {
    BubbleTemplate slot = BubbleTemplate::Unknown;
    int index = 0;         // NormalBubble, Special and Bumper slots
    float angleZ = 0.0f;   // Euler Z of the rotated lock, chain and bumper variants
    bool randomColour = false;  // NormalBubble whose index is drawn when it is made

    friend bool operator==(const BubbleTemplateRef&, const BubbleTemplateRef&) = default;
};

struct TutorialTextEntry {
    std::string_view field;
    std::string_view text;
};

class BubbleCatalogue {
public:
    // Colour IDs. A colour bubble's ID is its colour.
    static constexpr int BLUE = 0;
    static constexpr int RED = 1;
    static constexpr int YELLOW = 2;
    static constexpr int GREEN = 3;
    static constexpr int FIFTH_COLOUR = 4;
    static constexpr int PURPLE = 69;
    static constexpr int PINK = 70;

    // Kinds the other classes name directly.
    static constexpr int ID_FIRE = 5;
    static constexpr int ID_WATER = 6;
    static constexpr int ID_VINE = 7;
    static constexpr int ID_SUN = 8;
    static constexpr int ID_RAINBOW = 9;
    static constexpr int ID_METAL = 10;
    static constexpr int ID_SPIKE = 11;
    static constexpr int ID_FROZEN = 12;
    static constexpr int ID_DEATH = 13;
    static constexpr int ID_DRAGON_EGG = 15;
    static constexpr int ID_QUESTION = 26;
    static constexpr int ID_CLOUD = 63;
    static constexpr int ID_LANTERN_DRAIN = 64;
    static constexpr int ID_FIRST_CANNON = 78;
    static constexpr int ID_LAST_CANNON = 83;
    static constexpr int ID_NEUTRALISED = 999;
    static constexpr int ID_KID = 100;
    static constexpr int ID_DRAGON_EFFECT = 156;
    static constexpr int ID_SCORED_TEXT = 157;
    static constexpr int ID_DOG = 200;
    static constexpr int ID_PLUS = 300;

    // Subtypes (subID).
    static constexpr int SUBTYPE_BANDIT = 14;
    static constexpr int SUBTYPE_PLUS = 15;
    static constexpr int SUBTYPE_KID = 51;
    static constexpr int SUBTYPE_LANTERN_FILL = 62;

    // dataValue of a question bubble once it has taken its colour.
    static constexpr int QUESTION_DATA_VALUE = 26;

    // The random IDs. Their order also indexes a level's colour pools.
    static constexpr std::array<int, 13> RandomRange{27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};

    // Levels above this one draw random colours from six template slots.
    static constexpr int LAST_FOUR_COLOUR_LEVEL = 210;

    // 0, 1, 2, 3, 69, 70. Not 4: the fifth slot never matches as a colour.
    static bool IsNormalID(int id);

    // Lock orientation of a chain or lock kind: 1 (0°), 3 (−60°), 2 (+60°);
    // 0 when the ID is not one.
    static int ChainOrientation(int id);
    static int LockOrientation(int id);
    static bool IsChain(int id) { return ChainOrientation(id) != 0; }
    static bool IsLock(int id) { return LockOrientation(id) != 0; }
    // Locks and chains show the bubble of their dataValue behind them.
    static bool IsLockOrChain(int id) { return IsChain(id) || IsLock(id); }

    static bool IsABounce(int id);
    static bool IsSmoke(int id);
    static bool IsCannon(int id);
    static bool isRandomID(int value);
    // Position of a random ID in RandomRange, or -1.
    static int RandomIndexOf(int value);

    // Whether an elemental effect can destroy a bubble of this kind. For a
    // lock, lockOut gets its orientation as IsLock gives it; otherwise
    // lockOut is left alone.
    static bool CanRemovable(int id, int& lockOut);

    // The template a kind draws, from the kind table. Unknown IDs answer
    // the Unknown slot; random IDs answer a NormalBubble with randomColour.
    static BubbleTemplateRef TemplateFor(int id);

    // NormalBubble index of a colour: 0..3 -> 0..3, 4 -> 4, 69 -> 5, 70 -> 6;
    // -1 for anything else.
    static int NormalTemplateIndex(int colour);

    // A NormalBubble index drawn uniformly: 0..3 up to the last four-colour
    // level, 0..5 after it.
    static int GetRandomNormalBubble(int level);

    // The unknown-ID path: logs the warning line and draws the colour 0..3
    // the bubble becomes.
    static int UnknownIDColour(int id);

    // TemplateFor with the draws done, as the prefab manager hands out a
    // template: random kinds get a drawn index, unknown ones go through
    // UnknownIDColour and report the colour through arg (untouched otherwise).
    static BubbleTemplateRef ResolveTemplate(int id, int level, int& arg);

    // Default texts of the tutorial text fields, by field name.
    static std::optional<std::string_view> TutorialTextDefault(std::string_view fieldName);
    static std::span<const TutorialTextEntry> TutorialTextDefaults();
};

#pragma once
// The number tally of the calculations over all categories: what numbers a formula's value names
// in its category, and the six per-number tallies its kill or keep verdict adds to.
//
// Number sets. A value v of category MaType names a set of the numbers 1..49 (bit n of a 64-bit
// mask). Remainders are Jet's (platform::vb::mod: operands rounded half to even, sign of v kept).
// Members below 1 name no number and are left out, and so is slot 0, which no window shows.
// A Null value, or one whose remainder cannot be formed (beyond the 32-bit range), names no set
// at all: the formula is passed over, a keep as much as a kill. A value that names an empty set
// (特码 −3, 数头 −2, ...) is a verdict all the same: a keep still counts against all 49 numbers.
//
// The tally. For a set S of a category with weight w:
//  - kill: each n of S is marked, +1 on intETrrcount and intErrcount, +w on lngETrrcountPer and
//    lngErrcountPer;
//  - keep: every n of 1..49 is marked, +1 on intETrrcount and intTrrcount, +w on their Long twins;
//    then each n of S that was not marked before the formula is unmarked and those four go back.
// An update that would carry a tally out of its type's range is skipped by itself. The marks make
// the result depend on the order of the formulas: a keep takes back only the kept numbers that no
// earlier kill covered and every earlier keep also kept.
//
// Three calculations use the tally, each with its own rules (TallyRules): the ticked formulas of
// all categories, the best formulas of all categories and the position-value list.
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "app/edition.h"

namespace app {
struct Module1;
}

namespace calc {

using NumberMask = uint64_t;   // bit n for number n (1..49)

inline constexpr NumberMask kAllNumbers = ((NumberMask{1} << 50) - 1) & ~NumberMask{1};

// Weight of each category in the weighted tallies (the number of its values, 9 for 数尾 and 1
// for 肖位).
inline constexpr std::array<int, 16> kTallyWeight{49, 12, 5, 9, 13, 2, 2, 2, 6, 7, 2, 3, 5, 1, 4, 10};

// Where a keep formula's take-back does not ask whether the number was marked before it.
enum class TakeBack : uint8_t {
    Marked,          // the usual take-back
    ShuheZero,       // 数合, remainder 0 (the number 49)
    BigHalf,         // 大小, the big half 25..49
    Daxiaoshuang,    // 大小双, every set
};

struct NumberSet {
    NumberMask numbers = 0;
    TakeBack takeBack = TakeBack::Marked;
    bool operator==(const NumberSet&) const = default;
};

// The settings a number set depends on; fromModule1() takes them from the program-wide state.
struct NumberSetSettings {
    app::Banben banben = app::BanbenTema;
    bool bolMaAddIni = false;
    bool bolBsQzSetup = true;
    int intBsIni = 0;
    int intDsIni = 1;
    int intSxIni = 1;
    std::array<int16_t, 12> intSxShunxu{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Element e, rows 1..11 are read (row 0 and rows beyond 11 are not).
    std::array<std::array<int16_t, 13>, 5> intWxHaoma{};

    static NumberSetSettings fromModule1();
};

// The number sets of every category under one set of settings and one zodiac year. Built once
// per run (the tables behind the colours, elements and animal groups are masks).
class NumberSets {
public:
    explicit NumberSets(const NumberSetSettings& settings, int32_t zodiacYear = 0);

    // The zodiac year the 畜兽 sets are read in.
    void setZodiacYear(int32_t zodiacYear);
    int32_t zodiacYear() const { return zodiacYear_; }

    // The set the value names in its category; nothing for a Null value, a value beyond the
    // 32-bit range or a category outside 0..15.
    std::optional<NumberSet> of(int maType, std::optional<double> value) const;

    const NumberSetSettings& settings() const { return s_; }

private:
    std::optional<NumberSet> colourSet(int maType, double v) const;
    NumberSetSettings s_;
    int32_t zodiacYear_ = 0;
    bool pingte_ = false;
    std::array<NumberMask, 3> colour_{};          // red, blue, green
    std::array<NumberMask, 5> element_{};
    std::array<NumberMask, 2> animal_{};          // 野兽, 家畜 in the zodiac year
    std::array<bool, 23> domestic_{};             // remainder r (−11..11) at r + 11 names a domestic sign
};

// What one calculation does differently with the tally.
struct TallyRules {
    // Categories (bit c) whose ...
    uint16_t takeBackUnmarked = 0;        // TakeBack kinds (bit k) taken back without the mark test
    uint16_t killAddsErr = 0xFFFF;        // kill adds to intErrcount and lngErrcountPer
    uint16_t keepRaiseAddsTrr = 0xFFFF;   // keep's first step adds to intTrrcount and lngTrrcountPer
    uint16_t takeBackLowersTrr = 0xFFFF;  // keep's take-back lowers intTrrcount and lngTrrcountPer

    static TallyRules ticked();         // the ticked formulas of all categories
    static TallyRules best();           // the best formulas of all categories
    static TallyRules positionList();   // the position-value list
};

class NumberTally {
public:
    explicit NumberTally(const TallyRules& rules = TallyRules::ticked()) : rules_(rules) {}

    // Numbers 1..49 back to 0 and unmarked (slot 0 is no number and is never touched).
    void clear();

    // A formula of category maType (0..15) with the given set: kill or keep.
    void kill(int maType, const NumberSet& set);
    void keep(int maType, const NumberSet& set);
    void add(int maType, bool kill, const NumberSet& set) { kill ? this->kill(maType, set) : keep(maType, set); }

    // The marked numbers, and how many there are.
    NumberMask marks() const { return marks_; }
    int markedCount() const { return std::popcount(marks_); }

    // The six tallies into Module1 (numbers 1..49).
    void store(app::Module1& m) const;

    std::array<int16_t, 50> intETrrcount{}, intErrcount{}, intTrrcount{};
    std::array<int32_t, 50> lngETrrcountPer{}, lngErrcountPer{}, lngTrrcountPer{};

private:
    TallyRules rules_;
    NumberMask marks_ = 0;
};

}  // namespace calc

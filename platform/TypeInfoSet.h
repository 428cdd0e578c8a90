#pragma once
// TSet<E>: a set of the values of an enumeration with at most 32 values, stored as the
// platform stores small sets: bit n stands for the value of ordinal n. Published set
// properties hold this type; their ordinal value is the bit mask.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <typename E>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet holds values of an enumeration");

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E value : values)
            Include(value);
    }
    static constexpr TSet FromBits(uint32_t bits) {
        TSet set;
        set.FBits = bits;
        return set;
    }
    constexpr uint32_t Bits() const { return FBits; }

    constexpr bool Contains(E value) const { return (FBits & Bit(value)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TSet& Include(E value) {
        FBits |= Bit(value);
        return *this;
    }
    constexpr TSet& Exclude(E value) {
        FBits &= ~Bit(value);
        return *this;
    }

    constexpr TSet operator+(TSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr TSet operator*(TSet other) const { return FromBits(FBits & other.FBits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr uint32_t Bit(E value) {
        const auto ordinal = static_cast<unsigned>(value);
        return ordinal < 32 ? uint32_t{1} << ordinal : 0;
    }
    uint32_t FBits = 0;
};

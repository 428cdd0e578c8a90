// Variant arrays: creation with capped bounds, bounds queries, element access with index
// checks, and resizing of the last dimension. Bodies are shared until written.
#include "platform/VariantPrivate.h"

#include <memory>

namespace {

using A = VariantAccess;

// These are the element types VarArrayCreate accepts; any other type makes it raise
// VarArrayCreateError.
bool IsArrayElementType(TVarType type) {
    switch (type) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varOleStr:
    case varBoolean:
    case varVariant:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
    case varString:
    case varUString:
        return true;
    default:
        return false;
    }
}

// The zero of the element type (Empty for Variant elements).
Variant DefaultElement(TVarType elementType) {
    // Non-Variant element types get Empty converted by VarAsType to that type.
    return elementType == varVariant ? Variant() : VarAsType(Variant(), elementType);
}

const VarArrayData& DataOf(const Variant& array) {
    // Any non-array raises here. The returned body may be shared, so writers must go through
    // Unshare.
    if (!array.IsArray()) VarNotArrayError();
    return *A::Array(array);
}

// The number of elements; raises unless it stays within the cap. Counts are at most 2^32 per
// dimension, so the running product cannot overflow before it is checked.
size_t CheckedElementCount(const std::vector<TVarArrayBound>& bounds) {
    int64_t count = 1;
    for (const TVarArrayBound& bound : bounds) {
        // A high bound one below the low bound gives a count of zero, which is allowed and empties
        // the array; anything lower raises.
        if (bound.ElementCount < 0) VarArrayCreateError();
        count *= bound.ElementCount;
        if (count > VarArrayMaxElements) VarArrayCreateError();
    }
    return static_cast<size_t>(count);
}

// The first index varies fastest. Example: for bounds [0..2]×[0..3], the indices (1,2) give offset
// 1 + 2·3 = 7.
size_t ElementOffset(const VarArrayData& data, std::span<const int32_t> indices) {
    if (indices.size() != data.Bounds.size()) VarBadIndexError();
    int64_t offset = 0, stride = 1;
    for (size_t i = 0; i < indices.size(); ++i) {
        const TVarArrayBound& bound = data.Bounds[i];
        // The subtraction is done in 64 bits, so extreme int32 bounds cannot wrap into a
        // valid-looking position.
        const int64_t position = int64_t(indices[i]) - bound.LowBound;
        if (position < 0 || position >= bound.ElementCount) VarBadIndexError();
        offset += position * stride;
        stride *= bound.ElementCount;
    }
    return static_cast<size_t>(offset);
}

const TVarArrayBound& BoundOf(const Variant& array, int dimension) {
    const VarArrayData& data = DataOf(array);
    // Dimensions are numbered from 1.
    if (dimension < 1 || static_cast<size_t>(dimension) > data.Bounds.size()) VarBadIndexError();
    return data.Bounds[static_cast<size_t>(dimension - 1)];
}

} // namespace

VarArrayData& VariantAccess::Unshare(Variant& array) {
    VarArrayData* data = array.FArray;
    // A body with a single reference is written in place. Otherwise the body is copied and the
    // variant is rebound to the copy, so other holders keep the old body.
    if (data->Ref.load(std::memory_order_acquire) == 1) return *data;
    // The unique_ptr owns the copy until AdoptArray takes it, so a throw while copying the
    // elements leaves nothing behind.
    auto copy = std::make_unique<VarArrayData>();
    copy->ElementType = data->ElementType;
    copy->Bounds = data->Bounds;
    copy->Elements = data->Elements;
    array = AdoptArray(copy.release());
    return *array.FArray;
}

Variant VarArrayCreate(std::span<const int32_t> bounds, TVarType elementType) {
    // Bounds come as low/high pairs. Example: {1,3, 0,1} gives two dimensions with counts 3 and 2,
    // which is 6 elements.
    if (bounds.empty() || bounds.size() % 2 != 0 || bounds.size() / 2 > VarArrayMaxDimensions ||
        !IsArrayElementType(elementType))
        VarArrayCreateError();
    auto data = std::make_unique<VarArrayData>();
    data->ElementType = elementType;
    for (size_t i = 0; i < bounds.size(); i += 2)
        data->Bounds.push_back({bounds[i], int64_t(bounds[i + 1]) - bounds[i] + 1});
    // The count is checked before any element is allocated.
    data->Elements.assign(CheckedElementCount(data->Bounds), DefaultElement(elementType));
    return A::AdoptArray(data.release());
}

Variant VarArrayOf(std::span<const Variant> values) {
    if (static_cast<int64_t>(values.size()) > VarArrayMaxElements) VarArrayCreateError();
    auto data = std::make_unique<VarArrayData>();
    // The result has a single dimension running from 0 to size − 1.
    data->Bounds.push_back({0, static_cast<int64_t>(values.size())});
    data->Elements.assign(values.begin(), values.end());
    return A::AdoptArray(data.release());
}

int VarArrayDimCount(const Variant& array) noexcept {
    // Unlike the other queries, a non-array gives 0 instead of raising.
    return array.IsArray() ? static_cast<int>(A::Array(array)->Bounds.size()) : 0;
}

int32_t VarArrayLowBound(const Variant& array, int dimension) {
    return BoundOf(array, dimension).LowBound;
}

int32_t VarArrayHighBound(const Variant& array, int dimension) {
    const TVarArrayBound& bound = BoundOf(array, dimension);
    // For an empty dimension, this gives a high bound of Low − 1.
    return static_cast<int32_t>(bound.LowBound + bound.ElementCount - 1);
}

void VarArrayRedim(Variant& array, int32_t highBound) {
    // The bounds are copied and checked before Unshare, so a rejected size leaves the array and
    // its sharing untouched.
    std::vector<TVarArrayBound> bounds = DataOf(array).Bounds;
    bounds.back().ElementCount = int64_t(highBound) - bounds.back().LowBound + 1;
    const size_t count = CheckedElementCount(bounds);
    VarArrayData& data = A::Unshare(array);
    data.Bounds = std::move(bounds);
    // Only the last dimension changes, and it has the largest stride, so existing elements keep
    // their offsets; growing appends default elements and shrinking drops elements from the end.
    data.Elements.resize(count, DefaultElement(data.ElementType));
}

Variant VarArrayGet(const Variant& array, std::span<const int32_t> indices) {
    const VarArrayData& data = DataOf(array);
    return data.Elements[ElementOffset(data, indices)];
}

void VarArrayPut(Variant& array, const Variant& value, std::span<const int32_t> indices) {
    const VarArrayData& shared = DataOf(array);
    // The index is checked against the shared body. The offset still holds after Unshare, because
    // the copy has the same bounds.
    const size_t offset = ElementOffset(shared, indices);
    // Converted before the body is touched, so a failed conversion changes nothing.
    Variant element = shared.ElementType == varVariant ? value : VarAsType(value, shared.ElementType);
    A::Unshare(array).Elements[offset] = std::move(element);
}

/*
 * Keeps values in two row-major arrays: scalar fields in FCells and blob fields in FBlobs. A cell
 * lives at row times that array's column count plus the field's slot. Fields are only added while
 * there are no rows, since adding one would change the stride of rows already stored.
 */
#include "platform/DataPacket.h"

#include "platform/Fields.h"
#include "platform/ObjectsNames.h"

void TDataTable::AddField(const TDataTableField& field) {
    if (FRowCount > 0)
        throw EDatabaseError(QStringLiteral("Fields cannot be added to a table that holds rows"));
    if (field.Name.isEmpty()) throw EDatabaseError(QStringLiteral("Field name missing"));
    if (IndexOfField(field.Name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(field.Name));
    if (!TField::DefaultFieldClass(field.DataType))
        throw EDatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(field.Name));
    FFields.push_back(field);
    // For example, fields of kinds i4, bin.hex and string get slots 0, 0 and 1, giving 2 scalar
    // columns and 1 blob column.
    FSlots.push_back(IsBlobFieldType(field.DataType) ? int(FBlobCount++) : int(FScalarCount++));
}

int TDataTable::IndexOfField(QStringView name) const {
    for (size_t i = 0; i < FFields.size(); ++i)
        if (SameName(FFields[i].Name, name)) return int(i);
    return -1;
}

int TDataTable::AppendRow() {
    FCells.insert(FCells.end(), FScalarCount, Null());
    // Both arrays grow by one row together; new blobs are null byte arrays, which Blob reports as
    // Null.
    FBlobs.resize(FBlobs.size() + FBlobCount);
    return FRowCount++;
}

void TDataTable::RemoveLastRow() {
    if (FRowCount == 0) return;
    --FRowCount;
    // Shrinking to the new row count times each stride drops exactly the last row's cells.
    FCells.resize(size_t(FRowCount) * FScalarCount);
    FBlobs.resize(size_t(FRowCount) * FBlobCount);
}

void TDataTable::ClearRows() {
    FRowCount = 0;
    FCells.clear();
    FBlobs.clear();
}

// The XML data-packet reader behind client datasets: a packet is refused with EDatabaseError or
// read whole; every record of what was read can be walked, in stored and in sorted order, and
// every field gives a value and a display text without raising.
// Seeds: platform/*.xml
#include "FuzzSupport.h"

#include "platform/ClientDataSet.h"
#include "platform/Fields.h"

namespace {

void WalkAll(TClientDataSet& dataSet) {
    int records = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        for (TField* field : dataSet.Fields()->List()) {
            (void)field->Value();
            (void)field->DisplayText();
        }
        ++records;
    }
    FuzzCheck(records == dataSet.RecordCount(), "the walk meets every record once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    try {
        dataSet->LoadFromPacket(FuzzBytes(data, size));
    } catch (const EDatabaseError&) {
        FuzzCheck(!dataSet->Active(), "a refused packet leaves the dataset closed");
        return 0;
    }
    FuzzCheck(dataSet->Table().RowCount() == dataSet->RecordCount(), "every row read is shown");
    WalkAll(*dataSet);
    // Sorted by the first field that can order records and that an index list can name (the
    // list splits at ";" and trims its names).
    for (TField* field : dataSet->Fields()->List())
        if (!field->IsBlob() && !field->FieldName().contains(u';') &&
            field->FieldName() == field->FieldName().trimmed()) {
            dataSet->SetIndexFieldNames(field->FieldName());
            WalkAll(*dataSet);
            break;
        }
    return 0;
}

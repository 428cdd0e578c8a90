/*
 * Adapts a report object to the collection streaming hooks, so a collection kept in its property
 * data is read and written as XML. `qorDefineCollection` gives the filer a reader and a writer
 * callback, and each one wraps the owner in a `TqorObjectCollectionOwner` for that one call.
 * `ItemToXML` always writes with a new serializer owned by the object's report. `XMLToItem` uses
 * the report's active serializer while the report has one; otherwise it reads with a new
 * serializer, resolves references and copies its errors to the report.
 */
#include "report/qorClass.h"

#include "platform/PropertyStream.h"
#include "report/qorClass_collections.h"

bool TqorObjectCollectionOwner::IsWriting() const {
    return FOwner.IsWriting();
}

QString TqorObjectCollectionOwner::ItemToXML(TCollectionItem* item) {
    TqorXMLSerializer serializer;
    serializer.SetOwner(FOwner.Report());
    return serializer.ObjToXML(item);
}

void TqorObjectCollectionOwner::XMLToItem(TCollectionItem* item, const QString& text) {
    TqorComponent* report = FOwner.Report();
    // While a template is being read, the item goes through that read's serializer, and its
    // references are resolved later together with the rest of the template.
    if (TqorXMLSerializer* active = report ? report->ActiveSerializer() : nullptr) {
        active->XMLToObj(text, item);
        return;
    }
    TqorXMLSerializer serializer;
    serializer.SetOwner(report);
    serializer.XMLToObj(text, item);
    // A read on its own has to resolve its own references, and then its errors are copied to the
    // report's list. This happens only when the owner's report is a `TqorReport`.
    serializer.FixupReferences();
    if (auto* owner = ObjectAs<TqorReport>(report))
        for (int i = 0; i < serializer.Errors()->Count(); ++i)
            owner->Errors()->Add(serializer.Errors()->Strings(i));
}

void qorDefineCollection(TFiler* filer, const QString& name, TCollection* collection, TqorComponent& owner) {
    filer->DefineProperty(
        name,
        [&owner, collection](TReader& reader) {
            TqorObjectCollectionOwner adapter(owner);
            qorReadCollection(collection, reader, adapter);
        },
        [&owner, collection](TWriter& writer) {
            TqorObjectCollectionOwner adapter(owner);
            qorWriteCollection(collection, writer, adapter);
        },
        true);
}

#pragma once
// Collections that a report object keeps in its property data (the report's datasets, variables
// and styles, the chart object's series bindings). Part of the report object model; include
// report/qorClass.h first.
//
//     void TqorChartView::DefineProperties(TFiler* filer) {
//         inherited::DefineProperties(filer);
//         qorDefineCollection(filer, QStringLiteral("SeriesData"), FSeriesData.get(), *this);
//     }
//
// While the object is written as XML each item travels as the serializer's attribute text;
// while its template is read the items go through the report's serializer, so their references
// to other objects resolve with the template's. Outside a template read, references resolve
// against the object's report and what fails goes to the report's error list.
#include "foundation/qorUtils.h"

#include <QString>

class TCollection;
class TFiler;
class TqorComponent;

class TqorObjectCollectionOwner : public TqorCollectionOwner {
public:
    // `owner`: the object that keeps the collection.
    explicit TqorObjectCollectionOwner(TqorComponent& owner) : FOwner(owner) {}
    bool IsWriting() const override;
    QString ItemToXML(TCollectionItem* item) override;
    void XMLToItem(TCollectionItem* item, const QString& text) override;

private:
    TqorComponent& FOwner;
};

// Declares `collection` as the property `name` of `owner`'s property data, always written.
void qorDefineCollection(TFiler* filer, const QString& name, TCollection* collection, TqorComponent& owner);

#pragma once
// Styles: named combinations of fill colour, font and frame that text objects refer to by name.
// Part of report/qorClass.h; include that.
//
// - `TqorStyleItem`: one style; its name is unique within its set (case ignored).
// - `TqorStyles`: a named set of styles. A report owns one and stores it in its template;
//   `Apply` gives every text object of the report its style's look again.
// - `TqorStyleSheet`: a list of sets to choose among (the style editors use it).
//
// Sets and sheets load from and save to style files (qs3): XML with the root "style" (one set,
// one "item" per style carrying its attributes) or "stylesheet" (one "style" per set).
//
//     TqorStyles styles(report);
//     TqorStyleItem* title = styles.Add();
//     title->SetName("Title");
//     title->Font()->SetSize(14);
//     styles.SaveToFile("styles.qs3");

#include "report/qorClass_frame.h"

#include "platform/Collection.h"

class TqorXMLItem;
class TqorStyles;

class TqorStyleItem : public TPublished<TqorStyleItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorStyleItem(TCollection* collection = nullptr);
    ~TqorStyleItem() override;

    // From another style: name (not checked), colour, font and frame.
    void Assign(TPersistent* source) override;
    // "Style" followed by the smallest number from 1 that no style of the set uses.
    void CreateUniqueName();

    const QString& Name() const { return FName; }
    // Raises the text of "clDupName" when another style of the set has the name (case
    // ignored); the old name stays then.
    void SetName(const QString& value);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    TqorFont* Font() const { return FFont.get(); }
    void SetFont(TqorFont* value) { FFont->Assign(value); }
    TqorFrame* Frame() const { return FFrame.get(); }
    void SetFrame(TqorFrame* value) { FFrame->Assign(value); }

    QString GetDisplayName() override { return FName; }

private:
    TqorStyles* Styles() const;

    QString FName;
    TAlphaColor FColor = 0;
    TObjectPtr<TqorFont> FFont;
    TObjectPtr<TqorFrame> FFrame;
};

class TqorStyles : public TPublished<TqorStyles, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    // `report`: the report whose text objects use the set; nullptr for a set of a style sheet.
    explicit TqorStyles(TqorComponent* report = nullptr);
    ~TqorStyles() override;

    // A new style with an empty name.
    TqorStyleItem* Add();
    // The first style of that name, case ignored; nullptr for none.
    TqorStyleItem* Find(const QString& name) const;
    TqorStyleItem* Items(int index) const;
    // Empties `list` and adds the style names in order.
    void GetList(TStrings* list) const;
    // Gives every text object of the report the look of its style again; an object whose
    // style the set lacks loses its style name and keeps its look. Nothing without a report.
    void Apply();

    // The set as an XML item named "style" with one "item" child per style, and back. Loading
    // empties the set first, takes every "item" child (other children are ignored), drops the
    // errors of single values, and applies the set.
    void SaveToXMLItem(TqorXMLItem* item) const;
    void LoadFromXMLItem(TqorXMLItem* item, bool oldXMLFormat = false);
    // Style files. A file whose root is not "style" loads as an empty set; a file that is no
    // XML raises "Invalid file format" after the set was emptied.
    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    TqorComponent* Report() const { return FReport; }

private:
    QString FName;
    TqorComponent* FReport;
};

class TqorStyleSheet : public TPublished<TqorStyleSheet, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    TqorStyleSheet();
    ~TqorStyleSheet() override;

    void Clear();
    // Frees the set at `index`; EListError outside the list.
    void Delete(int index);
    // A new set without a report, appended.
    TqorStyles* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError outside 0 .. Count - 1.
    TqorStyles* Items(int index) const;
    // The first set of that name, case ignored; nullptr or -1 for none.
    TqorStyles* Find(const QString& name) const;
    int IndexOf(const QString& name) const;
    // Empties `list` and adds the set names in order.
    void GetList(TStrings* list) const;

    // Style-sheet files: the root "stylesheet" with one "style" child per set. Loading clears
    // the sheet first; another root loads nothing; children other than "style" are ignored.
    void SaveToStream(TStream& stream) const;
    void LoadFromStream(TStream& stream);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

private:
    std::vector<TObjectPtr<TqorStyles>> FItems;
};

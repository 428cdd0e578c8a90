#pragma once
// The designer's object clipboard: the selected report objects go to the system clipboard as
// text and come back into the current page. The text is self-describing: the header
// "#QO3 clipboard#" with a line feed and a carriage return, then, with nothing between them,
// one element per object:
//
//     <TqorMemoView Name="Memo1" Left="0" Top="0" Width="94.5" ... Text="Hello"/>
//
// `Name` comes first (the copied attributes are those of an unnamed copy), positions start the
// copied group at 0, 0 (`Left` from the object's own Left, `Top` from its position on the
// page), and a picture object carries its index in the designer's picture cache instead of its
// bitmap. Copying a band without any of its children selected copies the band's children too.
//
// The clipboard is outside input: pasting creates only registered report-object classes that
// may stand below a page (never reports or pages), drops objects the current page cannot hold
// and single-instance bands the page already has, and stops at the first element it cannot
// read, keeping what it pasted before.
//
//     TqorClipboard clipboard(designer);
//     clipboard.SetPictureCache(&cache);
//     clipboard.Copy();
//     if (clipboard.PasteAvailable()) clipboard.Paste();   // designer->SelectedObjects(): the new ones
#include "designer/qorDesgnCtrls_pictures.h"

#include <QString>

class TqorComponent;
class TqorCustomDesigner;
class TqorPictureCache;
class TqorUniqueNames;

// The first characters of the clipboard text.
inline constexpr char16_t qorClipboardHeader[] = u"#QO3 clipboard#";

class TqorClipboard {
public:
    explicit TqorClipboard(TqorCustomDesigner* designer);
    TqorClipboard(const TqorClipboard&) = delete;
    TqorClipboard& operator=(const TqorClipboard&) = delete;

    // The designer's selection onto the clipboard, replacing what it held.
    void Copy();
    // The clipboard's objects into the designer's current page. Afterwards the designer's
    // SelectedObjects hold the pasted objects that went directly onto the page, or the page
    // itself when there are none; every pasted object is appended to its Objects.
    void Paste();
    // True when the clipboard holds designer objects (its text starts with the header).
    bool PasteAvailable() const;

    // The cache that keeps the pictures of copied picture objects; not owned.
    TqorPictureCache* PictureCache() const { return FPictureCache; }
    void SetPictureCache(TqorPictureCache* value) { FPictureCache = value; }

private:
    QString ObjectElement(TqorComponent* object, long double minLeft, long double minTop);
    bool MayStandOnPage(TqorComponent* object) const;
    bool IsSecondSingleBand(TqorComponent* object) const;
    // Onto the last pasted band it lies on, else onto the page.
    void Place(TqorComponent* object, const QList<TqorComponent*>& pastedBands);
    void GiveName(TqorComponent* object, const QString& wantedName, TqorUniqueNames& names);

    TqorCustomDesigner* FDesigner;
    TqorPictureCache* FPictureCache = nullptr;
    TqorPictureIndexes FPictures;
};

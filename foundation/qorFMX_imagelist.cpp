/*
 * Implements the plain image list, the hint and font-list helpers, the search for an object's
 * form, and the registration of the font and controls.
 */
#include "foundation/qorFMX.h"
#include "foundation/qorFMX_controls.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/Formatting.h"
#include "platform/Forms.h"
#include "platform/Strings.h"

#include <QFontDatabase>

void TImageList::DeclareClass(TDeclare& c) {
    c.Name("TImageList");
    c.Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
    c.Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
}

TImageList::TImageList(TComponent* owner) : TPublished(owner) {}

// The mask colour is ignored. Any pointer, including a repeated one, is appended, and its new
// index is returned.
int TImageList::AddMasked(TBitmap* bitmap, TAlphaColor) {
    FImages.append(bitmap);
    return Count() - 1;
}

TBitmap* TImageList::Get(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(Format(QStringLiteral("List index out of bounds (%d)"), {index}));
    return FImages[index];
}

// Draws nothing: callers must paint images from Get themselves.
void TImageList::Draw(TCanvas*, float, float, int) const {}

QString GetLongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    // Only the first bar splits: "a|b|c" gives "b|c".
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void FillFontsList(TStrings* list) {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) families.append(family);
    families.append(MappedFontFamilies());
    // Sorting first lets removeDuplicates drop exact repeats of installed and mapped names alike.
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    for (const QString& family : families)
        if (list->IndexOf(family) < 0) list->Add(family);
}

void FillFontSizesList(TStrings* list) {
    for (const int size : QFontDatabase::standardSizes())
        list->Add(QString::number(size));
}

TCommonCustomForm* GetCompomemtForm(TFmxObject* object) {
    // The walk starts at the object itself, so a form passed in returns itself.
    for (TFmxObject* p = object; p; p = p->Parent())
        if (auto* form = ObjectAs<TCommonCustomForm>(p)) return form;
    return nullptr;
}

void qorFMXInitialize() {
    RegisterClasses({TqorFont::StaticClass(), TToolButton::StaticClass(), TqorTreeViewItem::StaticClass(),
                     TqorTreeView::StaticClass()});
}

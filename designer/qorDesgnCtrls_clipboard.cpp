// Report objects through the system clipboard as text.
#include "designer/qorDesgnCtrls_clipboard.h"

#include "designer/qorDesgnClasses.h"
#include "engine/qorPictureCache.h"
#include "foundation/qorXML.h"
#include "foundation/qorXMLSerializer.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"
#include "report/qorQuietInserts.h"
#include "report/qorUniqueNames.h"

#include <QSet>
#include <limits>

namespace {

// While it lives, `source` hands its cache index, not its bitmap, to whatever copies it.
class TIndexInsteadOfPicture {
public:
    // A null source makes the constructor and destructor do nothing. Otherwise the picture's
    // stored flags are switched for as long as the guard lives, and set back when it leaves scope,
    // even if Assign throws.
    explicit TIndexInsteadOfPicture(TqorPictureView* source) : FSource(source) {
        if (!FSource) return;
        FSource->SetIsPictureStored(false);
        FSource->SetIsImageIndexStored(true);
    }
    ~TIndexInsteadOfPicture() {
        if (!FSource) return;
        FSource->SetIsPictureStored(true);
        FSource->SetIsImageIndexStored(false);
    }
    // Copying is deleted because two guards on one picture would both set the flags back.
    TIndexInsteadOfPicture(const TIndexInsteadOfPicture&) = delete;
    TIndexInsteadOfPicture& operator=(const TIndexInsteadOfPicture&) = delete;

private:
    TqorPictureView* FSource;
};

// The clipboard text after the header's line: the elements.
QString Elements(const QString& text) {
    // Takes whichever line break comes first, '\n' or '\r', and then skips the whole run of them,
    // blank lines included. For example, "#QO3 clipboard#\n\r<A/>" has its break at 15, skips to
    // 17 and returns "<A/>". Text with no break gives an empty string.
    qsizetype at = text.indexOf(u'\n');
    const qsizetype cr = text.indexOf(u'\r');
    if (at < 0 || (cr >= 0 && cr < at)) at = cr;
    if (at < 0) return QString();
    while (at < text.size() && (text[at] == u'\n' || text[at] == u'\r'))
        ++at;
    return text.mid(at);
}

} // namespace

TqorClipboard::TqorClipboard(TqorCustomDesigner* designer) : FDesigner(designer) {}

QString TqorClipboard::ObjectElement(TqorComponent* object, long double minLeft, long double minTop) {
    // The copy lies on the page for the report's sake but belongs to nobody: an object the
    // report owned would be announced to every other one as it came and went.
    TObjectPtr<TqorComponent> copy(static_cast<TqorComponent*>(object->ClassType()->Create(nullptr)));
    copy->SetParent(FDesigner->Page());
    auto* picture = ObjectAs<TqorPictureView>(object);
    if (picture) {
        // Runs before Assign, so the index that gets copied already names the picture's current
        // bitmap in the cache.
        FPictures.Store(FPictureCache, picture);
        {
            TIndexInsteadOfPicture asIndex(picture);
            copy->Assign(object);
        }
        // Marks the copy itself, so the element written below carries ImageIndex once the source's
        // flags are back.
        static_cast<TqorPictureView*>(copy.get())->SetIsImageIndexStored(true);
    } else {
        copy->Assign(object);
    }
    // Left stays relative to the object's parent, while Top comes from its position on the page.
    // For example, with minTop 100, objects at AbsTop 100 and 140 get Top 0 and 40.
    copy->SetLeft(copy->Left() - minLeft);
    copy->SetTop(object->AbsTop() - minTop);

    TqorXMLSerializer serializer;
    serializer.SetOwner(copy->Report());
    // Name is taken from the original object because the copy has none.
    return u'<' + copy->ClassName() + QStringLiteral(" Name=\"") + qorStrToXML(object->Name()) + u'"' +
           serializer.ObjToXML(copy.get()) + QStringLiteral("/>");
}

void TqorClipboard::Copy() {
    // Without a page the clipboard is left as it was.
    if (!FDesigner->Page()) return;
    const QList<TqorComponent*>& selection = FDesigner->SelectedObjects();
    const QSet<TqorComponent*> selected(selection.begin(), selection.end());
    // From the first object on, so a group far out on the page also starts at 0, 0.
    long double minLeft = std::numeric_limits<long double>::infinity();
    long double minTop = std::numeric_limits<long double>::infinity();
    for (TqorComponent* object : selection) {
        if (object->AbsLeft() < minLeft) minLeft = object->AbsLeft();
        if (object->AbsTop() < minTop) minTop = object->AbsTop();
    }

    QString text = QString::fromUtf16(qorClipboardHeader) + QStringLiteral("\n\r");
    // The walk creates temporary objects on the page, which changes its object lists.
    const QList<TqorComponent*> all = FDesigner->Page()->AllObjects();
    // Elements follow the page's AllObjects order, not the order of selection.
    for (TqorComponent* object : all) {
        if (!selected.contains(object)) continue;
        text += ObjectElement(object, minLeft, minTop);
        // A selected band with none of its direct children selected brings all of them. If any
        // child is selected, only the selected ones come, through this walk.
        if (!ObjectAs<TqorBand>(object)) continue;
        const QList<TqorComponent*> children = object->Objects();
        const bool childSelected = std::any_of(children.begin(), children.end(),
                                               [&](TqorComponent* c) { return selected.contains(c); });
        if (!childSelected)
            for (TqorComponent* child : children)
                text += ObjectElement(child, minLeft, minTop);
    }
    SetClipboardText(text);
}

bool TqorClipboard::PasteAvailable() const {
    try {
        // Any exception while reading the clipboard counts as nothing to paste.
        return ClipboardText().startsWith(QStringView(qorClipboardHeader));
    } catch (...) {
        return false;
    }
}

// For each single-instance band class the object inherits from, reports whether the page's direct
// objects already hold another one of it.
bool TqorClipboard::IsSecondSingleBand(TqorComponent* object) const {
    for (const TClass* single :
         {TqorReportTitle::StaticClass(), TqorReportSummary::StaticClass(), TqorPageHeader::StaticClass(),
          TqorPageFooter::StaticClass(), TqorColumnHeader::StaticClass(), TqorColumnFooter::StaticClass()}) {
        if (!object->InheritsFrom(single)) continue;
        for (TqorComponent* child : FDesigner->Page()->Objects())
            if (child != object && child->InheritsFrom(single)) return true;
    }
    return false;
}

// Rules in order: a dialog control never goes onto a report page, and a dialog page takes only
// dialog objects. DMP objects need a DMP page, which otherwise takes only bands. A data page takes
// only lines, memos, shapes and dialog components. For example, a TqorDMPMemoView onto a
// TqorReportPage fails the third test.
bool TqorClipboard::MayStandOnPage(TqorComponent* object) const {
    const TqorPage* page = FDesigner->Page();
    const bool dialogObject = IsAnyOf<TqorDialogComponent, TqorDialogControl>(object);
    const bool dmpObject = IsAnyOf<TqorDMPMemoView, TqorDMPLineView, TqorDMPCommand>(object);
    if (ObjectAs<TqorDialogControl>(object) && IsAnyOf<TqorReportPage>(page)) return false;
    if (!dialogObject && IsAnyOf<TqorDialogPage>(page)) return false;
    if (dmpObject && !IsAnyOf<TqorDMPPage>(page)) return false;
    if (!dmpObject && !ObjectAs<TqorBand>(object) && IsAnyOf<TqorDMPPage>(page)) return false;
    if (!IsAnyOf<TqorCustomLineView, TqorCustomMemoView, TqorShapeView, TqorDialogComponent>(object) &&
        IsAnyOf<TqorDataPage>(page))
        return false;
    return true;
}

void TqorClipboard::Place(TqorComponent* object, const QList<TqorComponent*>& pastedBands) {
    TqorPage* page = FDesigner->Page();
    if (!ObjectAs<TqorBand>(object)) {
        // Searches from the last pasted band back. A band whose span [Top, Top+Height) holds the
        // object's Top becomes its parent. For example, a band at 40 with height 30 takes an
        // object at 55 and makes its Top 15, but sends one at 70 to the page. Bands always go to
        // the page.
        for (auto it = pastedBands.rbegin(); it != pastedBands.rend(); ++it) {
            TqorComponent* band = *it;
            if (band->Top() <= object->Top() && object->Top() < band->Top() + band->Height()) {
                object->SetParent(band);
                object->SetTop(object->Top() - band->Top());
                return;
            }
        }
    }
    object->SetParent(page);
}

void TqorClipboard::GiveName(TqorComponent* object, const QString& wantedName, TqorUniqueNames& names) {
    // A name already taken, whether in the report or earlier in this paste, gets a generated one
    // instead. For example, Memo1 pasted twice keeps its name once at most.
    if (!wantedName.isEmpty() && !names.Contains(wantedName)) {
        if (object->Name() != wantedName) object->SetName(wantedName);
        names.Add(wantedName);
    } else {
        object->CreateUniqueName(names);
    }
}

void TqorClipboard::Paste() {
    QList<TqorComponent*>& selected = FDesigner->SelectedObjects();
    // Cleared first, so with no page the selection stays empty, since the return comes before the
    // page fallback at the end.
    selected.clear();
    TqorPage* page = FDesigner->Page();
    if (!page) return;
    const QString text = ClipboardText();
    if (text.startsWith(QStringView(qorClipboardHeader))) {
        // Only the elements after the header line are parsed, as UTF-8.
        TBytesStream stream(Elements(text).toUtf8());
        TqorXMLReader reader(&stream);
        QList<TqorComponent*> pastedBands;
        // The report's names once for the whole paste, not once per object, and the new
        // objects not announced one by one to every object the report holds.
        TqorUniqueNames names(FDesigner->Report);
        const TqorQuietInserts quiet(FDesigner->Report);
        // Any fault ends the paste; what was pasted before it stays, selected as usual.
        try {
            while (reader.Position() < reader.Size()) {
                TqorXMLItem item;
                reader.ReadRootItem(&item);
                TqorXMLSerializer serializer;
                TObjectPtr<TqorComponent> object(static_cast<TqorComponent*>(
                    serializer.ReadComponentStr(FDesigner->Report, item.Name() + u' ' + item.Text())));
                // An element that yields no object ends the paste like a fault.
                if (!object) break;
                // A rejected object is never released, so it is freed at the end of the iteration.
                if (IsSecondSingleBand(object.get()) || !MayStandOnPage(object.get())) continue;
                if (auto* picture = ObjectAs<TqorPictureView>(object.get()))
                    FPictures.Restore(FPictureCache, picture);
                Place(object.get(), pastedBands);
                GiveName(object.get(), item.Prop(QStringLiteral("Name")), names);
                object->SetGroupIndex(0);
                // Placed and named: the report owns it from here.
                TqorComponent* placed = object.release();
                // Bands are remembered so that later elements can land on them; a child only finds
                // a band pasted before it.
                if (ObjectAs<TqorBand>(placed)) pastedBands.append(placed);
                FDesigner->Objects().append(placed);
                // Objects that went into a band stay unselected.
                if (placed->Parent() == page) selected.append(placed);
                placed->OnPaste();
            }
        } catch (const Exception&) {
        }
    }
    // Also reached when everything was rejected.
    if (selected.isEmpty()) selected.append(page);
}

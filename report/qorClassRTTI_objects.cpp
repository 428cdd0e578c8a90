// The report classes binding: fonts, report objects, views, text, lines, pictures, bands and
// pages.
#include "report/qorClass.h"
#include "report/qorClassRTTI_parts.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"
#include "script/vuk_iclassesrtti_binder.h"

// Looks up the list for this owner and kind, creating it on the first read, then empties it and
// refills it from the owner's current objects. Reading Objects twice on one component returns the
// same TList both times, so a list a script kept from the first read shows the second read's
// contents. Objects and AllObjects on the same component are two separate lists.
TList* TqorScriptLists::Fill(TqorComponent& owner, bool allObjects) {
    // operator[] inserts an empty pointer for a key it has not seen, which is why the next line
    // builds the list only once per owner and kind.
    TObjectPtr<TList>& list = FLists[{&owner, allObjects}];
    if (!list) list.reset(Construct<TList>());
    // Clearing first keeps the list from piling up items across reads; without it every read would
    // append the objects again.
    list->Clear();
    for (TqorComponent* c : allObjects ? owner.AllObjects() : owner.Objects())
        list->Add(reinterpret_cast<void*>(static_cast<intptr_t>(HandleOf(c))));
    return list.get();
}

namespace {

// Clearing or reloading the report, or an object that holds others, frees objects that a
// running engine or script may be using.
void CheckMayRebuild(TqorComponent& c) {
    // The report itself, or any component holding at least one object, can free objects in use. A
    // leaf such as an empty band skips the check and clears without raising.
    TqorComponent* report = c.Report();
    // When the report lookup yields nil, qorCheckReportIdle returns at once and nothing is raised.
    if (report == &c || !c.Objects().isEmpty()) qorCheckReportIdle(ObjectAs<TqorReport>(report));
}

// Binds TqorComponent under the ancestor name "TComponent". The captured `lists` pointer is used
// on every Objects or AllObjects read, so the module instance that owns it must outlive the
// script's use of these properties.
void BindComponent(TvukScript* script, TqorScriptLists* lists) {
    using T = TqorComponent;
    TvukClassBinder<T>(script, QStringLiteral("TComponent"))
        .Method("procedure Clear",
                [](T& self, TvukArgs&) {
                    // Checked before Clear because Clear frees the children that a running engine
                    // or script may still hold.
                    CheckMayRebuild(self);
                    self.Clear();
                })
        .Method("function FindObject(s: String): TqorComponent",
                [](T& self, TvukArgs& a) { return self.FindObject(a.Str(0)); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](T& self, TvukArgs& a) {
                    // Checked before loading, since loading replaces the component's objects in
                    // the same way Clear does.
                    CheckMayRebuild(self);
                    self.LoadFromStream(a.Ref<TStream>(0));
                })
        .Method("procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)",
                [](T& self, TvukArgs& a) { self.SaveToStream(a.Ref<TStream>(0), a.Bool(1), false, false); })
        .Method("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)",
                [](T& self, TvukArgs& a) { self.SetBounds(a.Float(0), a.Float(1), a.Float(2), a.Float(3)); })
        .Property("Objects", "TList", [lists](T& self) { return lists->Fill(self, false); })
        .Property("AllObjects", "TList", [lists](T& self) { return lists->Fill(self, true); })
        .Property(
            "Parent", "TqorComponent", [](T& self) { return self.Parent(); },
            [](T& self, const Variant& value) {
                // The variant is resolved to an object of the TqorComponent class before it
                // becomes the new parent.
                self.SetParent(static_cast<T*>(vukObjectOf(value, T::StaticClass())));
            })
        // Nil for an object that lies on no page.
        .Property("Page", "TqorPage", [](T& self) { return ObjectAs<TqorPage>(self.Page()); })
        .Property("AbsLeft", "Extended", [](T& self) { return double(self.AbsLeft()); })
        .Property("AbsTop", "Extended", [](T& self) { return double(self.AbsTop()); });
}

// Each binder names its script ancestor as a string. The ancestors named here
// (TqorReportComponent, TqorView, TqorStretcheable, TqorCustomMemoView, TqorCustomLineView) are
// bound earlier in this function.
void BindViews(TvukScript* script) {
    const QString persistent = QStringLiteral("TPersistent");
    const QString reportComponent = QStringLiteral("TqorReportComponent");
    TvukClassBinder<TqorReportComponent>(script, QStringLiteral("TqorComponent"));
    TvukClassBinder<TqorDialogComponent>(script, reportComponent);
    TvukClassBinder<TqorDialogControl>(script, reportComponent)
        .Method("procedure SetFocus", [](TqorDialogControl& self, TvukArgs&) {
            // A dialog object whose control is nil ignores SetFocus instead of raising.
            if (TControl* control = self.Control()) control->SetFocus();
        });
    TvukClassBinder<TqorFrameLine>(script, persistent);
    TvukClassBinder<TqorFrame>(script, persistent);
    TvukClassBinder<TqorView>(script, reportComponent)
        .Property(
            "TagStr", "String", [](TqorView& self) { return self.TagStr(); },
            [](TqorView& self, const Variant& value) { self.SetTagStr(value.AsString()); });
    const QString view = QStringLiteral("TqorView");
    TvukClassBinder<TqorShapeView>(script, view);
    // CalcHeight is exposed as a method; the band and view binders above add no height of their
    // own.
    TvukClassBinder<TqorStretcheable>(script, view)
        .Method("function CalcHeight: Extended",
                [](TqorStretcheable& self, TvukArgs&) { return double(self.CalcHeight()); });
    TvukClassBinder<TqorHighlight>(script, persistent);
    TvukClassBinder<TqorFormat>(script, persistent);

    using M = TqorCustomMemoView;
    TvukClassBinder<M>(script, QStringLiteral("TqorStretcheable"))
        .Method("function CalcWidth: Extended", [](M& self, TvukArgs&) { return double(self.CalcWidth()); })
        .Property(
            "Text", "String", [](M& self) { return self.Text(); },
            [](M& self, const Variant& value) { self.SetText(value.AsString()); })
        // The memo keeps its own list: a list assigned is copied into it.
        .Property(
            "Lines", "TWideStrings", [](M& self) { return self.Lines(); },
            [](M& self, const Variant& value) {
                // Assign copies the items, so later changes to the script's list do not reach the
                // memo.
                self.Lines()->Assign(static_cast<TStrings*>(vukObjectOf(value, TStrings::StaticClass())));
            })
        .Property("Value", "Variant", [](M& self) { return self.Value(); });
    const QString memo = QStringLiteral("TqorCustomMemoView");
    TvukClassBinder<TqorMemoView>(script, memo);
    TvukClassBinder<TqorSysMemoView>(script, memo);
    TvukClassBinder<TqorDMPMemoView>(script, memo);
    TvukClassBinder<TqorCustomLineView>(script, QStringLiteral("TqorStretcheable"));
    const QString line = QStringLiteral("TqorCustomLineView");
    TvukClassBinder<TqorLineView>(script, line);
    TvukClassBinder<TqorDMPLineView>(script, line);
    TvukClassBinder<TqorDMPCommand>(script, view);
    TvukClassBinder<TqorPictureView>(script, view)
        .Method("procedure LoadFromFile(filename: String)",
                [](TqorPictureView& self, TvukArgs& a) { self.LoadFromFile(a.Str(0)); });
    TvukClassBinder<TqorSubreport>(script, view);
}

void BindBands(TvukScript* script) {
    TvukClassBinder<TqorBand>(script, QStringLiteral("TqorReportComponent"))
        .Property("Overflow", "Boolean", [](TqorBand& self) { return self.Overflow; });
    const QString band = QStringLiteral("TqorBand");
    TvukClassBinder<TqorDataBand>(script, band);
    TvukClassBinder<TqorHeader>(script, band);
    TvukClassBinder<TqorFooter>(script, band);
    const QString dataBand = QStringLiteral("TqorDataBand");
    TvukClassBinder<TqorMasterData>(script, dataBand);
    TvukClassBinder<TqorDetailData>(script, dataBand);
    TvukClassBinder<TqorSubdetailData>(script, dataBand);
    TvukClassBinder<TqorDataBand4>(script, dataBand);
    TvukClassBinder<TqorDataBand5>(script, dataBand);
    TvukClassBinder<TqorDataBand6>(script, dataBand);
    TvukClassBinder<TqorPageHeader>(script, band);
    TvukClassBinder<TqorPageFooter>(script, band);
    TvukClassBinder<TqorColumnHeader>(script, band);
    TvukClassBinder<TqorColumnFooter>(script, band);
    TvukClassBinder<TqorGroupHeader>(script, band);
    TvukClassBinder<TqorGroupFooter>(script, band);
    TvukClassBinder<TqorReportTitle>(script, band);
    TvukClassBinder<TqorReportSummary>(script, band);
    TvukClassBinder<TqorChild>(script, band);
    TvukClassBinder<TqorOverlay>(script, band);
}

void BindPages(TvukScript* script) {
    TvukClassBinder<TqorPage>(script, QStringLiteral("TqorComponent"));
    const QString page = QStringLiteral("TqorPage");
    TvukClassBinder<TqorReportPage>(script, page);
    using D = TqorDialogPage;
    TvukClassBinder<D>(script, page)
        .Method("function ShowModal: Integer", [](D& self, TvukArgs&) { return int(self.ShowModal()); })
        .Property(
            "ModalResult", "Integer", [](D& self) { return int(self.ModalResult()); },
            [](D& self, const Variant& value) { self.SetModalResult(TModalResult(value.AsInteger())); });
    // The dot-matrix page descends from TqorReportPage, not directly from TqorPage, so it inherits
    // the report page's members in the script.
    TvukClassBinder<TqorDMPPage>(script, QStringLiteral("TqorReportPage"));
    TvukClassBinder<TqorDataPage>(script, page);
}

} // namespace

// Binds in ancestry order: the font first, then TqorComponent, then the views, bands and pages,
// whose binders name TqorComponent or its descendants as ancestors.
void qorBindObjects(TvukScript* script, TqorScriptLists* lists) {
    TvukClassBinder<TqorFont>(script, QStringLiteral("TPersistent"));
    BindComponent(script, lists);
    BindViews(script);
    BindBands(script);
    BindPages(script);
}

#pragma once
// The report object model. This part: `TqorComponent`, the base of every object of a
// template (report, pages, bands, views, dialog controls, datasets), and
// `TqorReportComponent`, the printable object.
//
// A report object lives in two trees: the platform's ownership (the report owns every object
// on it) and the report tree (`Parent` and `Objects`), which gives the layout. Geometry is in
// pixels at 96 per inch, `Left` and `Top` relative to the parent. The font follows the
// parent's while `ParentFont` is set.
#include "foundation/qorFMX.h"
#include "foundation/qorUtils.h"
#include "foundation/qorXMLSerializer.h"
#include "platform/Component.h"
#include "platform/ControlsTypes.h"
#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"

#include <QList>
#include <cstdint>
#include <mutex>

class TCanvas;
class TStream;
class TStrings;
class TqorDataSet;
class TqorUniqueNames;

enum TqorRestriction { rfDontModify, rfDontSize, rfDontMove, rfDontDelete, rfDontEdit };
using TqorRestrictions = TSet<TqorRestriction>;
template <>
const TTypeInfo* TypeInfoOf<TqorRestriction>();
template <>
const TTypeInfo* TypeInfoOf<TqorRestrictions>();

enum TqorComponentStyleFlag { csContainer, csPreviewVisible, csDefaultDiff };
using TqorComponentStyle = TSet<TqorComponentStyleFlag>;

// How a view places itself inside its parent (views publish it as `Align`).
enum TqorAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };
template <>
const TTypeInfo* TypeInfoOf<TqorAlign>();

// Script events stored in templates: the name of a procedure of the report's script.
using TqorNotifyEvent = QString;
using TqorPreviewClickEvent = QString;

using EDuplicateName = ExceptionClass<EComponentError, "EDuplicateName">;

// Held while an object tree is read with the report's thread-safe option, and while a dialog
// page is destroyed.
std::recursive_mutex& qorLoadLock();

// True when the two positions differ by more than 0.0001.
bool FloatDiff(long double a, long double b);
// Rounded to 8 decimal places, halves to the even neighbour (the platform's rounding).
long double Round8(long double x);
// The first eight flags of a shift state (ssShift to ssTouch) as bits 0 to 7: the form in which
// script event handlers receive it.
uint8_t ShiftToByte(TShiftState shift);

// The parts of prepared-object attributes: a blank, the name, "=", the quoted value.
void qorAppendDiff(QString& out, QStringView name, const QString& value);
// "1" or "0".
QString qorBoolDiff(bool value);
// A colour as the signed decimal number the serializer reads back (opaque black -16777216).
QString qorColorDiff(TAlphaColor value);

class TqorComponent : public TPublished<TqorComponent, TComponent>, public TqorSerializable {
public:
    static void DeclareClass(TDeclare& c);
    // With a report object as owner, the object goes onto that object (its parent) and belongs
    // to its report; any other owner simply owns it.
    explicit TqorComponent(TComponent* owner = nullptr);
    ~TqorComponent() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // The designer's constructor: the object is marked as designed before it is built, so its
    // restrictions hold from the start; then it takes the toolbar entry's `flags`.
    static TqorComponent* DesignCreate(const TClass* cls, TComponent* owner, uint16_t flags = 0);

    // ---- the report tree
    TqorComponent* Parent() const { return FParent; }
    virtual void SetParent(TqorComponent* parent);
    const QList<TqorComponent*>& Objects() const { return FObjects; }
    // All descendants, depth first in pre-order. The list is reused by the next call.
    const QList<TqorComponent*>& AllObjects();
    const QList<TqorComponent*>& ContainerObjects() { return GetContainerObjects(); }
    // The nearest page or report up the tree, the object itself included; nullptr for none.
    TqorComponent* Page();
    TqorComponent* Report();
    // The first object of AllObjects with that name, case ignored.
    TqorComponent* FindObject(const QString& name);
    // The dataset of that user name for this object's report: from the report's
    // EnabledDataSets when it does not use the process-wide list, else by qorFindDataSet
    // (which gives `dataSet` back when nothing matches).
    TqorDataSet* FindDataSet(TqorDataSet* dataSet, const QString& dsName);
    // Destroys the children that are not inherited, and clears the inherited ones.
    virtual void Clear();
    // Moves a direct child to `index` of Objects (clamped to the list).
    void MoveChild(TqorComponent* child, int index);

    // ---- geometry
    long double Left() const { return FLeft; }
    long double Top() const { return FTop; }
    long double Width() const { return FWidth; }
    long double Height() const { return FHeight; }
    virtual void SetLeft(long double value);
    virtual void SetTop(long double value);
    virtual void SetWidth(long double value);
    virtual void SetHeight(long double value);
    void SetBounds(long double left, long double top, long double width, long double height);
    long double AbsLeft() const;
    long double AbsTop() const;
    virtual void AlignChildren();

    // ---- font, visibility, restrictions
    TqorFont* Font() const { return FFont.get(); }
    virtual void SetFont(TqorFont* value);
    bool ParentFont() const { return FParentFont; }
    virtual void SetParentFont(bool value);
    // The stored condition of a published `Font`: a font that follows the parent's is not stored.
    bool IsFontStored() const { return !FParentFont; }
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    TqorRestrictions Restrictions() const { return FRestrictions; }
    void SetRestrictions(TqorRestrictions value) { FRestrictions = value; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }
    virtual QString GetDescription() const;

    // ---- state
    bool IsDesigning() const { return FIsDesigning; }
    void SetIsDesigning(bool value) { FIsDesigning = value; }
    bool IsLoading() const { return FIsLoading || HasState(csLoading); }
    bool IsPrinting() const { return FIsPrinting; }
    void SetIsPrinting(bool value) { FIsPrinting = value; }
    bool Ancestor() const { return FAncestor; }
    void SetAncestorFlag(bool value) { FAncestor = value; }
    TqorComponentStyle qoComponentStyle() const { return FComponentStyle; }
    void SetqoComponentStyle(TqorComponentStyle value) { FComponentStyle = value; }

    // ---- names
    void SetName(const QString& newName) override;
    const QString& BaseName() const { return FBaseName; }
    // Names the object BaseName followed by the smallest free number.
    void CreateUniqueName();
    // The same from the names of the report gathered once, for naming many objects in a row.
    void CreateUniqueName(TqorUniqueNames& names);

    // ---- prepared objects
    const QString& AliasName() const { return FAliasName; }
    void SetAliasName(const QString& value) { FAliasName = value; }
    TqorComponent* OriginalComponent() const { return FOriginalComponent; }
    void SetOriginalComponent(TqorComponent* value) { FOriginalComponent = value; }
    TqorComponent* OriginalBand() const { return FOriginalBand; }
    void SetOriginalBand(TqorComponent* value) { FOriginalBand = value; }
    const TqorRect& OriginalRect() const { return FOriginalRect; }
    void SetOriginalRect(const TqorRect& value) { FOriginalRect = value; }
    // The attributes in which the object differs from `component` (its template object).
    QString InternalDiff(TqorComponent* component);
    virtual QString Diff(TqorComponent* component);
    // All of the object's attributes, then its differences from `component` when given.
    QString AllDiff(TqorComponent* component);

    // ---- copies and streams
    // Copies the attributes of another report object (other sources are ignored).
    void Assign(TPersistent* source) override;
    // Copies the whole subtree of another report object.
    void AssignAll(TqorComponent* source, bool streaming = false);
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream, bool saveChildren = true, bool saveDefaultValues = false,
                              bool streaming = false);
    // A report kept in an application's component stream: the children in tree order, read
    // back with this object as their owner.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    TComponent* GetChildOwner() override { return this; }

    // ---- hooks
    // The flags of the designer's toolbar entry that created the object (shape kinds, line
    // variants); the base takes none.
    virtual void ApplyDesignFlags(uint16_t) {}
    virtual void AddSourceObjects() {}
    virtual void BeforeStartReport() {}
    virtual void OnNotify(TObject*) {}
    virtual void OnPaste() {}
    virtual bool ContainerAdd(TqorComponent*) { return false; }
    virtual bool ContainerMouseDown(TObject*, int, int) { return false; }
    virtual void ContainerMouseMove(TObject*, int, int) {}
    virtual void ContainerMouseUp(TObject*, int, int) {}

    // ---- TqorSerializable
    TComponent* SerialComponent() override { return this; }
    bool IsWriting() const override { return FIsWriting; }
    void SetIsWriting(bool value) override { FIsWriting = value; }
    void SetIsLoading(bool value) override { FIsLoading = value; }
    bool IsAncestor() const override;
    bool IsReportRoot() const override { return IsReportObject(); }
    TComponent* SerialReport() override { return Report(); }
    int SerialChildCount() const override { return static_cast<int>(FObjects.size()); }
    TComponent* SerialChild(int index) const override { return FObjects[index]; }
    bool AcceptsChildClass(const TClass* cls, bool direct) const override;
    TComponent* FindDescendant(const QString& name) override;
    void SetSerialGeometry(QChar key, long double value) override;

    // Where a report-object class may stand in a file: anywhere, only directly on a report
    // (pages), or nowhere below another object (reports).
    enum class TPlacement { Anywhere, OnReport, RootOnly };
    static void SetClassPlacement(const TClass* cls, TPlacement placement);
    static TPlacement ClassPlacement(const TClass* cls);

protected:
    // Kinds the base class must tell apart; the classes concerned answer True.
    virtual bool IsReportObject() const { return false; }
    virtual bool IsPageObject() const { return false; }
    // Children of a dialog page report their positions relative to the dialog.
    virtual bool IsDialogPageObject() const { return false; }
    // Views: their alignment inside the parent.
    virtual TqorAlign ViewAlign() const { return baNone; }
    // Differences: bands always record their top, text objects with automatic width never
    // record it, null bands always record their position.
    virtual bool DiffAlwaysWritesTop() const { return false; }
    virtual bool DiffWritesWidth() const { return true; }
    virtual bool AllDiffWritesPosition() const { return false; }
    // The report's error list, where load errors go; nullptr for objects other than reports.
    virtual TStrings* LoadErrors() { return nullptr; }
    // The report's thread-safe loading option.
    virtual bool LoadsThreadSafe() const { return false; }
    // The report's ancestor lookup, used while it writes itself.
    virtual TqorGetAncestorEvent AncestorLookup() { return TqorGetAncestorEvent(); }

    virtual void FontChanged(TObject* sender);
    virtual const QList<TqorComponent*>& GetContainerObjects() { return FObjects; }
    void SetBaseName(const QString& value) { FBaseName = value; }

private:
    void Detach();

    TObjectPtr<TqorFont> FFont;
    QList<TqorComponent*> FObjects;
    QList<TqorComponent*> FAllObjects;
    TqorComponent* FParent = nullptr;
    TqorComponent* FPendingParent = nullptr;
    long double FLeft = 0;
    long double FTop = 0;
    long double FWidth = 0;
    long double FHeight = 0;
    bool FParentFont = true;
    int FGroupIndex = 0;
    bool FIsDesigning = false;
    bool FIsLoading = false;
    bool FIsPrinting = false;
    bool FIsWriting = false;
    TqorRestrictions FRestrictions;
    bool FVisible = true;
    QString FDescription;
    bool FAncestor = false;
    TqorComponentStyle FComponentStyle{csPreviewVisible};
    QString FAliasName;
    QString FBaseName;
    TqorComponent* FOriginalComponent = nullptr;
    TqorRect FOriginalRect;
    TqorComponent* FOriginalBand = nullptr;
    bool FDetached = false;
    // Set while a name from TqorUniqueNames is given: it is known free without a walk.
    bool FNameKnownFree = false;
};

// A printable report object: draws itself and takes part in the print cycle.
class TqorReportComponent : public TPublished<TqorReportComponent, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorReportComponent(TComponent* owner = nullptr);
    ~TqorReportComponent() override;

    virtual void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                      long double offsetY) = 0;
    // Saves the geometry; AfterPrint puts it back, so preparation never changes the template.
    virtual void BeforePrint();
    virtual void GetData() {}
    virtual void AfterPrint();
    virtual QString GetComponentText() { return QString(); }
    virtual TqorRect GetRealBounds();

    TqorNotifyEvent OnAfterData;
    TqorNotifyEvent OnAfterPrint;
    TqorNotifyEvent OnBeforePrint;
    TqorPreviewClickEvent OnPreviewClick;
    TqorPreviewClickEvent OnPreviewDblClick;
    long double ShiftAmount = 0;
    // Objects the engine moves with this one.
    QList<TqorReportComponent*>& ShiftChildren() { return *FShiftChildren; }

private:
    std::unique_ptr<QList<TqorReportComponent*>> FShiftChildren;
};

// Registers the report classes of this part; part of the report layer's start-up.
void qorReportComponentInitialize();

// The visible report objects.
#include "report/qorClass_band.h"
#include "report/qorClass_format.h"
#include "report/qorClass_frame.h"
#include "report/qorClass_highlight.h"
#include "report/qorClass_line.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_picture.h"
#include "report/qorClass_report.h"
#include "report/qorClass_shape.h"
#include "report/qorClass_stretch.h"
#include "report/qorClass_style.h"
#include "report/qorClass_view.h"
// Pages, after the objects they hold: the base first.
#include "report/qorClass_page_base.h"

#include "report/qorClass_page.h"

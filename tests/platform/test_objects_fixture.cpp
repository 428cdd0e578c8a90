/*
 * Supplies the runtime information of the fixture classes: type info for the test enum and set, an
 * unsigned ordinal type for colors, each class's published properties with their getters, setters,
 * defaults and stored checks, the Assign overrides, and the buddy link that TTestControl keeps
 * through free notifications.
 */
#include "test_objects_fixture.h"

template <>
const TTypeInfo* TypeInfoOf<TTestShape>() {
    return EnumTypeInfo<TTestShape>("TTestShape", {"tsRectangle", "tsRoundRect", "tsEllipse"});
}
template <>
const TTypeInfo* TypeInfoOf<TTestSide>() {
    return EnumTypeInfo<TTestSide>("TTestSide", {"sdLeft", "sdTop", "sdRight", "sdBottom"});
}
template <>
const TTypeInfo* TypeInfoOf<TTestSides>() {
    return SetTypeInfo<TTestSide>("TTestSides");
}
const TTypeInfo* TestColorType() {
    // The static is built once, so every call returns the same pointer; the unsigned type lets the
    // default 0xFF000000 (4278190080) exceed the largest int.
    static const TTypeInfo info = TTypeInfo::Ordinal("TAlphaColor", tkInteger, otULong);
    return &info;
}

void TTestFont::DeclareClass(TDeclare& c) {
    c.Name("TTestFont");
    c.Property("Name", &TTestFont::FName, &TTestFont::FName);
    c.Property("Size", &TTestFont::FSize, &TTestFont::FSize);
}

void TTestFont::Assign(TPersistent* source) {
    // Copies only from a TTestFont or a descendant; any other source, null included, goes to the
    // inherited Assign.
    if (auto* font = ObjectAs<TTestFont>(source)) {
        FName = font->FName;
        FSize = font->FSize;
        return;
    }
    inherited::Assign(source);
}

// Each control owns its own font and frees it in the destructor, so a control counts as two live
// objects.
TTestControl::TTestControl(TComponent* owner) : TPublished(owner), FFont(new TTestFont) {}

TTestControl::~TTestControl() {
    FreeObject(FFont);
}

void TTestControl::DeclareClass(TDeclare& c) {
    c.Name("TTestControl");
    c.Property("Left", &TTestControl::Left, &TTestControl::SetLeft);
    // TTestButton declares Visible again with the default false.
    c.Property("Visible", &TTestControl::FVisible, &TTestControl::FVisible).Default(true);
    c.Property("Shape", &TTestControl::Shape, &TTestControl::SetShape).Default(tsRectangle);
    c.Property("Sides", &TTestControl::FSides, &TTestControl::FSides).Stored(&TTestControl::IsSidesStored);
    c.Property("Caption", &TTestControl::Caption, &TTestControl::SetCaption);
    c.Property("Color", &TTestControl::FColor, &TTestControl::FColor)
        .Type(TestColorType())
        .Default(0xFF000000);
    c.Property("Big", &TTestControl::FBig, &TTestControl::FBig).Default(0);
    c.Property("Letter", &TTestControl::FLetter, &TTestControl::FLetter);
    c.Property("Precise", &TTestControl::FPrecise, &TTestControl::FPrecise);
    c.Property("Single", &TTestControl::FSingle, &TTestControl::FSingle);
    c.Property("Value", &TTestControl::FValue, &TTestControl::FValue);
    c.Property("Bytes", &TTestControl::FBytes, &TTestControl::FBytes);
    c.Property("Font", &TTestControl::Font, &TTestControl::SetFont);
    c.Property("Buddy", &TTestControl::Buddy, &TTestControl::SetBuddy);
    c.Property("OnClick", &TTestControl::FOnClick, &TTestControl::FOnClick);
    // Declared with a getter only, so the property is read-only.
    c.Property("ReadOnlyCount", &TTestControl::ReadOnlyCount);
}

void TTestControl::SetBuddy(TTestControl* value) {
    // The old buddy is told first so that it stops notifying this control; assigning the same
    // buddy removes and then adds the link again.
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = value;
    if (FBuddy) FBuddy->FreeNotification(this);
}

void TTestControl::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (FNotes)
        FNotes->append((operation == opInsert ? QStringLiteral("insert:") : QStringLiteral("remove:")) +
                       component->Name());
    // Clearing the pointer when the buddy goes keeps it from dangling.
    if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
}

void TTestButton::DeclareClass(TDeclare& c) {
    c.Name("TTestButton");
    c.Property("Default", &TTestButton::FDefault, &TTestButton::FDefault).Default(false);
    c.Property("Visible", &TTestButton::FVisible, &TTestButton::FVisible).Default(false);
}

void TTestAbstract::DeclareClass(TDeclare& c) {
    c.Name("TTestAbstract");
}

void TTestItem::DeclareClass(TDeclare& c) {
    c.Name("TTestItem");
    c.Property("Text", &TTestItem::FText, &TTestItem::FText);
    c.Property("Number", &TTestItem::FNumber, &TTestItem::FNumber).Default(0);
}

void TTestItem::Assign(TPersistent* source) {
    // As with the font, any source that is not a TTestItem goes to the inherited Assign.
    if (auto* item = ObjectAs<TTestItem>(source)) {
        FText = item->FText;
        FNumber = item->FNumber;
        return;
    }
    inherited::Assign(source);
}

#pragma once
// Property editors: how the object inspector shows one published property of the selected
// objects as text, which values it offers, and how typed text goes back into the property.
//
// An editor edits one property of one or more objects (a selection). It reads the first
// object's value and writes every object whose property can be written. The object inspector
// never makes editors itself: the property lists of report/qorDsgnIntf_props.h choose an editor
// class per property (registered editors first, else a default by type) and fill it.
//
//     TqorPropertyEditor* editor = list->Items(i)->Editor();
//     label = editor->GetName();
//     text = editor->GetValue();                // "Arial", "[ftLeft,ftTop]", "#32"
//     if (editor->GetAttributes().Contains(paValueList)) {
//         editor->GetValues();                  // fills editor->Values()
//     }
//     editor->SetValue(QStringLiteral("clRed"));  // raises for text it cannot use
//
// Texts a standard editor cannot use raise the resource text of "prInvProp"; the integer,
// float and date editors let the platform's conversion errors through. Nothing catches what
// the property setters raise.
#include "platform/Geometry.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

#include <vector>

class TCanvas;
class TqorComponent;
class TqorCustomDesigner;

enum TqorPropertyAttribute {
    paValueList,     // the value is picked from Values
    paSortList,      // Values stays sorted
    paDialog,        // Edit opens a dialog
    paMultiSelect,   // the property may be edited for several objects at once
    paSubProperties, // the item has a sub-list
    paReadOnly,      // the text cannot be typed
    paOwnerDraw      // the editor draws its values itself
};
using TqorPropertyAttributes = TSet<TqorPropertyAttribute>;

class TqorPropertyEditor : public TPublished<TqorPropertyEditor, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    // `designer` is the designer window (a TqorCustomDesigner) or nullptr; the class registry
    // makes editors with it as the "owner" argument.
    explicit TqorPropertyEditor(TComponent* designer = nullptr);
    ~TqorPropertyEditor() override;

    // Steps to the next entry of GetValues after the current text (the first one after the
    // last, or when the text is not listed); False when there are no values.
    virtual bool Edit();
    virtual TqorPropertyAttributes GetAttributes() { return {paMultiSelect}; }
    virtual QString GetName();
    virtual int GetExtraLBSize() { return ItemHeight; }
    virtual QString GetValue() { return QStringLiteral("(Unknown)"); }
    // Clears Values, sorted exactly when the attributes hold paSortList; editors then add.
    virtual void GetValues();
    virtual void SetValue(const QString&) {}
    virtual void OnDrawLBItem(TObject*, TCanvas*, const TRectF&) {}
    virtual void OnDrawItem(TCanvas*, const TRectF&) {}

    // ---- what it edits
    // Appends an edited object with the description of its property.
    void AddComponent(TPersistent* component, const TPropInfo* propInfo);
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TPersistent* GetComponent(int index) const { return FComponents.at(static_cast<size_t>(index)); }
    const TPropInfo* GetPropInfo(int index = 0) const { return FPropInfos.at(static_cast<size_t>(index)); }
    // The first edited object when it is a report object.
    TqorComponent* GetqoComponent() const;

    // Reads from the first object; writes into every object whose property is writable.
    int GetOrdValue() const;
    long double GetFloatValue() const;
    QString GetStrValue() const;
    void SetOrdValue(int value);
    void SetFloatValue(long double value);
    void SetStrValue(const QString& value);
    // Appends `s` to Values.
    void GetStrProc(const QString& s);

    TqorCustomDesigner* Designer() const { return FDesigner; }
    TStringList* Values() const { return FValues.get(); }
    int ItemHeight = 0;

protected:
    // The exception of a text the editor cannot use.
    [[noreturn]] static void InvalidValue();
    // Every edited object with a writable property, with that property.
    template <typename F>
    void ForEachWritable(F write) {
        for (size_t i = 0; i < FComponents.size(); ++i)
            if (FPropInfos[i]->IsWritable()) write(FComponents[i], FPropInfos[i]);
    }

private:
    TqorCustomDesigner* FDesigner;
    std::vector<TPersistent*> FComponents;
    std::vector<const TPropInfo*> FPropInfos;
    TObjectPtr<TStringList> FValues;
};

// ---- the defaults by type kind

class TqorIntegerProperty : public TPublished<TqorIntegerProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

class TqorFloatProperty : public TPublished<TqorFloatProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

// Codes 33 to 255 as the character, others as "#" and the code.
class TqorCharProperty : public TPublished<TqorCharProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

class TqorStringProperty : public TPublished<TqorStringProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

class TqorEnumProperty : public TPublished<TqorEnumProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() override;
    void GetValues() override;
    void SetValue(const QString& value) override;
};

// "[" the element names joined by "," "]"; edited through its element items.
class TqorSetProperty : public TPublished<TqorSetProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paMultiSelect, paSubProperties, paReadOnly}; }
    QString GetValue() override;
};

// One element of a set: "True" when the set holds it.
class TqorSetElementProperty : public TPublished<TqorSetElementProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetName() override;
    QString GetValue() override;
    void GetValues() override;
    // Adds or removes the element in each object's own set; their other elements stay.
    void SetValue(const QString& value) override;

    int Element = 0; // the element's ordinal
};

// A persistent sub-object: "(" its type name ")", edited through its sub-list.
class TqorClassProperty : public TPublished<TqorClassProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paMultiSelect, paSubProperties, paReadOnly}; }
    QString GetValue() override;
};

// A reference to another report object, by name.
class TqorComponentProperty : public TPublished<TqorComponentProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() override;
    // The objects of the property's class on the edited object's page, the object excluded.
    void GetValues() override;
    // An empty text clears the reference; a name must name an object of the property's class
    // in the edited object's report.
    void SetValue(const QString& value) override;
};

// ---- the registered editors

class TqorNameProperty : public TPublished<TqorNameProperty, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {}; }
};

// Colour names of the platform's table, else numbers (decimal, or hexadecimal after "#" as
// the colour is shown).
class TqorColorProperty : public TPublished<TqorColorProperty, TqorIntegerProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paOwnerDraw}; }
    bool Edit() override { return true; }
    QString GetValue() override;
    void GetValues() override;
    void SetValue(const QString& value) override;
};

class TqorFontProperty : public TPublished<TqorFontProperty, TqorClassProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override {
        return {paDialog, paMultiSelect, paSubProperties, paReadOnly};
    }
    bool Edit() override { return true; }
};

// Offers what the designer puts into Values; it adds nothing itself.
class TqorFontNameProperty : public TPublished<TqorFontNameProperty, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
    void GetValues() override {}
};

class TqorModalResultProperty : public TPublished<TqorModalResultProperty, TqorIntegerProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect}; }
    QString GetValue() override;
    void GetValues() override;
    void SetValue(const QString& value) override;
};

class TqorCursorProperty : public TPublished<TqorCursorProperty, TqorIntegerProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paSortList, paMultiSelect}; }
    QString GetValue() override;
    void GetValues() override;
    void SetValue(const QString& value) override;
};

// Date and time in the process's format; 0 shows as "" and "" is 0.
class TqorDateTimeProperty : public TPublished<TqorDateTimeProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

class TqorDateProperty : public TPublished<TqorDateProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

class TqorTimeProperty : public TPublished<TqorTimeProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
    void SetValue(const QString& value) override;
};

// "," and "." both as the decimal separator, blanks at the ends ignored: "1,5" and "1.5" are
// one and a half. EConvertError for a text that is no number.
long double qoStrToFloat(const QString& s);

// The modal-result names "mrNone" to "mrYesToAll", index = value.
const QStringList& qorModalResultNames();

// Registers the standard editors (the name, colour, font, font name, modal result, cursor and
// date-time editors) with qorPropertyEditors, once; part of the report layer's start-up.
void qorRegisterStandardPropertyEditors();

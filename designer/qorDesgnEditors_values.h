#pragma once
// Property editors of the designer for values that have a dialog or a list of their own: a
// frame, a bitmap, a string list (their dialogs), a dataset, a data field, a style, a printer
// and a paper size (their lists), and the brush kind and frame style lists. The designer's
// registrations (designer/qorDesgnEditors.h) hand them to the object inspector by type, class
// and name; each dialog is owned by the designer window and freed after use.
//
//     TqorPropertyEditor* editor = list->Items(i)->Editor();   // a TqorFrameProperty
//     if (editor->Edit()) designer->SetModified(true);        // the frame dialog, OK
#include "report/qorDsgnIntf_editors.h"

class TqorFrameProperty : public TPublished<TqorFrameProperty, TqorClassProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paDialog, paMultiSelect, paReadOnly}; }
    // The frame dialog with a copy of the first object's frame; on OK every edited frame takes it.
    bool Edit() override;
};

// "(Not assigned)" for an empty bitmap, "(Picture)" otherwise. Edit shows the picture dialog; a
// picture object's picture edited here joins the designer's picture cache, as one edited
// through the object's own editor does.
class TqorPictureProperty : public TPublished<TqorPictureProperty, TqorClassProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    QString GetValue() override;
    bool Edit() override;
};

// As the picture editor, always "(Picture)".
class TqorBitmapProperty : public TPublished<TqorBitmapProperty, TqorPictureProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetValue() override;
};

class TqorStringsProperty : public TPublished<TqorStringsProperty, TqorClassProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    // The strings dialog with a copy of the list; on OK the list takes the lines.
    bool Edit() override;
};

// A dataset of the report by its alias. Choosing one for a text object bound to a field makes
// its text the field of the new dataset: [Orders."Company"].
class TqorDataSetProperty : public TPublished<TqorDataSetProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect}; }
    QString GetValue() override;
    void GetValues() override;
    // "" unbinds; an alias the report does not have raises "Invalid property value".
    void SetValue(const QString& value) override;
};

// A field of the edited object's dataset.
class TqorDataFieldProperty : public TPublished<TqorDataFieldProperty, TqorPropertyEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect}; }
    QString GetValue() override;
    void GetValues() override;
    void SetValue(const QString& value) override;
};

class TqorBrushProperty : public TPublished<TqorBrushProperty, TqorEnumProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paOwnerDraw}; }
};

class TqorFrameStyleProperty : public TPublished<TqorFrameStyleProperty, TqorEnumProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paOwnerDraw}; }
    // Room for drawn samples.
    int GetExtraLBSize() override { return 36; }
};

// The names of the report's styles.
class TqorStyleProperty : public TPublished<TqorStyleProperty, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect}; }
    void GetValues() override;
};

// "Default", then the printers of the printer list.
class TqorPrinterProperty : public TPublished<TqorPrinterProperty, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList}; }
    void GetValues() override;
};

// A paper number shown and picked by the current printer's paper names; a number the printer
// does not list shows as its custom size.
class TqorPaperProperty : public TPublished<TqorPaperProperty, TqorIntegerProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList}; }
    QString GetValue() override;
    void GetValues() override;
    void SetValue(const QString& value) override;
};

class TqorCustomDesigner;

// A picture object whose picture the designer changed joins the designer's picture cache (the
// undo buffer and the clipboard carry pictures by their index there); other objects are left.
void qorCacheDesignedPicture(TqorCustomDesigner* designer, TPersistent* object);

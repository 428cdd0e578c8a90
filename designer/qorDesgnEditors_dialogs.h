#pragma once
// The component and property editors that open the page, memo, system text, format, data band
// and group dialogs: a double click on a page, text object or system text, and the inspector's
// "..." on a text object's Memo and DisplayFormat. Each returns True exactly when its dialog
// closed with OK; the designer then marks the report modified.
//
//     std::unique_ptr<TqorComponentEditor> editor(
//         qorComponentEditors()->GetComponentEditor(memo, designer, menu));
//     if (editor->HasEditor() && editor->Edit()) designer->SetModified(true);
#include "designer/qorViewEditor.h"
#include "report/qorDsgnIntf_editors.h"

class TqorCustomDesigner;
class TqorDataBand;
class TqorGroupHeader;

// The page dialog, for a page that no subreport prints.
class TqorPageEditor : public TPublished<TqorPageEditor, TqorComponentEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
};

// The memo dialog; OK sets the text and unbinds the object from its data field.
class TqorMemoEditor : public TPublished<TqorMemoEditor, TqorCustomMemoEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
};

// The system text dialog on the object's text.
class TqorSysMemoEditor : public TPublished<TqorSysMemoEditor, TqorCustomMemoEditor> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    bool HasEditor() override { return true; }
    bool Edit() override;
};

// The memo dialog on the first edited object; OK sets its text, the data field stays.
class TqorMemoProperty : public TPublished<TqorMemoProperty, TqorClassProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    bool Edit() override;
};

// The format dialog on the first edited object's format; OK gives it to every selected text
// object that may be modified.
class TqorDisplayFormatProperty : public TPublished<TqorDisplayFormatProperty, TqorClassProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paDialog, paMultiSelect, paReadOnly}; }
    bool Edit() override;
};

// The data band and group dialogs on `band`; True after OK.
bool qorEditDataBand(TqorCustomDesigner* designer, TqorDataBand* band);
bool qorEditGroupHeader(TqorCustomDesigner* designer, TqorGroupHeader* band);

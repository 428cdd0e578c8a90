#pragma once
// The designer's own property editors for the object inspector: Boolean values picked from a
// list or toggled by a click, script events whose handlers are listed and created in the
// script, and positions, sizes and paper dimensions shown in the designer's unit.
//
// `qorRegisterDesignerPropertyEditors` registers them with the report core's registry (the
// position and size editors for Left, Top, Width and Height of every report object, the paper
// editors for a report page's paper size and margins, the event editor for every script event,
// the Boolean editor for every Boolean); the object inspector then gets them through the
// property lists:
//
//     qorRegisterDesignerPropertyEditors();     // once, at the designer's start-up
//     TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({memo}, designer);
//     // "Left" of the memo shows "1" in inches for 96 pixels; typing "2,5" stores 240.
//
// Units and the script come from the designer window (designer/qorDesgnHost.h).
#include "report/qorDesignerUnits.h"
#include "report/qorDsgnIntf_editors.h"

class TqorBooleanProperty : public TPublished<TqorBooleanProperty, TqorEnumProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paOwnerDraw}; }
};

// A script event: the name of a handler procedure, offered from the procedures of the script
// that fit the event. Edit opens the handler in the code page, creating an empty one (named
// after the object and the event) in front of the main block when needed.
class TqorEventProperty : public TPublished<TqorEventProperty, TqorStringProperty> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TqorPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect}; }
    void GetValues() override;
    // True when a handler was created. Raises the text of "dsCantFindProc" (after clearing the
    // value again) when the script has no main block to put a new handler in front of.
    bool Edit() override;

private:
    QString ScriptLanguage() const;
};

// Positions and sizes, stored in pixels, shown in the designer's unit; Ratio is the size of a
// character cell along the axis.
class TqorLocSizeXProperty : public TPublished<TqorLocSizeXProperty, TqorFloatProperty> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorLocSizeXProperty(TComponent* designer = nullptr);
    QString GetValue() override;
    void SetValue(const QString& value) override;

protected:
    long double FRatio;
};

class TqorLocSizeYProperty : public TPublished<TqorLocSizeYProperty, TqorLocSizeXProperty> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorLocSizeYProperty(TComponent* designer = nullptr);
};

// Paper dimensions and margins, stored in millimetres, shown in the designer's unit.
class TqorPaperXProperty : public TPublished<TqorPaperXProperty, TqorFloatProperty> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPaperXProperty(TComponent* designer = nullptr);
    QString GetValue() override;
    void SetValue(const QString& value) override;

protected:
    long double FRatio;
};

class TqorPaperYProperty : public TPublished<TqorPaperYProperty, TqorPaperXProperty> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPaperYProperty(TComponent* designer = nullptr);
};

// Registers the editors above with qorPropertyEditors, in the designer's order, once.
void qorRegisterDesignerPropertyEditors();

// Millimetres to the designer's unit and back; a character cell is `ratio` pixels.
long double MillimetresToUnits(long double m, TqorDesignerUnits units, long double ratio);
long double UnitsToMillimetres(long double v, TqorDesignerUnits units, long double ratio);

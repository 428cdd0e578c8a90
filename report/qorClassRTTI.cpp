/*
 * Builds the script module that binds the report classes. A script that takes the module gets one
 * TFunctions, whose constructor fills the script in a fixed order: constants, enumerations, the
 * wide-string, dataset, object and collection bindings, the global variables object, the report
 * binding, and then the functions. Bindings that name earlier classes as parents rely on that
 * order. qorClassRTTI hands out the module's class, and qorClassRTTIInitialize puts that class
 * into the engine's module list.
 */
#include "report/qorClassRTTI.h"

#include "platform/DateTime.h"
#include "report/qorClassRTTI_parts.h"
#include "report/qorClass_page_units.h"
#include "report/qorVariables.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_idialogsrtti.h"

namespace {

// Each unit constant is declared as Extended, but qo1in and qo1CharY are passed as integer
// variants while the other four go over as doubles. The four names after them are plain integer
// constants.
void AddConstants(TvukScript* script) {
    const QString extended = QStringLiteral("Extended");
    script->AddConst(QStringLiteral("qo01cm"), extended, Variant(double(qo01cm)));
    script->AddConst(QStringLiteral("qo1cm"), extended, Variant(double(qo1cm)));
    script->AddConst(QStringLiteral("qo01in"), extended, Variant(double(qo01in)));
    script->AddConst(QStringLiteral("qo1in"), extended, Variant(int(qo1in)));
    script->AddConst(QStringLiteral("qo1CharX"), extended, Variant(double(qo1CharX)));
    script->AddConst(QStringLiteral("qo1CharY"), extended, Variant(int(qo1CharY)));
    vukAddIntConsts(script, {{"clTransparent", 0}, {"crHand", 150}, {"crZoom", 151}, {"crFormat", 152}});
}

// Each entry gives a type name, its member names in ordinal order separated by commas, and whether
// the type is a set.
void AddEnumerations(TvukScript* script) {
    struct TEnum {
        const char* Type;
        const char* Names;
        bool IsSet;
    };
    static const TEnum Enums[] = {
        {"TqorStretchMode", "smDontStretch, smActualHeight, smMaxHeight", false},
        {"TqorShiftMode", "smDontShift, smAlways, smWhenOverlapped", false},
        {"TqorDuplexMode", "dmNone, dmVertical, dmHorizontal, dmSimplex", false},
        {"TqorAlign", "baNone, baLeft, baRight, baCenter, baWidth, baBottom", false},
        {"TqorFrameStyle", "fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble", false},
        {"TqorFrameTypes", "ftLeft, ftRight, ftTop, ftBottom", true},
        {"TqorHAlign", "haLeft, haRight, haCenter, haBlock", false},
        {"TqorVAlign", "vaTop, vaBottom, vaCenter", false},
        {"TqorRestrictions", "rfDontModify, rfDontSize, rfDontMove, rfDontDelete", true},
        {"TqorShapeKind",
         "skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2", false},
    };
    for (const TEnum& e : Enums)
        vukAddEnum(script, QString::fromLatin1(e.Type), QString::fromLatin1(e.Names), e.IsSet);

    // The preview buttons take the bits of the buttons a preview really has: pbTree is the
    // outline button, and pbRefresh names no button.
    const QString buttons = QStringLiteral("TqorPreviewButtons");
    // As a set, these eight names take bits 0 to 7, so pbPageSetup is bit 7 (value 128).
    vukAddEnum(script, buttons,
               QStringLiteral("pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbTree, pbPageSetup"),
               true);
    vukAddEnumValue(script, buttons, QStringLiteral("pbRefresh"), 0);
    // The extra values go on past the named bits: 256, 512, 1024 and 2048 are bits 8 to 11.
    vukAddEnumValue(script, buttons, QStringLiteral("pbTools"), 256);
    vukAddEnumValue(script, buttons, QStringLiteral("pbEdit"), 512);
    vukAddEnumValue(script, buttons, QStringLiteral("pbNavigator"), 1024);
    vukAddEnumValue(script, buttons, QStringLiteral("pbExportQuick"), 2048);

    // This second table is registered after the preview buttons, so that type sits between the two
    // groups in the script.
    static const TEnum MoreEnums[] = {
        {"TqorZoomMode", "zmDefault, zmWholePage, zmPageWidth, zmManyPages", false},
        {"TqorPrintPages", "ppAll, ppOdd, ppEven", false},
        {"TqorDMPFontStyles",
         "fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, "
         "fsx15cpi",
         true},
        {"TqorRangeBegin", "rbFirst, rbCurrent", false},
        {"TqorRangeEnd", "reLast, reCurrent, reCount", false},
        {"TqorFieldType", "fftNumeric, fftString, fftBoolean", false},
        {"TqorFormatKind", "fkText, fkNumeric, fkDateTime, fkBoolean", false},
    };
    for (const TEnum& e : MoreEnums)
        vukAddEnum(script, QString::fromLatin1(e.Type), QString::fromLatin1(e.Names), e.IsSet);
}

// One part of a date, as a number.
template <int TDateTimeParts::*Part>
int DatePart(TvukArgs& a) {
    // Decodes the first argument as a date-time and returns the member the template chose.
    // DatePart<&TDateTimeParts::Month> on a date in March returns 3.
    return DecodeDateTime(a.Float(0)).*Part;
}

void AddFunctions(TvukScript* script) {
    const QString date = QStringLiteral("ctDate");
    vukAddRoutine(script, QStringLiteral("function DayOf(Date: TDateTime): Integer"), date,
                  DatePart<&TDateTimeParts::Day>);
    vukAddRoutine(script, QStringLiteral("function MonthOf(Date: TDateTime): Integer"), date,
                  DatePart<&TDateTimeParts::Month>);
    vukAddRoutine(script, QStringLiteral("function YearOf(Date: TDateTime): Integer"), date,
                  DatePart<&TDateTimeParts::Year>);
    // Declared for the function lists only: the report puts its own handlers over them.
    const auto nothing = [](TvukArgs&) { return 0; };
    // The handler returns 0 and never looks at its arguments.
    vukAddRoutine(script,
                  QStringLiteral("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant"),
                  QStringLiteral("ctOther"), nothing);
    const QString aggregate = QStringLiteral("ctAggregate");
    // One declaration pattern serves all four names through %1. "SUM" gives "function SUM(Expr:
    // Variant; Band: Variant = 0; Flags: Integer = 0): Variant", in category ctAggregate.
    for (const char* name : {"SUM", "AVG", "MIN", "MAX"})
        vukAddRoutine(
            script,
            QStringLiteral("function %1(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant")
                .arg(QLatin1String(name)),
            aggregate, nothing);
    // COUNT takes no Expr, only the optional band and flags.
    vukAddRoutine(script, QStringLiteral("function COUNT(Band: Variant = 0; Flags: Integer = 0): Variant"),
                  aggregate, nothing);
}

// One instance per script, created through the class that qorClassRTTI returns.
class TFunctions : public TvukRTTIModule {
public:
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        AddConstants(script);
        AddEnumerations(script);
        // The wide-string classes are bound with TPersistent as their parent, so this step is
        // skipped when the script does not know that class.
        if (script->FindClass(QStringLiteral("TPersistent"))) qorBindWideStrings(script);
        qorBindDataSets(script);
        // The object binding gets this instance's lists, so what it keeps there lasts as long as
        // the module does.
        qorBindObjects(script, &FLists);
        qorBindCollections(script);
        // The same process-wide variables object is added to every script that takes the module.
        script->AddObject(QStringLiteral("qorGlobalVariables"), qorGlobalVariables());
        qorBindReport(script);
        AddFunctions(script);
    }

private:
    TqorScriptLists FLists;
};

} // namespace

// Returns the class of TFunctions; the initializer compares list entries against it.
TvukRTTIModuleClass qorClassRTTI() {
    return vukModuleClass<TFunctions>();
}

// Example: with the list [A, Dialogs, B], dialogs becomes 1 and the module is inserted there,
// giving [A, module, Dialogs, B].
void qorClassRTTIInitialize() {
    TvukRTTIModuleList* modules = vukRTTIModules();
    // Without a module list there is nothing to join.
    if (!modules) return;
    // Defaults to the list's end, so the module is appended when no dialogs module is found.
    int dialogs = modules->Count();
    for (int i = 0; i < modules->Count(); ++i) {
        // Stops as soon as the module is already listed, so start-up can run more than once
        // without adding it twice.
        if ((*modules)[i] == qorClassRTTI()) return;
        if ((*modules)[i] == vukDialogsRTTI()) dialogs = i;
    }
    modules->Insert(dialogs, qorClassRTTI());
}

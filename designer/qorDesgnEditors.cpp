// The designer's registrations: palette, component editors, property editors, hidden properties.
#include "designer/qorDesgnEditors.h"

#include "designer/qorDesgnEditors_dialogs.h"
#include "designer/qorDesgnEditors_props.h"
#include "designer/qorDesgnEditors_values.h"
#include "foundation/qorUnicodeUtils.h"
#include "platform/Bitmap.h"
#include "platform/CanvasTypes.h"
#include "platform/Font.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_frame.h"
#include "report/qorClass_highlight.h"
#include "report/qorClass_line.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_page_base.h"
#include "report/qorClass_picture.h"
#include "report/qorClass_report.h"
#include "report/qorClass_reportoptions.h"
#include "report/qorClass_shape.h"
#include "report/qorDMPClass.h"

namespace {

// Fills the palette from qorObjects(): four objects registered directly, the two categories, then
// the drawn lines and shapes from the table.
void RegisterPalette() {
    TqorObjectCollection* objects = qorObjects();
    const QString draw = QStringLiteral("Draw");
    // The first four objects go in without hint or category names and with flag 0; the memo view
    // gets ctData and ctReport, while the picture view and system memo get an empty set.
    objects->RegisterObject1(TqorMemoView::StaticClass(), nullptr, QString(), QString(), 0, 102,
                             {ctData, ctReport});
    objects->RegisterObject1(TqorPictureView::StaticClass(), nullptr, QString(), QString(), 0, 103, {});
    // The subreport is the only object registered here under ctDMP.
    objects->RegisterObject1(TqorSubreport::StaticClass(), nullptr, QString(), QString(), 0, 104,
                             {ctReport, ctDMP});
    objects->RegisterObject1(TqorSysMemoView::StaticClass(), nullptr, QString(), QString(), 0, 132, {});
    // The Draw category is registered before the table rows below that file their entries under
    // it.
    objects->RegisterCategory(draw, nullptr, QStringLiteral("obCatDraw"), 106);
    objects->RegisterCategory(QStringLiteral("Other"), nullptr, QStringLiteral("obCatOther"), 179);
    // One row per palette entry: the same class appears several times, the entries told apart by
    // Flags and ImageIndex, and every row goes under the Draw category.
    const struct {
        const TClass* Class;
        const char* Hint;
        uint16_t Flags;
        int ImageIndex;
    } drawn[] = {
        {TqorLineView::StaticClass(), "", 0, 106},
        {TqorLineView::StaticClass(), "obDiagLine", 1, 7},
        {TqorLineView::StaticClass(), "obDiagLine", 2, 63},
        {TqorLineView::StaticClass(), "obDiagLine", 3, 64},
        {TqorLineView::StaticClass(), "obDiagLine", 4, 65},
        {TqorShapeView::StaticClass(), "obRect", 0, 8},
        {TqorShapeView::StaticClass(), "obRoundRect", 1, 9},
        {TqorShapeView::StaticClass(), "obEllipse", 2, 10},
        {TqorShapeView::StaticClass(), "obTrian", 3, 11},
        {TqorShapeView::StaticClass(), "obDiamond", 4, 31},
    };
    for (const auto& row : drawn) {
        // Only the plain line (TqorLineView with flags 0) gets ctData and ctReport; the diagonal
        // lines and every shape get an empty set.
        const TqorObjectCategories category = row.Class == TqorLineView::StaticClass() && row.Flags == 0
                                                  ? TqorObjectCategories{ctData, ctReport}
                                                  : TqorObjectCategories{};
        objects->RegisterObject1(row.Class, nullptr, QString::fromLatin1(row.Hint), draw, row.Flags,
                                 row.ImageIndex, category);
    }
}

void RegisterComponentEditors() {
    TqorComponentEditorCollection* editors = qorComponentEditors();
    // Each report class maps to the factory of its editor; the dot-matrix memo and line reuse the
    // memo and line editors.
    const std::pair<const TClass*, TqorComponentEditorClass> rows[] = {
        {TqorReportPage::StaticClass(), &qorMakeComponentEditor<TqorPageEditor>},
        {TqorView::StaticClass(), &qorMakeComponentEditor<TqorViewEditor>},
        {TqorMemoView::StaticClass(), &qorMakeComponentEditor<TqorMemoEditor>},
        {TqorSysMemoView::StaticClass(), &qorMakeComponentEditor<TqorSysMemoEditor>},
        {TqorDMPMemoView::StaticClass(), &qorMakeComponentEditor<TqorMemoEditor>},
        {TqorLineView::StaticClass(), &qorMakeComponentEditor<TqorLineEditor>},
        {TqorDMPLineView::StaticClass(), &qorMakeComponentEditor<TqorLineEditor>},
        {TqorPictureView::StaticClass(), &qorMakeComponentEditor<TqorPictureEditor>},
        {TqorBand::StaticClass(), &qorMakeComponentEditor<TqorBandEditor>},
        {TqorDataBand::StaticClass(), &qorMakeComponentEditor<TqorDataBandEditor>},
        {TqorHeader::StaticClass(), &qorMakeComponentEditor<TqorHeaderEditor>},
        {TqorPageHeader::StaticClass(), &qorMakeComponentEditor<TqorPageHeaderEditor>},
        {TqorPageFooter::StaticClass(), &qorMakeComponentEditor<TqorPageFooterEditor>},
        {TqorGroupHeader::StaticClass(), &qorMakeComponentEditor<TqorGroupHeaderEditor>},
        {TqorColumnHeader::StaticClass(), &qorMakeComponentEditor<TqorColumnHeaderEditor>},
        {TqorColumnFooter::StaticClass(), &qorMakeComponentEditor<TqorColumnFooterEditor>},
        {TqorOverlay::StaticClass(), &qorMakeComponentEditor<TqorOverlayEditor>},
        {TqorDialogControl::StaticClass(), &qorMakeComponentEditor<TqorDialogControlEditor>},
        {TqorSubreport::StaticClass(), &qorMakeComponentEditor<TqorSubreportEditor>},
    };
    // Each of the nineteen pairs goes to Register in table order.
    for (const auto& [cls, editor] : rows)
        editors->Register(cls, editor);
}

void RegisterPropertyEditors() {
    // Positions, sizes, paper, script events and Booleans first.
    qorRegisterDesignerPropertyEditors();
    TqorPropertyEditorCollection* editors = qorPropertyEditors();
    const TTypeInfo* extended = TypeInfoOf<long double>();
    const TTypeInfo* string = TypeInfoOf<QString>();
    const TTypeInfo* integer = TypeInfoOf<int>();
    // Each row is passed to Register as property type, owning class, property name and editor
    // class, such as the integer PaperSize of TqorReportPage; PaperSize and PrintOnSheet share the
    // paper editor, and the length rows use the X editor for widths, gaps and AddWidth and the Y
    // editor for AddHeight.
    const struct {
        const TTypeInfo* Type;
        const TClass* Class;
        const char* Name;
        const TClass* Editor;
    } rows[] = {
        {integer, TqorReportPage::StaticClass(), "PaperSize", TqorPaperProperty::StaticClass()},
        {TqorFrame::StaticClass()->TypeInfo(), nullptr, "", TqorFrameProperty::StaticClass()},
        {TBitmap::StaticClass()->TypeInfo(), nullptr, "", TqorPictureProperty::StaticClass()},
        {TBitmap::StaticClass()->TypeInfo(), nullptr, "", TqorBitmapProperty::StaticClass()},
        {TqorDataSet::StaticClass()->TypeInfo(), nullptr, "", TqorDataSetProperty::StaticClass()},
        {string, TqorView::StaticClass(), "DataField", TqorDataFieldProperty::StaticClass()},
        {TStrings::StaticClass()->TypeInfo(), nullptr, "", TqorStringsProperty::StaticClass()},
        {TWideStrings::StaticClass()->TypeInfo(), TqorCustomMemoView::StaticClass(), "Memo",
         TqorMemoProperty::StaticClass()},
        {TypeInfoOf<TBrushKind>(), nullptr, "", TqorBrushProperty::StaticClass()},
        {TypeInfoOf<TqorFrameStyle>(), nullptr, "", TqorFrameStyleProperty::StaticClass()},
        {string, TqorMemoView::StaticClass(), "DisplayFormat", TqorDisplayFormatProperty::StaticClass()},
        {string, TqorDMPMemoView::StaticClass(), "DisplayFormat", TqorDisplayFormatProperty::StaticClass()},
        {string, TqorMemoView::StaticClass(), "Style", TqorStyleProperty::StaticClass()},
        {extended, TqorDataBand::StaticClass(), "ColumnWidth", TqorLocSizeXProperty::StaticClass()},
        {extended, TqorDataBand::StaticClass(), "ColumnGap", TqorLocSizeXProperty::StaticClass()},
        {string, TqorPrintOptions::StaticClass(), "Printer", TqorPrinterProperty::StaticClass()},
        {integer, TqorPrintOptions::StaticClass(), "PrintOnSheet", TqorPaperProperty::StaticClass()},
        {extended, nullptr, "NextCrossGap", TqorLocSizeXProperty::StaticClass()},
        {extended, nullptr, "AddWidth", TqorLocSizeXProperty::StaticClass()},
        {extended, nullptr, "AddHeight", TqorLocSizeYProperty::StaticClass()},
    };
    // These rows are registered after the editors added by qorRegisterDesignerPropertyEditors, in
    // the table's order.
    for (const auto& row : rows)
        editors->Register(row.Type, row.Class, QString::fromLatin1(row.Name), row.Editor);
}

void RegisterHiddenProperties() {
    // Each row names a class and its hidden properties as one semicolon-separated list, turned
    // into a QString from Latin-1 before qorHideProperties receives it.
    const std::pair<const TClass*, const char*> rows[] = {
        {TqorReport::StaticClass(),
         "DefaultLanguage;IniFile;Name;Preview;ScriptLanguage;ScriptText;Tag;Variables;"
         "DataSetName;DotMatrixReport;OldStyleProgress;ShowProgress;StoreInDFM;ParentReport"},
        {TqorEngineOptions::StaticClass(),
         "NewSilentMode;MaxMemSize;PrintIfEmpty;SilentMode;TempDir;UseFileCache"},
        {TqorPreviewOptions::StaticClass(),
         "AllowEdit;Buttons;DoubleBuffered;Maximized;MDIChild;Modal;ShowCaptions;Zoom;ZoomMode"},
        {TqorReportOptions::StaticClass(), "CreateDate;LastChange;Compressed;Password"},
        {TqorReportPage::StaticClass(),
         "Bin;BinOtherPages;ColumnWidth;ColumnPositions;DataSetName;HGuides;VGuides"},
        {TqorDMPPage::StaticClass(), "BackPicture;Color;Font;Frame"},
        {TqorReportComponent::StaticClass(), "GroupIndex"},
        {TqorView::StaticClass(), "DataSetName"},
        {TqorBand::StaticClass(), "Vertical"},
        {TqorDataBand::StaticClass(), "DataSetName"},
        {TqorGroupHeader::StaticClass(), "DrillName"},
        {TFont::StaticClass(), "Height;Pitch"},
        {TqorHighlight::StaticClass(), "Active"},
        {TqorPictureView::StaticClass(), "ImageIndex"},
        {TqorSubreport::StaticClass(), "Page"},
        {TqorDataPage::StaticClass(), "Left;Tag;Top;Visible"},
        {TqorCustomMemoView::StaticClass(), "FirstParaBreak;LastParaBreak"},
    };
    for (const auto& [cls, props] : rows)
        qorHideProperties(cls, QString::fromLatin1(props));
}

} // namespace

void qorRegisterDesignerEditors() {
    // A function-local static runs the lambda once, and C++ makes that initialisation thread-safe;
    // if a registration throws, the static stays uninitialised and the next call runs all four
    // steps again from the start.
    static const bool done = [] {
        RegisterPalette();
        RegisterComponentEditors();
        RegisterPropertyEditors();
        RegisterHiddenProperties();
        return true;
    }();
    (void)done;
}

// TqorDesignerForm: the formatting tool bars' commands, applied to every selected object, and
// the colour, line-style, highlight and font pickers that feed them.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnCtrls_selectors.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorEditHilite.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDMPClass.h"
#include "report/qorModalForm.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The tool bars' command codes (the controls' tags).
enum TFormatTag {
    ftgFontName = 0,
    ftgFontSize = 1,
    // Tag 3, between these two, is italic. The ranges below map tags 2, 3 and 4 to BoldB, ItalicB
    // and UnderlineB in that order.
    ftgBold = 2,
    ftgUnderline = 4,
    ftgFontColor = 5,
    ftgHAlignFirst = 7,
    ftgHAlignLast = 10,
    ftgVAlignFirst = 11,
    ftgVAlignLast = 13,
    // Tags 20 to 23 stand for the top, bottom, left and right frame lines, in that order.
    ftgFrameTop = 20,
    ftgFrameRight = 23,
    ftgFrameAll = 24,
    ftgFrameNo = 25,
    ftgFillColor = 26,
    ftgFrameColor = 27,
    ftgFrameStyle = 28,
    ftgFrameWidth = 29,
    ftgRotation = 30,
    ftgFitToGrid = 31,
    ftgShadow = 32,
    ftgStyle = 33,
    // Tags 34 to 42 give the DMP font style tag - 34, so nine styles from 0 to 8.
    ftgDMPFirst = 34,
    ftgDMPLast = 42,
    ftgFont = 43
};

// What one click applies, read from the controls once before any object changes.
struct TFormat {
    // Stays -1 when the sender is no TComponent, which matches none of the command branches.
    int Tag = -1;
    QString FontName;
    int FontSize = 0;
    bool Pressed = false;
    TqorHAlign HAlign = haLeft;
    TqorVAlign VAlign = vaTop;
    TqorFrameTypes FrameLines;
    long double FrameWidth = 0;
    int Rotation = 0;
    QString Style;
    bool Checked = false;
    // Holds a value only for ftgFont; that case returns before any object changes when the dialog
    // is cancelled.
    std::optional<TFontDialogData> Font;
};

// The degrees of the rotation menu's items, R0MI to R270MI.
int RotationOf(const QString& itemName) {
    // Drops the leading R and the trailing MI. R90MI gives mid(1, 2) = "90", so 90, and R0MI gives
    // mid(1, 1) = "0". A name that is no number gives 0.
    return itemName.mid(1, itemName.size() - 3).toInt();
}

bool Pressed(const TqorDesignerForm& form, const char* name) {
    // A button that cannot be found counts as not pressed.
    auto* button = form.Find<TToolButton>(name);
    return button && button->IsPressed();
}

// A frame: a view's or a report page's.
TqorFrame* FrameOf(TqorComponent* object) {
    if (auto* view = ObjectAs<TqorView>(object)) return view->Frame();
    if (auto* page = ObjectAs<TqorReportPage>(object)) return page->Frame();
    return nullptr;
}

// Copies the object's style set into scratch and returns scratch, or null for any other type.
// Changes to it reach the object only through SetDMPStyle.
TqorDMPFontStyles* DMPStyleOf(TqorComponent* object, TqorDMPFontStyles& scratch) {
    if (auto* memo = ObjectAs<TqorDMPMemoView>(object))
        scratch = memo->FontStyle();
    else if (auto* line = ObjectAs<TqorDMPLineView>(object))
        scratch = line->FontStyle();
    else if (auto* page = ObjectAs<TqorDMPPage>(object))
        scratch = page->FontStyle();
    else
        return nullptr;
    return &scratch;
}

void SetDMPStyle(TqorComponent* object, TqorDMPFontStyles value) {
    if (auto* memo = ObjectAs<TqorDMPMemoView>(object))
        memo->SetFontStyle(value);
    else if (auto* line = ObjectAs<TqorDMPLineView>(object))
        line->SetFontStyle(value);
    else if (auto* page = ObjectAs<TqorDMPPage>(object))
        page->SetFontStyle(value);
}

long double ToGrid(long double value, long double step) {
    // Rounds to the nearest multiple, ties to even. Value 13 with step 5 gives 2.6, then 3, then
    // 15; value 12.5 gives 2.5, then 2, then 10. A step of zero or less keeps the value.
    return step > 0 ? RoundHalfEven(value / step) * step : value;
}

// Commands after which a formatted text object no longer follows its style.
bool DropsStyle(int tag) {
    // Covers tags 0 to 5, 20 to 29 (fill colour included) and 32. Alignment, rotation and
    // fit-to-grid keep the style.
    return (tag >= ftgFontName && tag <= ftgFontColor) || (tag >= ftgFrameTop && tag <= ftgFrameWidth) ||
           tag == ftgShadow;
}

} // namespace

void TqorDesignerForm::ToolButtonClick(TObject* sender) {
    // The flag is raised while controls are set from code, as below, so their change events don't
    // apply formatting again.
    if (FUpdatingControls || !sender) return;
    TFormat format;
    format.Tag = ObjectAs<TComponent>(sender) ? static_cast<TComponent*>(sender)->Tag() : -1;
    // Everything typed or chosen is read and checked first, so that a bad value changes
    // nothing rather than some of the objects.
    switch (format.Tag) {
    case ftgFontName:
        // With no font chosen in the list, the click does nothing.
        if (FontNameCB->ItemIndex() < 0) return;
        format.FontName = FontNameCB->Items()->Get(FontNameCB->ItemIndex());
        break;
    case ftgFontSize: {
        bool ok = false;
        format.FontSize = Find<TComboEdit>("FontSizeCB")->Text().trimmed().toInt(&ok);
        // The size must be a positive whole number. " 12" passes after trimming; "12.5" fails
        // toInt.
        if (!ok || format.FontSize <= 0) return;
        break;
    }
    case ftgFrameWidth: {
        const QString text = Find<TComboEdit>("FrameWidthCB")->Text();
        if (!qorIsValidFloat(text)) return;
        format.FrameWidth = qorStrToFloat(text);
        // NaN fails the > 0 test and infinity the isfinite test, so neither reaches a frame.
        if (!(format.FrameWidth > 0) || !std::isfinite(double(format.FrameWidth))) return;
        break;
    }
    case ftgRotation:
        format.Rotation = RotationOf(static_cast<TComponent*>(sender)->Name());
        break;
    case ftgStyle:
        // Index 0 leaves Style empty, and memos then lose their style.
        if (StyleCB->ItemIndex() > 0) format.Style = StyleCB->Items()->Get(StyleCB->ItemIndex());
        break;
    case ftgFont: {
        TFontDialogData data;
        // The dialog opens on the first selected object's font, or on the dialog defaults when
        // nothing is selected.
        if (!SelectedObjects().isEmpty()) {
            const TqorFont* font = SelectedObjects().first()->Font();
            data.Family = font->Name();
            data.Size = font->Size();
            data.Bold = font->Style().Contains(fsBold);
            data.Italic = font->Style().Contains(fsItalic);
            data.Underline = font->Style().Contains(fsUnderline);
            data.StrikeOut = font->Style().Contains(fsStrikeOut);
            data.Color = font->Color();
        }
        if (!Interaction().FontDialog(data)) return;
        format.Font = data;
        break;
    }
    default:
        break;
    }
    // For the DMP items, a checked item removes its style and an unchecked one adds it.
    if (auto* item = ObjectAs<TMenuItem>(sender)) format.Checked = item->IsChecked();
    const char* styleButtons[] = {"BoldB", "ItalicB", "UnderlineB"};
    if (format.Tag >= ftgBold && format.Tag <= ftgUnderline)
        format.Pressed = Pressed(*this, styleButtons[format.Tag - ftgBold]);
    const char* frameButtons[] = {"FrameTopB", "FrameBottomB", "FrameLeftB", "FrameRightB"};
    const TqorFrameType frameLines[] = {ftTop, ftBottom, ftLeft, ftRight};
    if (format.Tag >= ftgFrameTop && format.Tag <= ftgFrameRight)
        format.Pressed = Pressed(*this, frameButtons[format.Tag - ftgFrameTop]);
    if (format.Tag == ftgShadow) format.Pressed = Pressed(*this, "ShadowB");
    // The first pressed button wins, checked left, centre, right; none gives haBlock. Vertically,
    // neither top nor middle gives vaBottom.
    format.HAlign = Pressed(*this, "TextAlignLeftB")     ? haLeft
                    : Pressed(*this, "TextAlignCenterB") ? haCenter
                    : Pressed(*this, "TextAlignRightB")  ? haRight
                                                         : haBlock;
    format.VAlign = Pressed(*this, "TextAlignTopB")      ? vaTop
                    : Pressed(*this, "TextAlignMiddleB") ? vaCenter
                                                         : vaBottom;

    bool changed = false;
    for (TqorComponent* object : QList<TqorComponent*>(SelectedObjects())) {
        // Objects locked against changes are skipped and don't count toward changed.
        if (object->Restrictions().Contains(rfDontModify)) continue;
        auto* memo = ObjectAs<TqorCustomMemoView>(object);
        auto* view = ObjectAs<TqorView>(object);
        TqorFrame* frame = FrameOf(object);
        const int tag = format.Tag;
        TqorFont* font = object->Font();
        if (tag == ftgFontName) {
            font->SetName(format.FontName);
        } else if (tag == ftgFontSize) {
            font->SetSize(float(format.FontSize));
        } else if (tag >= ftgBold && tag <= ftgUnderline) {
            const TFontStyle style = tag == ftgBold ? fsBold : tag == ftgUnderline ? fsUnderline : fsItalic;
            TFontStyles styles = font->Style();
            format.Pressed ? styles.Include(style) : styles.Exclude(style);
            font->SetStyle(styles);
        } else if (tag == ftgFontColor) {
            // FColor was set by OnColorChanged before it called this method.
            font->SetColor(FColor);
        } else if (tag >= ftgHAlignFirst && tag <= ftgHAlignLast) {
            if (memo) memo->SetHAlign(format.HAlign);
        } else if (tag >= ftgVAlignFirst && tag <= ftgVAlignLast) {
            if (memo) memo->SetVAlign(format.VAlign);
        } else if (tag >= ftgFrameTop && tag <= ftgFrameNo) {
            if (frame) {
                TqorFrameTypes lines = frame->Typ();
                // All and No replace the whole set; the other four buttons add or remove one line
                // according to their pressed state.
                if (tag == ftgFrameAll)
                    lines = {ftLeft, ftRight, ftTop, ftBottom};
                else if (tag == ftgFrameNo)
                    lines = {};
                else if (format.Pressed)
                    lines.Include(frameLines[tag - ftgFrameTop]);
                else
                    lines.Exclude(frameLines[tag - ftgFrameTop]);
                frame->SetTyp(lines);
            }
        } else if (tag == ftgFillColor) {
            if (view) {
                view->SetColor(FColor);
            } else if (auto* page = ObjectAs<TqorReportPage>(object)) {
                page->SetColor(FColor);
            } else if (auto* dialog = ObjectAs<TqorDialogPage>(object)) {
                dialog->SetColor(FColor);
                // Filling a dialog page also recolours the workspace.
                FWorkspace->SetColor(FColor);
            }
        } else if (tag == ftgFrameColor) {
            if (frame) frame->SetColor(FColor);
        } else if (tag == ftgFrameStyle) {
            if (frame) frame->SetStyle(TqorFrameStyle(FLineStyle));
        } else if (tag == ftgFrameWidth) {
            if (frame) frame->SetWidth(format.FrameWidth);
        } else if (tag == ftgRotation) {
            if (memo) memo->SetRotation(format.Rotation);
        } else if (tag == ftgFitToGrid) {
            const long double gridX = FWorkspace->Logic().GridX(), gridY = FWorkspace->Logic().GridY();
            const long double width = ToGrid(object->Width(), gridX),
                              height = ToGrid(object->Height(), gridY);
            object->SetBounds(ToGrid(object->Left(), gridX), ToGrid(object->Top(), gridY),
                              width == 0 ? gridX : width, height == 0 ? gridY : height);
        } else if (tag == ftgShadow) {
            if (frame) frame->SetDropShadow(format.Pressed);
        } else if (tag == ftgStyle) {
            if (memo) memo->SetStyle(format.Style);
        } else if (tag >= ftgDMPFirst && tag <= ftgDMPLast) {
            TqorDMPFontStyles scratch;
            if (TqorDMPFontStyles* styles = DMPStyleOf(object, scratch)) {
                const auto style = TqorDMPFontStyle(tag - ftgDMPFirst);
                format.Checked ? styles->Exclude(style) : styles->Include(style);
                SetDMPStyle(object, *styles);
            }
        } else if (tag == ftgFont) {
            const TFontDialogData& chosen = *format.Font;
            font->SetName(chosen.Family);
            font->SetSize(float(chosen.Size));
            TFontStyles styles;
            if (chosen.Bold) styles.Include(fsBold);
            if (chosen.Italic) styles.Include(fsItalic);
            if (chosen.Underline) styles.Include(fsUnderline);
            if (chosen.StrikeOut) styles.Include(fsStrikeOut);
            font->SetStyle(styles);
            font->SetColor(chosen.Color);
        }
        if (memo) {
            if (DropsStyle(tag)) {
                memo->SetStyleName(QString());
                // StyleCB goes back to index 0 under the raised flag, so its change does not come
                // back here as ftgStyle. std::exchange restores the outer value rather than
                // clearing it.
                const bool was = std::exchange(FUpdatingControls, true);
                StyleCB->SetItemIndex(0);
                FUpdatingControls = was;
            }
            // Each memo in turn becomes the sample, so the last memo in the selection is the one
            // kept.
            FSampleFormat->SetAsSample(memo);
        }
        // Set for every unlocked object, even one the command did not touch; an alignment click on
        // a selected band still marks the report modified.
        changed = true;
    }
    if (!changed) return;
    FModifiedBy = this;
    SetModified(true);
    // These commands change more than the clicked control shows: all frame buttons, the DMP items
    // and the font controls. So the controls are refreshed.
    if (format.Tag == ftgFrameAll || format.Tag == ftgFrameNo ||
        (format.Tag >= ftgDMPFirst && format.Tag <= ftgFont))
        UpdateControls();
}

// ---- pickers

void TqorDesignerForm::FontColorBClick(TObject* sender) {
    auto* button = ObjectAs<TControl>(sender);
    if (!button) return;
    // Without a selected view, the picker opens on this constant.
    TAlphaColor color = 0xFF000000;
    if (!SelectedObjects().isEmpty())
        if (auto* view = ObjectAs<TqorView>(SelectedObjects().first())) {
            // The button's tag picks the colour shown: font colour, frame colour, or the fill
            // colour for any other tag.
            switch (button->Tag()) {
            case ftgFontColor:
                color = view->Font()->Color();
                break;
            case ftgFrameColor:
                color = view->Frame()->Color();
                break;
            default:
                color = view->Color();
                break;
            }
        }
    auto* selector = qorShowSelector<TqorColorSelector>(button);
    selector->SetColor(color);
    selector->SetBtnCaption(qorResources()->Get(QStringLiteral("dsColorOth")));
    // On a pick, OnColorChanged stores FColor and reruns ToolButtonClick with the selector as
    // sender, so the command comes from the selector's Tag.
    selector->OnColorChanged = TNotifyEvent(this, &TqorDesignerForm::OnColorChanged);
}

void TqorDesignerForm::FrameStyleBClick(TObject* sender) {
    auto* selector = qorShowSelector<TqorLineSelector>(ObjectAs<TControl>(sender));
    // Same path for line styles: OnStyleChanged stores FLineStyle before the command runs.
    selector->OnStyleChanged = TNotifyEvent(this, &TqorDesignerForm::OnStyleChanged);
}

void TqorDesignerForm::OnColorChanged(TObject* sender) {
    auto* selector = ObjectAs<TqorColorSelector>(sender);
    if (!selector) return;
    // FColor must be set before ToolButtonClick, which reads it for font, fill and frame colour.
    FColor = selector->Color();
    ToolButtonClick(selector);
}

void TqorDesignerForm::OnStyleChanged(TObject* sender) {
    auto* selector = ObjectAs<TqorLineSelector>(sender);
    if (!selector) return;
    FLineStyle = selector->Style();
    ToolButtonClick(selector);
}

void TqorDesignerForm::HighlightBClick(TObject*) {
    if (SelectedObjects().isEmpty()) return;
    // The editor works on the first selected object, and only when that is a memo.
    auto* first = ObjectAs<TqorCustomMemoView>(SelectedObjects().first());
    if (!first) return;
    TObjectPtr<TqorHighlightEditorForm> dialog(Construct<TqorHighlightEditorForm>(this));
    dialog->SetMemoView(first);
    dialog->FormShow();
    if (qorShowModal(*dialog) != mrOk) return; // closing with OK has written the highlight
    // Only TqorMemoView objects get the copy. The first is skipped because the dialog has already
    // written it.
    for (TqorComponent* object : SelectedObjects())
        if (auto* memo = ObjectAs<TqorMemoView>(object); memo && memo != first)
            memo->SetHighlight(first->Highlight());
    // The report counts as modified after OK even when no other memo was selected.
    SetModified(true);
}

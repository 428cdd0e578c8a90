/*
 * Registers every control, form, application and common dialog class, together with the drawing
 * classes, with the class registry. The work sits in the initialiser of a function-local static,
 * so the list goes to RegisterClasses once, however often RegisterFormsClasses is called. The
 * included headers supply each class's StaticClass.
 */
#include "platform/ControlsComboEdit.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/ControlsTree.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

void RegisterFormsClasses() {
    // C++ runs a local static's initialiser exactly once, even when first calls arrive together.
    // Later calls find it done and return at once, which is what makes repeated calls harmless.
    static const bool registered = [] {
        // The drawing classes are registered before the list below, so both sets are in the
        // registry once this lambda returns.
        RegisterGraphicsClasses();
        // A class that scripts or stored files must find by name needs an entry here and its
        // header among the includes above.
        RegisterClasses({
            TFmxObject::StaticClass(),
            TPosition::StaticClass(),
            TControl::StaticClass(),
            TStyledControl::StaticClass(),
            TTextControl::StaticClass(),
            TLabel::StaticClass(),
            TCustomButton::StaticClass(),
            TButton::StaticClass(),
            TSpeedButton::StaticClass(),
            TCheckBox::StaticClass(),
            TRadioButton::StaticClass(),
            TGroupBox::StaticClass(),
            TPanel::StaticClass(),
            TCalloutPanel::StaticClass(),
            TToolBar::StaticClass(),
            TStatusBar::StaticClass(),
            TImageControl::StaticClass(),
            TCustomEdit::StaticClass(),
            TEdit::StaticClass(),
            TMemo::StaticClass(),
            TDateEdit::StaticClass(),
            TListBoxItem::StaticClass(),
            TCustomListBox::StaticClass(),
            TListBox::StaticClass(),
            TCustomComboBox::StaticClass(),
            TComboBox::StaticClass(),
            TComboEdit::StaticClass(),
            TTreeViewItem::StaticClass(),
            TTreeView::StaticClass(),
            TScrollBox::StaticClass(),
            TValueControl::StaticClass(),
            TProgressBar::StaticClass(),
            TCustomTrack::StaticClass(),
            TTrack::StaticClass(),
            TTrackBar::StaticClass(),
            TBitmapTrackBar::StaticClass(),
            TScrollBar::StaticClass(),
            TSmallScrollBar::StaticClass(),
            TSwitch::StaticClass(),
            TArcDial::StaticClass(),
            TExpander::StaticClass(),
            TExpanderButton::StaticClass(),
            TSplitter::StaticClass(),
            TSizeGrip::StaticClass(),
            TAniIndicator::StaticClass(),
            TPathLabel::StaticClass(),
            TThumb::StaticClass(),
            TCommonCustomForm::StaticClass(),
            TCustomForm::StaticClass(),
            TForm::StaticClass(),
            TDataModule::StaticClass(),
            TApplication::StaticClass(),
            TCommonDialog::StaticClass(),
            TOpenDialog::StaticClass(),
            TSaveDialog::StaticClass(),
            TFontDialog::StaticClass(),
            TColorDialog::StaticClass(),
            TPrintDialog::StaticClass(),
            TPrinterSetupDialog::StaticClass(),
        });
        // The value is never read; it only gives the static something to initialise.
        return true;
    }();
    (void)registered;
}

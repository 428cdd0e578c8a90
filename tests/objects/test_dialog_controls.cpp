// The dialog controls: each one's size, name and designer entry, the properties it forwards or
// keeps, the dialog's font they show, templates holding all sixteen, scripts in the four
// languages reaching each of them, and a dialog page answered by the test while a report is
// prepared.
#include "addin_support.h"

#include "foundation/qorFMX_controls.h"
#include "objects/qorDCtrl.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Strings.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDsgnIntf.h"
#include "report/qorModalForm.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <initializer_list>
#include <utility>

using namespace addintest;

namespace {

class DialogControlsTest : public AddInTest {
protected:
    // Every test starts with an empty dialog page named Dialog1 on the fixture's report.
    void SetUp() override {
        AddInTest::SetUp();
        NewDialog();
    }
    // The modal form hook is cleared before the base tear-down, since a hook set by a test
    // captures that test's locals by reference.
    void TearDown() override {
        qorSetModalFormHook({});
        AddInTest::TearDown();
    }
    // Builds the page owned by the current report; tests that redo the base set-up call it again
    // for the new report.
    void NewDialog() {
        dialog = Construct<TqorDialogPage>(report.get());
        dialog->SetName(QStringLiteral("Dialog1"));
    }
    template <typename T>
    T* Add(TComponent* parent = nullptr) {
        auto* control = Construct<T>(parent ? parent : dialog);
        control->CreateUniqueName();
        return control;
    }
    template <typename T>
    T* Find(const char* name) {
        // Looks an object up by name anywhere in the report and returns it as T.
        return ObjectAs<T>(report->FindObject(QString::fromLatin1(name)));
    }
    // Every control once, each given a value away from its default.
    void AddAll();

    TqorDialogPage* dialog = nullptr;
};

struct TControlCase {
    // One row per control class: the name its first instance receives, its default size, its
    // description and its designer button image.
    const TClass* Class;
    const char* Name;
    int Width, Height; // -1: none of its own
    const char* Description;
    int Image; // -1: not offered by the designer
};

TEST_F(DialogControlsTest, EachControlHasItsSizeNameDescriptionAndDesignerEntry) {
    const TControlCase cases[] = {
        {TqorLabelControl::StaticClass(), "Label1", -1, -1, "Label control", 112},
        {TqorEditControl::StaticClass(), "Edit1", 121, 21, "Edit control", 113},
        {TqorMemoControl::StaticClass(), "Memo1", 185, 89, "Memo control", 114},
        {TqorButtonControl::StaticClass(), "Button1", 75, 25, "Button control", 115},
        {TqorCheckBoxControl::StaticClass(), "CheckBox1", 97, 17, "CheckBox control", 116},
        {TqorRadioButtonControl::StaticClass(), "RadioButton1", 113, 17, "RadioButton control", 117},
        {TqorListBoxControl::StaticClass(), "ListBox1", 121, 97, "ListBox control", 118},
        {TqorComboBoxControl::StaticClass(), "ComboBox1", 145, 21, "ComboBox control", 119},
        {TqorPanelControl::StaticClass(), "Panel1", 185, 41, "Panel control", 144},
        {TqorGroupBoxControl::StaticClass(), "GroupBox1", 185, 105, "GroupBox control", 143},
        {TqorDateEditControl::StaticClass(), "DateEdit1", 145, 21, "DateEdit control", 145},
        {TqorImageControl::StaticClass(), "Image1", 100, 100, "Image control", 103},
        {TqorBevelControl::StaticClass(), "Bevel1", 50, 50, "Bevel object", -1},
        {TqorBitBtnControl::StaticClass(), "BitBtn1", 75, 25, "BitBtn control", -1},
        {TqorSpeedButtonControl::StaticClass(), "SpeedButton1", 22, 22, "SpeedButton control", -1},
    };
    TqorObjectCollection* objects = qorObjects();
    for (const TControlCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Created through the class reference on the dialog page, then named as Add would name it.
        auto* control = ObjectAs<TqorDialogControl>(c.Class->Create(dialog));
        ASSERT_NE(control, nullptr);
        control->CreateUniqueName();
        EXPECT_EQ(control->Name(), QString::fromLatin1(c.Name));
        ASSERT_NE(control->Control(), nullptr);
        EXPECT_EQ(control->Control()->Parent(), dialog->Form());
        // Labels have no default size of their own, so only the other classes check width and
        // height, including the platform control's width.
        if (c.Width >= 0) {
            EXPECT_EQ(double(control->Width()), c.Width);
            EXPECT_EQ(double(control->Height()), c.Height);
            EXPECT_EQ(control->Control()->Width(), c.Width);
        }
        EXPECT_EQ(control->GetDescription(), QString::fromLatin1(c.Description));
        // Every control can be read from a template; only twelve are offered.
        EXPECT_EQ(GetClass(control->ClassName()), c.Class);
        // The designer list is searched for the class; image stays -1 when there is no entry, and
        // any entry found must be in the dialog category alone.
        int image = -1;
        for (int i = 0; i < objects->Count(); ++i)
            if (objects->Items(i)->ClassRef == c.Class) {
                image = objects->Items(i)->ButtonImageIndex;
                EXPECT_EQ(objects->Items(i)->Category, TqorObjectCategories{ctDialog});
            }
        EXPECT_EQ(image, c.Image);
    }
    // The shared base of the edit-like controls is registered but cannot be created.
    EXPECT_FALSE(TqorCustomEditControl::StaticClass()->CanCreate());
}

TEST_F(DialogControlsTest, NewControlsStartFromTheirPublishedDefaults) {
    auto* label = Add<TqorLabelControl>();
    EXPECT_TRUE(label->AutoSize());
    EXPECT_FALSE(label->WordWrap());
    EXPECT_EQ(label->Alignment(), TTextAlign::taLeading);
    auto* memo = Add<TqorMemoControl>();
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_TRUE(memo->TabStop());
    EXPECT_EQ(Add<TqorCheckBoxControl>()->Alignment, taRightJustify);
    EXPECT_EQ(Add<TqorRadioButtonControl>()->Alignment, taRightJustify);
    // A new list box has nothing selected.
    EXPECT_EQ(Add<TqorListBoxControl>()->ItemIndex(), -1);

    // "-", which older templates hold, shows the text; any other character hides it.
    auto* edit = Add<TqorEditControl>();
    EXPECT_EQ(edit->PasswordChar(), u'-');
    EXPECT_FALSE(edit->Edit()->Password());
    // Any other character switches the platform edit to password mode and is kept as the password
    // character.
    edit->SetPasswordChar(u'*');
    EXPECT_TRUE(edit->Edit()->Password());
    EXPECT_EQ(edit->PasswordChar(), u'*');
}

TEST_F(DialogControlsTest, PropertiesReachTheirPlatformControls) {
    auto* combo = Add<TqorComboBoxControl>();
    // The combo box's text is its item list, one item per CR LF line.
    combo->SetText(QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(combo->ComboBox()->Items()->Count(), 2);
    EXPECT_EQ(combo->Text(), combo->ComboBox()->Items()->Text());
    // Only the start is compared with what was set; the text read back may carry more after it.
    EXPECT_TRUE(combo->Text().startsWith(u"one\r\ntwo"));
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->ComboBox()->ItemIndex(), 1);

    auto* list = Add<TqorListBoxControl>();
    list->Items()->SetText(QStringLiteral("a\r\nb\r\nc"));
    list->SetItemIndex(2);
    EXPECT_EQ(list->ListBox()->ItemIndex(), 2);

    auto* button = Add<TqorButtonControl>();
    // Modal result, default flag and caption are all passed on to the platform button.
    button->SetModalResult(mrOk);
    button->SetDefault(true);
    button->SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(button->Button()->ModalResult(), mrOk);
    EXPECT_TRUE(button->Button()->Default());
    EXPECT_EQ(button->Button()->Text(), "OK");

    auto* date = Add<TqorDateEditControl>();
    // The date reaches the platform date edit as the same number.
    date->SetDate(45000);
    EXPECT_EQ(date->DateEdit()->Date(), 45000);

    auto* check = Add<TqorCheckBoxControl>();
    check->SetChecked(true);
    EXPECT_TRUE(check->CheckBox()->IsChecked());

    // A panel keeps its caption although the platform panel shows none.
    auto* panel = Add<TqorPanelControl>();
    panel->PanelCaption = QStringLiteral("Options");
    // Read through the published "Caption" property, which serves PanelCaption.
    EXPECT_EQ(GetStrProp(panel, u"Caption"), "Options");

    // Controls on a group box sit on its platform control.
    auto* group = Add<TqorGroupBoxControl>();
    // Owned by the group box instead of the dialog.
    auto* inside = Add<TqorRadioButtonControl>(group);
    EXPECT_EQ(inside->Control()->Parent(), group->Control());
}

TEST_F(DialogControlsTest, ControlsShowTheDialogsFontUnlessGivenTheirOwn) {
    dialog->SetClientWidth(300);
    dialog->SetClientHeight(230);
    // Sets left to 10 and the given top, then returns the control. Every control except the label
    // is placed after the dialog font changes.
    auto place = [](TqorDialogControl* control, long double top) {
        control->SetLeft(10);
        control->SetTop(top);
        return control;
    };
    auto* label = Add<TqorLabelControl>();
    label->SetCaption(QStringLiteral("Continent:"));
    place(label, 10);
    auto* combo = Add<TqorComboBoxControl>();
    combo->SetText(QStringLiteral("Europe\r\nAsia"));
    combo->SetItemIndex(0);
    auto* list = Add<TqorListBoxControl>();
    list->Items()->SetText(QStringLiteral("Apples\r\nBread"));
    list->SetHeight(60);
    auto* date = Add<TqorDateEditControl>();
    date->SetDate(45275);
    auto* edit = Add<TqorEditControl>();
    edit->SetText(QStringLiteral("Qorbis"));
    auto* own = Add<TqorComboBoxControl>();
    own->SetText(QStringLiteral("Larger"));
    own->SetItemIndex(0);
    // This combo box gets a size of its own, 14, so the dialog's font should not override it.
    own->Font()->SetSize(14);
    // A font the page takes later reaches the controls that follow it.
    dialog->Font()->SetSize(10);
    for (const auto& [control, top] : std::initializer_list<std::pair<TqorDialogControl*, long double>>{
             {combo, 30}, {list, 60}, {date, 130}, {edit, 160}, {own, 190}})
        place(control, top);

    // QFontInfo reports the font the widget actually resolved; the dialog font's size 10 shows as
    // a pixel size of 10.
    const QFontInfo labelFont(label->Control()->Widget()->font());
    EXPECT_EQ(labelFont.pixelSize(), 10);
    // The label sized to its text grew with the font: nothing of it is cut off.
    EXPECT_GE(label->Control()->Width(),
              QFontMetrics(label->Control()->Widget()->font()).horizontalAdvance(label->Caption()));
    // The label was placed before the font change and these four after it, yet all show the same
    // family and pixel size.
    for (TqorDialogControl* control : std::initializer_list<TqorDialogControl*>{combo, list, date, edit}) {
        SCOPED_TRACE(control->Name().toStdString());
        const QFontInfo font(control->Control()->Widget()->font());
        EXPECT_EQ(font.family(), labelFont.family());
        EXPECT_EQ(font.pixelSize(), labelFont.pixelSize());
    }
    EXPECT_EQ(QFontInfo(own->Control()->Widget()->font()).pixelSize(), 14);

    // Runs only when QOR_SAVE_SCREENSHOTS is set: the form is shown, grabbed, saved as an 8-bit
    // indexed PNG in the test data folder, then hidden.
    if (qEnvironmentVariableIsSet("QOR_SAVE_SCREENSHOTS")) {
        dialog->Form()->Show();
        dialog->Form()
            ->Widget()
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_Indexed8)
            .save(QStringLiteral(QOR_TEST_DATA_DIR "/objects/dialog-page.png"));
        dialog->Form()->Hide();
    }
}

TEST_F(DialogControlsTest, AnAutoSizedLabelTakesItsMeasuredSizeWhenDrawn) {
    auto* label = Add<TqorLabelControl>();
    label->SetCaption(QStringLiteral("A label of some length"));
    QImage image = Blank(300, 100);
    TCanvas canvas(&image);
    // Drawing measures the auto-sized label; afterwards the object's size equals the platform
    // label's.
    label->Draw(&canvas, 1, 1, 0, 0);
    canvas.EndScene();
    EXPECT_GT(double(label->Width()), 50);
    EXPECT_EQ(double(label->Width()), label->LabelCtl()->Width());
    EXPECT_EQ(double(label->Height()), label->LabelCtl()->Height());

    // Without auto size the label takes the object's size before the report runs.
    label->SetAutoSize(false);
    label->SetWidth(40);
    label->SetHeight(30);
    label->LabelCtl()->SetWidth(10);
    // BeforeStartReport pushes the object's 40 by 30 onto the platform label, replacing the width
    // of 10 set just before.
    label->BeforeStartReport();
    EXPECT_EQ(label->LabelCtl()->Width(), 40);
    EXPECT_EQ(label->LabelCtl()->Height(), 30);
}

void DialogControlsTest::AddAll() {
    // One control of each class in the first test's list, all on the dialog, so each takes the
    // name ending in 1. Edit1 and Button1 also name event handlers the template must keep.
    Add<TqorLabelControl>()->SetCaption(QStringLiteral("Name:"));
    auto* edit = Add<TqorEditControl>();
    edit->SetText(QStringLiteral("Smith"));
    edit->SetMaxLength(20);
    edit->SetPasswordChar(u'*');
    edit->OnChange = QStringLiteral("EditChanged");
    Add<TqorMemoControl>()->Lines()->SetText(QStringLiteral("first\r\nsecond"));
    auto* button = Add<TqorButtonControl>();
    button->SetCaption(QStringLiteral("OK"));
    button->SetModalResult(mrOk);
    button->OnClick = QStringLiteral("ButtonClick");
    Add<TqorCheckBoxControl>()->SetChecked(true);
    Add<TqorRadioButtonControl>()->Alignment = taLeftJustify;
    Add<TqorListBoxControl>()->Items()->SetText(QStringLiteral("red\r\ngreen\r\nblue"));
    auto* combo = Add<TqorComboBoxControl>();
    combo->SetText(QStringLiteral("small\r\nlarge"));
    combo->SetItemIndex(1);
    auto* panel = Add<TqorPanelControl>();
    panel->PanelCaption = QStringLiteral("Panel");
    panel->BevelWidth = 3;
    Add<TqorGroupBoxControl>()->SetCaption(QStringLiteral("Group"));
    auto* date = Add<TqorDateEditControl>();
    date->SetDate(45123);
    date->WeekNumbers = true;
    auto* image = Add<TqorImageControl>();
    // A 4 by 3 picture filled with one colour, whose width is checked after reloading.
    image->Picture()->SetSize(4, 3);
    image->Picture()->Clear(0xFF00FF00);
    image->Stretch = true;
    Add<TqorBevelControl>()->SetLeft(8);
    auto* bitBtn = Add<TqorBitBtnControl>();
    bitBtn->SetCaption(QStringLiteral("Go"));
    bitBtn->NumGlyphs = 2;
    // A 2 by 2 glyph filled with 0xFFFF0000, whose pixel (1, 1) is checked after reloading.
    bitBtn->Glyph()->SetSize(2, 2);
    bitBtn->Glyph()->Clear(0xFFFF0000);
    auto* speed = Add<TqorSpeedButtonControl>();
    speed->Flat = true;
    speed->SetGroupIndex(3);
}

TEST_F(DialogControlsTest, TemplatesKeepEveryControlAndSettle) {
    AddAll();
    const QByteArray saved = Save();
    Reload(saved);
    EXPECT_EQ(report->Errors()->Count(), 0) << report->Errors()->Text().toStdString();
    // Loading adds what a template always has (a data page); from then on saving settles.
    const QByteArray again = Save();
    Reload(again);
    // The second and third saves must agree line by line; an empty result from DifferentLines
    // means the template has settled.
    EXPECT_EQ(DifferentLines(again, Save()), "");

    auto* edit = Find<TqorEditControl>("Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "Smith");
    EXPECT_EQ(edit->MaxLength(), 20);
    EXPECT_EQ(edit->PasswordChar(), u'*');
    EXPECT_EQ(edit->OnChange, "EditChanged");
    EXPECT_EQ(Find<TqorLabelControl>("Label1")->Caption(), "Name:");
    EXPECT_EQ(Find<TqorMemoControl>("Memo1")->Lines()->Count(), 2);
    EXPECT_EQ(Find<TqorButtonControl>("Button1")->ModalResult(), mrOk);
    EXPECT_EQ(Find<TqorButtonControl>("Button1")->OnClick, "ButtonClick");
    EXPECT_TRUE(Find<TqorCheckBoxControl>("CheckBox1")->Checked());
    EXPECT_EQ(Find<TqorRadioButtonControl>("RadioButton1")->Alignment, taLeftJustify);
    EXPECT_EQ(Find<TqorListBoxControl>("ListBox1")->Items()->Count(), 3);
    EXPECT_EQ(Find<TqorComboBoxControl>("ComboBox1")->Items()->Count(), 2);
    EXPECT_EQ(Find<TqorComboBoxControl>("ComboBox1")->ItemIndex(), 1);
    EXPECT_EQ(Find<TqorPanelControl>("Panel1")->PanelCaption, "Panel");
    EXPECT_EQ(Find<TqorPanelControl>("Panel1")->BevelWidth, 3);
    EXPECT_EQ(Find<TqorGroupBoxControl>("GroupBox1")->Caption(), "Group");
    EXPECT_EQ(Find<TqorDateEditControl>("DateEdit1")->Date(), 45123);
    EXPECT_TRUE(Find<TqorDateEditControl>("DateEdit1")->WeekNumbers);
    EXPECT_EQ(Find<TqorImageControl>("Image1")->Picture()->Width(), 4);
    EXPECT_TRUE(Find<TqorImageControl>("Image1")->Stretch);
    // The controls the designer no longer offers load too.
    ASSERT_NE(Find<TqorBevelControl>("Bevel1"), nullptr);
    EXPECT_EQ(double(Find<TqorBevelControl>("Bevel1")->Left()), 8);
    EXPECT_EQ(Find<TqorBitBtnControl>("BitBtn1")->Caption(), "Go");
    EXPECT_EQ(Find<TqorBitBtnControl>("BitBtn1")->NumGlyphs, 2);
    // Pixel (1, 1) still holds the fill colour, so the glyph's image data survived, not only its
    // size.
    EXPECT_EQ(Find<TqorBitBtnControl>("BitBtn1")->Glyph()->Pixel(1, 1), 0xFFFF0000u);
    EXPECT_TRUE(Find<TqorSpeedButtonControl>("SpeedButton1")->Flat);
    EXPECT_EQ(Find<TqorSpeedButtonControl>("SpeedButton1")->GroupIndex(), 3);
}

// One assignment per control, written in each language, and what it leaves behind.
struct TAssignment {
    // Object and property name, the value as text, and Kind, which decides how Script writes the
    // value and how the test reads it back.
    const char* Object;
    const char* Property;
    enum { Str, Int, Bool } Kind;
    const char* Value;
};

// One assignment for each control AddAll creates; booleans are written as "1" or "0".
const TAssignment Assignments[] = {
    {"Label1", "Caption", TAssignment::Str, "Hi"},    {"Edit1", "Text", TAssignment::Str, "typed"},
    {"Memo1", "ReadOnly", TAssignment::Bool, "1"},    {"Button1", "ModalResult", TAssignment::Int, "2"},
    {"CheckBox1", "Checked", TAssignment::Bool, "0"}, {"RadioButton1", "Checked", TAssignment::Bool, "1"},
    {"ListBox1", "ItemIndex", TAssignment::Int, "2"}, {"ComboBox1", "ItemIndex", TAssignment::Int, "0"},
    {"Panel1", "Caption", TAssignment::Str, "P"},     {"GroupBox1", "Caption", TAssignment::Str, "G"},
    {"DateEdit1", "Date", TAssignment::Int, "44000"}, {"Image1", "Center", TAssignment::Bool, "1"},
    {"Bevel1", "Visible", TAssignment::Bool, "0"},    {"BitBtn1", "Spacing", TAssignment::Int, "7"},
    {"SpeedButton1", "Down", TAssignment::Bool, "1"},
};

// Builds one script in the given language. Which of the three flags is set picks the wrapper, the
// assignment sign and the line ending. A language that sets none of them gets bare lines ending in
// semicolons and no wrapper.
QString Script(const QString& language) {
    const bool pascal = language == u"ZidadoZurivo";
    const bool basic = language == u"DirazOzirez";
    const bool cpp = language == u"Z++Ozerer";
    QString text = pascal ? QStringLiteral("begin\n") : cpp ? QStringLiteral("{\n") : QString();
    // Appends one assignment: ":=" when pascal is set, "=" otherwise, and a semicolon unless basic
    // is set.
    auto line = [&](const QString& target, const QString& value) {
        text += target + (pascal ? QStringLiteral(" := ") : QStringLiteral(" = ")) + value +
                (basic ? QStringLiteral("\n") : QStringLiteral(";\n"));
    };
    for (const TAssignment& a : Assignments) {
        QString value = QString::fromLatin1(a.Value);
        // Worked example: with pascal set, {"Label1", "Caption", Str, "Hi"} becomes Label1.Caption
        // := 'Hi'; with basic set, {"Memo1", "ReadOnly", Bool, "1"} becomes Memo1.ReadOnly = True.
        if (a.Kind == TAssignment::Str)
            value = pascal ? u'\'' + value + u'\'' : u'"' + value + u'"';
        else if (a.Kind == TAssignment::Bool)
            value = value == u"1" ? QStringLiteral("True") : QStringLiteral("False");
        line(QStringLiteral("%1.%2").arg(QLatin1String(a.Object), QLatin1String(a.Property)), value);
    }
    // Reading back through the script: the list box's index comes from the binding module.
    const QString variables =
        pascal ? QStringLiteral("Report.Variables['%1']") : QStringLiteral("Report.Variables[\"%1\"]");
    // ListBox1.ItemIndex was assigned 2 above, Edit1.Text "typed", and Memo1 holds the two lines
    // from AddAll, so the variables should read 2, "typed" and 2.
    line(variables.arg(QStringLiteral("Index")), QStringLiteral("ListBox1.ItemIndex"));
    line(variables.arg(QStringLiteral("Text")), QStringLiteral("Edit1.Text"));
    line(variables.arg(QStringLiteral("Lines")), QStringLiteral("Memo1.Lines.Count"));
    text += pascal ? QStringLiteral("end.") : cpp ? QStringLiteral("}") : QString();
    return text;
}

TEST_F(DialogControlsTest, ScriptsInEveryLanguageReachEachControl) {
    for (const char* language : {"ZidadoZurivo", "Z++Ozerer", "DirazOzirez", "JScript"}) {
        SCOPED_TRACE(language);
        // Each language starts over: the base set-up makes a new report, and the dialog and its
        // controls are built again on it.
        AddInTest::SetUp();
        NewDialog();
        AddAll();
        // This script has no event procedures.
        Find<TqorEditControl>("Edit1")->OnChange.clear();
        Find<TqorButtonControl>("Button1")->OnClick.clear();
        report->SetScriptLanguage(QString::fromLatin1(language));
        report->ScriptText()->SetText(Script(QString::fromLatin1(language)));
        // Every modal form is closed at once with mrOk, so preparing goes on without waiting for
        // input.
        qorSetModalFormHook([](TCommonCustomForm& form) { form.SetModalResult(mrOk); });
        // On failure the errors and the generated script are printed together.
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString() << "\n"
                                                 << Script(QString::fromLatin1(language)).toStdString();
        for (const TAssignment& a : Assignments) {
            SCOPED_TRACE(a.Object);
            TComponent* object = report->FindObject(QString::fromLatin1(a.Object));
            ASSERT_NE(object, nullptr);
            const QString property = QString::fromLatin1(a.Property);
            // ListBox1 is read through its platform control; 2 is the index the script assigned.
            if (object->InheritsFrom<TqorListBoxControl>())
                EXPECT_EQ(static_cast<TqorListBoxControl*>(object)->ListBox()->ItemIndex(), 2);
            else if (a.Kind == TAssignment::Str)
                EXPECT_EQ(GetStrProp(object, property), QString::fromLatin1(a.Value));
            else if (property == u"Date")
                EXPECT_EQ(double(GetFloatProp(object, property)), 44000);
            else
                EXPECT_EQ(GetOrdProp(object, property), QString::fromLatin1(a.Value).toInt());
        }
        EXPECT_EQ(report->Variables()->GetVariable("Index").AsInteger(), 2);
        EXPECT_EQ(report->Variables()->GetVariable("Text").AsString(), "typed");
        EXPECT_EQ(report->Variables()->GetVariable("Lines").AsInteger(), 2);
    }
}

TEST_F(DialogControlsTest, ScriptsKnowTheControlClassesWithoutADialogPage) {
    // The base set-up gives a new report, without the dialog page the fixture's SetUp added.
    AddInTest::SetUp();
    report->ScriptText()->SetText(QStringLiteral(
        "var a: TqorLabelControl; b: TqorEditControl; c: TqorMemoControl; d: TqorButtonControl;\n"
        "  e: TqorCheckBoxControl; f: TqorRadioButtonControl; g: TqorListBoxControl;\n"
        "  h: TqorComboBoxControl; i: TqorDateEditControl; j: TqorImageControl;\n"
        "  k: TqorBevelControl; l: TqorPanelControl; m: TqorGroupBoxControl;\n"
        "  n: TqorBitBtnControl; o: TqorSpeedButtonControl;\n"
        "begin end."));
    // Variables of every control class compile, so scripts know these classes even when the report
    // has no dialog page.
    EXPECT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    report->ScriptText()->SetText(QStringLiteral("var x: TqorCustomEditControl; begin end."));
    // A variable of the shared base class makes preparing fail.
    EXPECT_FALSE(report->PrepareReport(true));
}

// A dialog page asks for a name and a colour while the report is prepared; the test answers it
// as a user would, and the report prints the answers.
class DialogRunTest : public DialogControlsTest {
protected:
    void SetUp() override {
        // Builds, in this order, Edit1, ListBox1, Button1 with mrOk, Button2 with mrCancel, and a
        // report page whose title holds one memo quoting the edit text, the chosen list item and
        // Changes.
        DialogControlsTest::SetUp();
        edit = Add<TqorEditControl>();
        edit->OnChange = QStringLiteral("EditChanged");
        edit->OnKeyPress = QStringLiteral("EditKey");
        list = Add<TqorListBoxControl>();
        list->Items()->SetText(QStringLiteral("red\r\ngreen\r\nblue"));
        ok = Add<TqorButtonControl>();
        ok->SetModalResult(mrOk);
        cancel = Add<TqorButtonControl>();
        cancel->SetModalResult(mrCancel);
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        auto* title = Construct<TqorReportTitle>(page);
        title->SetName(QStringLiteral("Title1"));
        title->SetHeight(40);
        auto* memo = Construct<TqorMemoView>(title);
        memo->SetName(QStringLiteral("Answer"));
        memo->SetBounds(0, 0, 400, 20);
        // The bracketed parts are filled in while the report is prepared, giving for example "Ann
        // likes green (1)".
        memo->SetText(QStringLiteral("[Edit1.Text] likes [ListBox1.Items[ListBox1.ItemIndex]] ([Changes])"));
        // The main block sets Changes to 0, and each OnChange of the edit adds one; EditKey turns
        // a typed 'x' into 'y'.
        report->ScriptText()->SetText(
            QStringLiteral("var Changes: Integer;\n"
                           "procedure EditChanged(Sender: TqorComponent);\n"
                           "begin Changes := Changes + 1; end;\n"
                           "procedure EditKey(Sender: TqorComponent; var Key: Char);\n"
                           "begin if Key = 'x' then Key := 'y'; end;\n"
                           "begin Changes := 0; end."));
    }
    // Returns the trimmed text of the first memo on the first prepared page, or an empty string if
    // that page has none.
    QString Answer() {
        TqorReportPage* page = report->PreviewPages()->GetPage(0);
        for (TqorComponent* c : page->AllObjects())
            if (auto* memo = ObjectAs<TqorCustomMemoView>(c)) return memo->Text().trimmed();
        return QString();
    }

    TqorEditControl* edit = nullptr;
    TqorListBoxControl* list = nullptr;
    TqorButtonControl* ok = nullptr;
    TqorButtonControl* cancel = nullptr;
};

TEST_F(DialogRunTest, TheAnswersOfTheDialogReachThePreparedReport) {
    bool shown = false;
    // Acts as the user would: one text change, which the script counts, a key press the script
    // rewrites, the second list item, then OK.
    qorSetModalFormHook([&](TCommonCustomForm& form) {
        shown = &form == dialog->Form();
        edit->Edit()->SetText(QStringLiteral("Ann"));
        QChar key = u'x';
        edit->Edit()->KeyPress(key);
        EXPECT_EQ(key, u'y'); // changed by the script
        list->ListBox()->SetItemIndex(1);
        ok->Button()->Click();
    });
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    EXPECT_TRUE(shown);
    ASSERT_EQ(report->PreviewPages()->Count(), 1);
    // Traced: Edit1.Text is "Ann", item 1 of red, green and blue is "green", and the single text
    // change made Changes 1.
    EXPECT_EQ(Answer(), "Ann likes green (1)");
}

TEST_F(DialogRunTest, ADialogTheScriptShowsBeforeTheEngineRunsRelaysItsInput) {
    ok->OnClick = QStringLiteral("OkClick");
    report->ScriptText()->SetText(QStringLiteral("var Clicks, Changes: Integer;\n"
                                                 "procedure OkClick(Sender: TqorComponent);\n"
                                                 "begin Clicks := Clicks + 1; end;\n"
                                                 "begin\n"
                                                 "  if Dialog1.ShowModal = mrOk then Clicks := Clicks * 10;\n"
                                                 "end."));
    // Shown by the main block, then by the engine: the clicks count 1, 10, 11.
    qorSetModalFormHook([&](TCommonCustomForm&) {
        // Both showings are answered alike: the first list item is chosen, then OK is clicked,
        // adding one click each time.
        list->ListBox()->SetItemIndex(0);
        ok->Button()->Click();
    });
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    // Clicks is read from the script's variables once preparing has finished.
    EXPECT_EQ(report->Script()->GetVariable(QStringLiteral("Clicks")).AsInteger(), 11);
}

TEST_F(DialogRunTest, CancellingTheDialogStopsThePreparation) {
    // Clicking Cancel closes the dialog with mrCancel, which stops preparing: the call returns
    // false and no page is produced.
    qorSetModalFormHook([&](TCommonCustomForm&) { cancel->Button()->Click(); });
    EXPECT_FALSE(report->PrepareReport(true));
    EXPECT_EQ(report->PreviewPages()->Count(), 0);
}

} // namespace

/*
 * Defines the component classes that the report tests stream, and registers them once per test
 * suite. Each DeclareClass gives the class its streaming name and lists its published properties
 * as getter/setter pairs, with Default and Stored attached where a test needs them. TTestObject
 * adds an extra property through DefineProperties, and TTestView counts how often Left is set.
 * SetUpTestSuite has to run the library initializers and register the classes before any test
 * loads or saves them.
 */
#include "report_fixture.h"

#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "platform/PropertyStream.h"

void TTestFont::DeclareClass(TDeclare& c) {
    c.Name("TTestFont");
    c.Property("Name", &TTestFont::Name, &TTestFont::Name);
    c.Property("Size", &TTestFont::Size, &TTestFont::Size);
}

void TTestFont::Assign(TPersistent* source) {
    // ObjectAs yields null for a source that is not a TTestFont, and then the inherited Assign
    // deals with it.
    auto* font = ObjectAs<TTestFont>(source);
    if (!font) return inherited::Assign(source);
    Name = font->Name;
    Size = font->Size;
}

void TTestObject::DeclareClass(TDeclare& c) {
    c.Name("TTestObject");
    c.Property("Caption", &TTestObject::Caption, &TTestObject::Caption);
    c.Property("Count", &TTestObject::Count, &TTestObject::Count).Default(0);
    c.Property("Visible", &TqorComponent::Visible, &TqorComponent::SetVisible).Default(true);
    c.Property("Size", &TTestObject::Size, &TTestObject::Size);
    c.Property("Font", &TTestObject::ExampleFont, &TTestObject::SetExampleFont);
    c.Property("Lines", &TTestObject::Lines, &TTestObject::SetLines);
    c.Property("Source", &TTestObject::Source, &TTestObject::Source);
    c.Property("Big", &TTestObject::Big, &TTestObject::Big).Default(0);
}

TTestObject::TTestObject(TComponent* owner)
    : TPublished(owner), FFont(Construct<TTestFont>()), FLines(Construct<TStringList>()) {}

TTestObject::~TTestObject() = default;

void TTestObject::DefineProperties(TFiler* filer) {
    // The last argument makes Extra written only when it is non-empty; the reader and writer
    // lambdas capture this, so they act on this object only.
    filer->DefineProperty(
        QStringLiteral("Extra"), [this](TReader& reader) { Extra = reader.ReadString(); },
        [this](TWriter& writer) { writer.WriteString(Extra); }, !Extra.isEmpty());
}

void TTestView::DeclareClass(TDeclare& c) {
    c.Name("TTestView");
    c.Property("Align", &TTestView::Align, &TTestView::Align).Default(baNone);
    c.Property("Left", &TqorComponent::Left, &TqorComponent::SetLeft);
    c.Property("Top", &TqorComponent::Top, &TqorComponent::SetTop);
    c.Property("Width", &TqorComponent::Width, &TqorComponent::SetWidth);
    c.Property("Height", &TqorComponent::Height, &TqorComponent::SetHeight);
    // IsFontStored decides for each instance whether Font is written.
    c.Property("Font", &TqorComponent::Font, &TqorComponent::SetFont).Stored(&TTestView::IsFontStored);
    c.Property("ParentFont", &TqorComponent::ParentFont, &TqorComponent::SetParentFont).Default(true);
    c.Property("Restrictions", &TqorComponent::Restrictions, &TqorComponent::SetRestrictions).Default({});
    c.Property("FlowTo", &TTestView::FlowTo, &TTestView::FlowTo);
}

void TTestView::SetLeft(long double value) {
    // The call count rises before the inherited setter runs, so tests can tell how many times
    // loading or assigning set Left.
    ++LeftCalls;
    inherited::SetLeft(value);
}

void TTestMemo::DeclareClass(TDeclare& c) {
    c.Name("TTestMemo");
    c.Property("Lines", &TTestMemo::Lines, &TTestMemo::SetLines);
}

TTestMemo::TTestMemo(TComponent* owner) : TPublished(owner), FLines(Construct<TqorWideStrings>()) {}

TTestMemo::~TTestMemo() = default;

void TTestBand::DeclareClass(TDeclare& c) {
    c.Name("TTestBand");
}

void TTestPage::DeclareClass(TDeclare& c) {
    c.Name("TTestPage");
}

void TTestReport::DeclareClass(TDeclare& c) {
    c.Name("TTestReport");
}

TTestReport::TTestReport() : TPublished(nullptr) {
    // Errors is switched to sorted order as soon as the report is built, before any test adds to
    // it.
    Errors.SetSorted(true);
}

void ReportTest::SetUpTestSuite() {
    qorFMXInitialize();
    qorReportComponentInitialize();
    qorResources()->Add(QStringLiteral("xrCantFindClass"), QStringLiteral("Cannot find class"));
    // Classes must be registered before a stream naming them can be read back.
    RegisterClasses({TTestObject::StaticClass(), TTestView::StaticClass(), TTestMemo::StaticClass(),
                     TTestBand::StaticClass(), TTestPage::StaticClass(), TTestReport::StaticClass()});
    // These placement rules restrict TTestReport to the root and TTestPage to a report.
    TqorComponent::SetClassPlacement(TTestReport::StaticClass(), TqorComponent::TPlacement::RootOnly);
    TqorComponent::SetClassPlacement(TTestPage::StaticClass(), TqorComponent::TPlacement::OnReport);
}

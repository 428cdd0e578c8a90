#pragma once
// Small report-object classes for the tests of the component base and the serializer.
#include "foundation/qorUnicodeUtils.h"
#include "platform/Strings.h"
#include "report/qorClass.h"

#include <gtest/gtest.h>

// A sub-object with a name and a size, as fonts and frames are.
class TTestFont : public TPublished<TTestFont, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;
    QString Name;
    double Size = 10;
};

// The object of the serializer's worked example.
class TTestObject : public TPublished<TTestObject, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TTestObject(TComponent* owner = nullptr);
    ~TTestObject() override;

    QString Caption;
    int Count = 0;
    double Size = 0;
    TTestFont* ExampleFont() const { return FFont.get(); }
    void SetExampleFont(TTestFont* value) { FFont->Assign(value); }
    TStringList* Lines() const { return FLines.get(); }
    void SetLines(TStringList* value) { FLines->Assign(value); }
    TComponent* Source = nullptr;
    qint64 Big = 0;
    // Kept outside the published properties, as property data.
    QString Extra;
    void DefineProperties(TFiler* filer) override;

private:
    TObjectPtr<TTestFont> FFont;
    TObjectPtr<TStringList> FLines;
};

// A view: geometry, font, alignment and a reference, as templates store them.
class TTestView : public TPublished<TTestView, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void Draw(TCanvas*, long double, long double, long double, long double) override {}
    void SetLeft(long double value) override;

    TqorAlign Align = baNone;
    TTestView* FlowTo = nullptr;
    QString Text;
    int LeftCalls = 0;

protected:
    TqorAlign ViewAlign() const override { return Align; }
};

// A text object: its text travels as the attribute Text (and x, u in prepared pages), and its
// published lines not at all.
class TTestMemo : public TPublished<TTestMemo, TTestView> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TTestMemo(TComponent* owner = nullptr);
    ~TTestMemo() override;
    bool HasSerialText() const override { return true; }
    QString SerialText() const override { return Text; }
    void SetSerialText(const QString& value) override { Text = value; }
    TqorWideStrings* Lines() const { return FLines.get(); }
    void SetLines(TqorWideStrings* value) { FLines->Assign(value); }

private:
    TObjectPtr<TqorWideStrings> FLines;
};

class TTestBand : public TPublished<TTestBand, TTestView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

protected:
    bool DiffAlwaysWritesTop() const override { return true; }
};

class TTestPage : public TPublished<TTestPage, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

protected:
    bool IsPageObject() const override { return true; }
};

class TTestReport : public TPublished<TTestReport, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c);
    TTestReport();
    TStringList Errors;
    TqorXMLSerializer* Active = nullptr;
    TqorXMLSerializer* SeenWhileLoading = nullptr;
    TqorXMLSerializer* ActiveSerializer() const override { return Active; }
    void SetActiveSerializer(TqorXMLSerializer* value) override {
        Active = value;
        if (value) SeenWhileLoading = value;
    }

protected:
    bool IsReportObject() const override { return true; }
    TStrings* LoadErrors() override { return &Errors; }
};

// Registers the test classes and the resource table the serializer's messages come from.
class ReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

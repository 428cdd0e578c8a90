#pragma once
// A designer window stand-in for tests, benchmarks and fuzz targets: it owns no widgets, so
// designer logic (undo, clipboard) runs headless. Construct it with the report it designs:
// Construct<TNullDesigner>(nullptr, report, false).
#include "report/qorClass.h"

class TNullDesigner : public TPublished<TNullDesigner, TqorCustomDesigner> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TNullDesigner"); }
    using TPublished::TPublished;
    TStrings* GetCode() override { return nullptr; }
    QString InsertExpression(const QString& expr) override { return expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
};

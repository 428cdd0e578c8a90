#pragma once
// What the designer window tests share: the libraries started once, the built-in texts, a
// headless interaction service, and a designer window made on a report the way the report
// makes it.
#include "designer/qorDesgn.h"
#include "designer/qorDesignerInit.h"
#include "engine/qorEngineInit.h"
#include "foundation/qorCtrls.h"
#include "foundation/qorFMX.h"
#include "foundation/qorRes.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"
#include "resources/qorrcInit.h"
#include "script/vuk_init.h"

#include <gtest/gtest.h>

class DesignerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool initialized = [] {
            vukInitialize();
            qorFMXInitialize();
            qorCtrlsInitialize();
            qorReportComponentInitialize();
            qorEngineInitialize();
            qorDesignerInitialize();
            return true;
        }();
        (void)initialized;
        // The window's own texts, as the program shows them.
        qorResourcesInitialize();
    }

    void SetUp() override { report.reset(Construct<TqorReport>()); }
    void TearDown() override {
        designer.reset();
        report.reset();
    }

    // The designer window on `report`, as the report makes it.
    TqorDesignerForm* Open(bool previewDesigner = false) {
        designer.reset(
            static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, report.get(), previewDesigner)));
        report->Designer = designer.get();
        return designer.get();
    }

    HeadlessInteractionScope interaction;
    TObjectPtr<TqorReport> report;
    TObjectPtr<TqorDesignerForm> designer;
};

#pragma once
// What the designer window tests share: the libraries started once, the window's texts, a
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
        const std::pair<const char*, const char*> texts[] = {
            {"dsCode", "Code"},
            {"dsData", "Data"},
            {"dsPage", "Page"},
            {"dsNoStyle", "No style"},
            {"dsSaveChangesTo", "Save changes to "},
            {"dsSavePreviewChanges", "Save changes to preview page?"},
            {"dsCantLoad", "Couldn't load file"},
            {"dsRepFilter", "Report (*.qo3)|*.qo3"},
            {"dsComprRepFilter", "Compressed report (*.qo3)|*.qo3"},
            {"dsClearScript", "This will clear all code. Do you want to continue?"},
            {"dsTextNotFound", "Text '%s' not found"},
            {"dsReplace", "Replace this occurence of '%s'?"},
            {"2303", "Trace Into"},
        };
        for (const auto& [key, text] : texts)
            qorResources()->Add(QString::fromLatin1(key), QString::fromLatin1(text));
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

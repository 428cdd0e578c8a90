#pragma once
// Text objects on a page of a real report, whose expressions run through its script.
#include "report/qorClass_report_pages.h"
#include "test_report_doubles.h"

class MemoTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        page = Construct<TqorPage>(report.get());
        page->SetBounds(0, 0, 800, 1000);
    }
    template <typename T = TqorMemoView>
    T* Make(const QString& text, long double left = 0, long double top = 0, long double width = 200,
            long double height = 20) {
        auto* memo = Construct<T>(page);
        memo->SetBounds(left, top, width, height);
        memo->SetText(text);
        return memo;
    }
    // One print cycle; the text as printed, without its final line break.
    QString Print(TqorCustomMemoView* memo) {
        memo->BeforePrint();
        memo->GetData();
        QString printed = memo->Text();
        if (printed.endsWith(u"\r\n")) printed.chop(2);
        memo->AfterPrint();
        return printed;
    }

    TqorPage* page = nullptr;
};

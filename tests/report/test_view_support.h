#pragma once
// Drawing report objects onto a white 96-dpi image and reading pixels back.
#include "platform/Canvas.h"
#include "report_fixture.h"

#include <QImage>
#include <memory>

class TPixelProbe {
public:
    TPixelProbe(int width, int height)
        : FImage(width, height, QImage::Format_ARGB32_Premultiplied),
          FCanvas(std::make_unique<TCanvas>(&FImage)) {
        FImage.fill(Qt::white);
    }
    TCanvas* Canvas() { return FCanvas.get(); }
    // The pixel as opaque RGB, once the drawing is finished.
    QRgb At(int x, int y) {
        FCanvas->EndScene();
        return FImage.pixel(x, y) | 0xFF000000u;
    }
    bool IsWhite(int x, int y) { return At(x, y) == 0xFFFFFFFFu; }
    // Covered, at least in part, by black or another dark colour.
    bool IsInked(int x, int y) { return qGray(At(x, y)) < 200; }
    const QImage& Image() {
        FCanvas->EndScene();
        return FImage;
    }

private:
    QImage FImage;
    std::unique_ptr<TCanvas> FCanvas;
};

// A report with one page, where the views under test go.
class ViewTest : public ReportTest {
protected:
    void SetUp() override {
        report = TObjectPtr<TTestReport>(Construct<TTestReport>());
        page = Construct<TTestPage>(report.get());
        page->SetBounds(0, 0, 800, 1000);
    }
    template <typename T>
    T* Make(long double left, long double top, long double width, long double height) {
        auto* view = Construct<T>(page);
        view->SetBounds(left, top, width, height);
        return view;
    }

    TObjectPtr<TTestReport> report;
    TTestPage* page = nullptr;
};

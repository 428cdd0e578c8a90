// The gradient object: its six patterns probed by pixel, its colour, its template form, its
// registration and its binding in the four script languages.
#include "addin_support.h"

#include "objects/qorGradient.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "report/qorClass_band.h"
#include "report/qorClass_page.h"
#include "report/qorDsgnIntf.h"

#include <QColor>
#include <vector>

using namespace addintest;

namespace {

// Black to blue: a pixel's blue byte is the colour step (of 255) that painted it last.
constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor Blue = 0xFF0000FF;

QImage DrawGradient(TqorGradientView& gradient, int width, int height) {
    QImage image = Blank(width, height);
    gradient.SetBounds(0, 0, width, height);
    TCanvas canvas(&image);
    gradient.Draw(&canvas, 1, 1, 0, 0);
    canvas.EndScene();
    return image;
}

QImage DrawGradient(TqorGradientStyle style, int width, int height, TAlphaColor begin = Black,
                    TAlphaColor end = Blue) {
    TObjectPtr<TqorGradientView> gradient(Construct<TqorGradientView>());
    gradient->Style = style;
    gradient->BeginColor = begin;
    gradient->EndColor = end;
    return DrawGradient(*gradient, width, height);
}

class GradientTest : public AddInTest {};

struct TProbe {
    int X, Y;
    int Blue; // -1: nothing painted there
};

struct TPatternCase {
    const char* Name;
    TqorGradientStyle Style;
    int Width, Height;
    std::vector<TProbe> Probes;
};

TEST_F(GradientTest, EachPatternPaintsItsStepsWherePromised) {
    const std::vector<TPatternCase> cases = {
        // Band i spans i*100/256 to (i+1)*100/256: column 0 ends as step 2, column 1 as step 5.
        {"horizontal", gsHorizontal, 100, 10, {{0, 5, 2}, {1, 5, 5}, {50, 0, 130}, {99, 9, 255}}},
        {"vertical", gsVertical, 10, 100, {{5, 0, 2}, {5, 1, 5}, {0, 50, 130}, {9, 99, 255}}},
        // Half of 10 is 5 steps: rows 0 and 9 start, rows 4 and 5 end as EndColor.
        {"vertical centre",
         gsVertCenter,
         20,
         10,
         {{0, 0, 0}, {19, 9, 0}, {3, 1, 51}, {3, 8, 51}, {3, 2, 102}, {3, 4, 255}, {3, 5, 255}}},
        {"vertical centre of 2", gsVertCenter, 20, 2, {{0, 0, 255}, {0, 1, 255}}},
        // No half extent: one band of the start colour, no division by zero.
        {"vertical centre of 1", gsVertCenter, 20, 1, {{0, 0, 0}, {19, 0, 0}}},
        {"horizontal centre",
         gsHorizCenter,
         10,
         20,
         {{0, 0, 0}, {9, 19, 0}, {1, 3, 51}, {4, 3, 255}, {5, 3, 255}}},
        {"horizontal centre of 1", gsHorizCenter, 1, 20, {{0, 0, 0}, {0, 19, 0}}},
        // 510 wide: each step moves one pixel in, so the outermost pixels stay unpainted; the
        // last rectangle, turned inside out past the centre, still paints the middle.
        {"rectangle",
         gsRectangle,
         510,
         510,
         {{0, 200, -1}, {509, 200, -1}, {200, 0, -1}, {1, 1, 0}, {100, 255, 99}, {255, 255, 255}}},
    };
    for (const TPatternCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = DrawGradient(c.Style, c.Width, c.Height);
        for (const TProbe& p : c.Probes) {
            const QColor pixel = image.pixelColor(p.X, p.Y);
            if (p.Blue < 0) {
                EXPECT_EQ(pixel.alpha(), 0) << p.X << "," << p.Y;
                continue;
            }
            EXPECT_EQ(pixel.alpha(), 255) << p.X << "," << p.Y;
            EXPECT_EQ(pixel.red(), 0) << p.X << "," << p.Y;
            EXPECT_EQ(pixel.blue(), p.Blue) << p.X << "," << p.Y;
        }
    }
}

TEST_F(GradientTest, EllipsesGrowBrighterTowardsTheMiddleAndCoverTheCorners) {
    const QImage image = DrawGradient(gsElliptic, 100, 100);
    int previous = -1;
    for (int i = 0; i < 50; ++i) {
        const QColor pixel = image.pixelColor(i, i);
        EXPECT_EQ(pixel.alpha(), 255) << i;
        EXPECT_GE(pixel.blue(), previous) << i;
        previous = pixel.blue();
    }
    EXPECT_LT(image.pixelColor(0, 0).blue(), 20);
    EXPECT_EQ(image.pixelColor(99, 0).alpha(), 255);
    EXPECT_GT(image.pixelColor(50, 50).blue(), 240);
    // Beyond the largest bitmap the ellipses go straight onto the canvas, clipped to the box.
    const qint64 limit = TBitmap::AllocationLimit();
    TBitmap::SetAllocationLimit(100 * 100 * 4 - 1);
    const QImage direct = DrawGradient(gsElliptic, 100, 100);
    TBitmap::SetAllocationLimit(limit);
    EXPECT_LT(direct.pixelColor(0, 0).blue(), 20);
    EXPECT_EQ(direct.pixelColor(99, 99).alpha(), 255);
    EXPECT_GT(direct.pixelColor(50, 50).blue(), 240);
    // No box, no bitmap: nothing is painted and nothing fails.
    const QImage flat = DrawGradient(gsElliptic, 10, 0);
    EXPECT_TRUE(flat.isNull() || flat.pixelColor(0, 0).alpha() == 0);
}

TEST_F(GradientTest, OneColourGivesAUniformBoxInEveryStyle) {
    for (int style = gsHorizontal; style <= gsHorizCenter; ++style) {
        SCOPED_TRACE(style);
        const QImage image = DrawGradient(TqorGradientStyle(style), 100, 60, 0xFF336699, 0xFF336699);
        int painted = 0, other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                painted += pixel == 0xFF336699u;
                other += pixel != 0xFF336699u && qAlpha(pixel) != 0;
            }
        EXPECT_EQ(other, 0);
        // The rectangles' right and bottom edges are cut down to whole pixels: one column and
        // one row may stay unpainted.
        EXPECT_GE(painted, 99 * 59);
    }
}

TEST_F(GradientTest, AlphaBytesAreIgnored) {
    const QImage image = DrawGradient(gsHorizontal, 100, 4, 0x00FF0000, 0x000000FF);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFD0002u); // step 2: red 255 - 2, blue 2
    EXPECT_EQ(image.pixel(99, 3), 0xFF0000FFu);
}

TEST_F(GradientTest, AStyleOutsideTheSixPaintsOnlyTheFrame) {
    TObjectPtr<TqorGradientView> gradient(Construct<TqorGradientView>());
    gradient->Style = TqorGradientStyle(9);
    gradient->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    gradient->Frame()->SetColor(0xFFFF0000);
    const QImage image = DrawGradient(*gradient, 40, 20);
    EXPECT_EQ(image.pixelColor(20, 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(20, 0).red(), 255);
}

TEST_F(GradientTest, NewObjectColourAndDescription) {
    TObjectPtr<TqorGradientView> gradient(Construct<TqorGradientView>());
    EXPECT_EQ(gradient->BeginColor, 0xFFFFFFFFu);
    EXPECT_EQ(gradient->EndColor, 0xFF808080u);
    EXPECT_EQ(gradient->Style, gsHorizontal);
    // Each channel 255 + (127 * -127) div 255 = 192, whatever the view's own colour holds.
    EXPECT_EQ(gradient->GetColor(), 0xFFC0C0C0u);
    gradient->SetColor(0xFF123456);
    EXPECT_EQ(gradient->GetColor(), 0xFFC0C0C0u);
    EXPECT_EQ(gradient->GetDescription(), "Gradient object");
    EXPECT_EQ(RGB(0x11, 0x22, 0x33), 0xFF332211u);
}

TEST_F(GradientTest, RegisteredForTheDesignerAndTheTemplateReader) {
    EXPECT_EQ(GetClass(QStringLiteral("TqorGradientView")), TqorGradientView::StaticClass());
    TqorObjectCollection* objects = qorObjects();
    int found = 0;
    for (int i = 0; i < objects->Count(); ++i)
        if (objects->Items(i)->ClassRef == TqorGradientView::StaticClass()) {
            ++found;
            EXPECT_EQ(objects->Items(i)->ButtonImageIndex, 38);
            EXPECT_EQ(objects->Items(i)->Category, TqorObjectCategories{ctReport});
        }
    EXPECT_EQ(found, 1);
}

class GradientReportTest : public AddInTest {
protected:
    void SetUp() override {
        AddInTest::SetUp();
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        auto* band = Construct<TqorReportTitle>(page);
        band->SetName(QStringLiteral("Title1"));
        band->SetHeight(100);
        auto* gradient = Construct<TqorGradientView>(band);
        gradient->SetName(QStringLiteral("Gradient1"));
        gradient->SetBounds(0, 0, 200, 100);
    }
    TqorGradientView* Gradient() { return ObjectAs<TqorGradientView>(report->FindObject("Gradient1")); }
};

TEST_F(GradientReportTest, TemplatesKeepTheGradientAndSettle) {
    Gradient()->BeginColor = 0xFF102030;
    Gradient()->EndColor = 0xFFA0B0C0;
    Gradient()->Style = gsElliptic;
    Gradient()->Frame()->SetTyp({ftTop});
    const QByteArray saved = Save();
    EXPECT_TRUE(saved.contains("Style=\"gsElliptic\"")) << saved.constData();
    // The colour written is the ramp's, not the view's.
    EXPECT_TRUE(saved.contains(QStringLiteral("Color=\"%1\"").arg(int32_t(Gradient()->GetColor())).toUtf8()))
        << saved.constData();
    Reload(saved);
    ASSERT_NE(Gradient(), nullptr);
    EXPECT_EQ(Gradient()->BeginColor, 0xFF102030u);
    EXPECT_EQ(Gradient()->EndColor, 0xFFA0B0C0u);
    EXPECT_EQ(Gradient()->Style, gsElliptic);
    EXPECT_EQ(Gradient()->Frame()->Typ(), TqorFrameTypes{ftTop});
    // Loading adds what a template always has (a data page); from then on saving settles.
    const QByteArray again = Save();
    Reload(again);
    EXPECT_EQ(DifferentLines(again, Save()), "");

    // A damaged style is refused; the object and its other properties load.
    QByteArray damaged = saved;
    damaged.replace("Style=\"gsElliptic\"", "Style=\"7\"");
    Reload(damaged);
    ASSERT_NE(Gradient(), nullptr);
    EXPECT_EQ(Gradient()->Style, gsHorizontal);
    EXPECT_EQ(Gradient()->EndColor, 0xFFA0B0C0u);
}

TEST_F(GradientReportTest, OlderTemplatesGetTheirColoursConverted) {
    // Older templates store blue-green-red without alpha.
    Reload(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TqorReport><TqorReportPage Name="Page1"><TqorReportTitle Name="Title1" Height="100">
<TqorGradientView Name="Gradient1" Width="200" Height="100" BeginColor="255" EndColor="65280"/>
</TqorReportTitle></TqorReportPage></TqorReport>)");
    ASSERT_NE(Gradient(), nullptr);
    EXPECT_EQ(Gradient()->BeginColor, 0xFFFF0000u);
    EXPECT_EQ(Gradient()->EndColor, 0xFF00FF00u);
}

TEST_F(GradientReportTest, PreparedPagesDrawTheGradient) {
    Gradient()->BeginColor = Black;
    Gradient()->EndColor = Blue;
    Gradient()->Style = gsVertCenter;
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    ASSERT_EQ(report->PreviewPages()->Count(), 1);
    QImage image(800, 1100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    report->PreviewPages()->DrawPage(0, &canvas, 1, 1, 0, 0);
    canvas.EndScene();
    // The page's margins place the title; find the gradient's top edge by its black row.
    const int x = 100;
    int top = -1;
    for (int y = 0; y < image.height() && top < 0; ++y)
        if (image.pixel(x, y) == Black) top = y;
    ASSERT_GE(top, 0);
    EXPECT_EQ(image.pixelColor(x, top + 49).blue(), 255);
    EXPECT_EQ(image.pixelColor(x, top + 99).blue(), 0);
    EXPECT_EQ(image.pixelColor(x, top + 1).blue(), 5); // step 1 of 50

    // Exports that show a gradient as one filled rectangle take the ramp's middle colour.
    TqorGradientView* printed = nullptr;
    for (TqorComponent* c : report->PreviewPages()->GetPage(0)->AllObjects())
        if (auto* g = ObjectAs<TqorGradientView>(c)) printed = g;
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->Color(), Gradient()->GetColor());
}

struct TScriptCase {
    const char* Language;
    const char* Text;
};

TEST_F(GradientReportTest, ScriptsInEveryLanguageReachTheGradient) {
    const TScriptCase cases[] = {
        {"ZidadoZurivo",
         "begin\n"
         "  Gradient1.Style := gsRectangle; Gradient1.EndColor := $FF0000FF;\n"
         "  Report.Variables['Middle'] := Gradient1.Color; Report.Variables['Last'] := gsHorizCenter;\n"
         "end."},
        {"Z++Ozerer",
         "{\n"
         "  Gradient1.Style = gsRectangle; Gradient1.EndColor = 0xFF0000FF;\n"
         "  Report.Variables[\"Middle\"] = Gradient1.Color; Report.Variables[\"Last\"] = gsHorizCenter;\n"
         "}"},
        {"DirazOzirez",
         "Gradient1.Style = gsRectangle : Gradient1.EndColor = 4278190335\n"
         "Report.Variables[\"Middle\"] = Gradient1.Color : Report.Variables[\"Last\"] = gsHorizCenter"},
        {"JScript",
         "Gradient1.Style = gsRectangle; Gradient1.EndColor = 0xFF0000FF;\n"
         "Report.Variables[\"Middle\"] = Gradient1.Color; Report.Variables[\"Last\"] = gsHorizCenter;"},
    };
    for (const TScriptCase& c : cases) {
        SCOPED_TRACE(c.Language);
        SetUp();
        report->SetScriptLanguage(QString::fromLatin1(c.Language));
        report->ScriptText()->SetText(QString::fromLatin1(c.Text));
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        EXPECT_EQ(Gradient()->Style, gsRectangle);
        EXPECT_EQ(Gradient()->EndColor, Blue);
        // White to blue: the red and green bytes halve at step 127.
        EXPECT_EQ(uint32_t(report->Variables()->GetVariable("Middle").AsInt64()), 0xFF8080FFu);
        EXPECT_EQ(report->Variables()->GetVariable("Last").AsInteger(), 5);
    }
}

} // namespace
